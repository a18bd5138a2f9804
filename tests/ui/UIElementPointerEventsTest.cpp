// Presses and releases on an element: clicks and double clicks timed on the
// engine clock, and the drag events of draggable elements.
#include "UIEventTestElements.h"
#include "core/clock/EngineClock.h"
#include "core/time/Time.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElement.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using uitest::EventListener;
using uitest::EventLog;
using uitest::EventTestElement;

// Each test gets a fresh element with one listener for each of six kinds, all writing to one log,
// so the order of entries shows the order in which callbacks ran. Drag listeners are attached too,
// so a stray drag event would show up in any exact comparison.
class UIElementPointerEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        element = new EventTestElement("button", log);
        for (u32 kind : {UIEVENT_MOUSEDOWN, UIEVENT_MOUSEUP, UIEVENT_CLICK, UIEVENT_DOUBLECLICK,
                         UIEVENT_DRAGBEGIN, UIEVENT_DRAGEND})
            Listen(kind);
    }
    void TearDown() override
    {
        // The element goes while the log and the listeners it points to still exist, since fixture
        // members are destroyed only after TearDown. The flush lets the render thread finish with
        // it before the next test.
        element->Release();
        RenderTaskStream::FlushTasks(true);
    }
    EventListener* Listen(u32 kind)
    {
        // Held by unique_ptr because the element keeps a raw pointer: growth of the vector moves
        // the owners, not the listeners.
        m_listeners.push_back(std::make_unique<EventListener>(Name(kind), log));
        element->AddEventCallback(m_listeners.back().get(), &EventListener::Fire, kind, kind);
        listeners[kind] = m_listeners.back().get();
        return m_listeners.back().get();
    }
    // Kinds without a case, such as UIEVENT_MOUSEOVERBEGIN, are logged under "?".
    static const char* Name(u32 kind)
    {
        switch (kind)
        {
        case UIEVENT_MOUSEDOWN:
            return "down";
        case UIEVENT_MOUSEUP:
            return "up";
        case UIEVENT_CLICK:
            return "click";
        case UIEVENT_DOUBLECLICK:
            return "double";
        case UIEVENT_DRAGBEGIN:
            return "dragbegin";
        case UIEVENT_DRAGEND:
            return "dragend";
        default:
            return "?";
        }
    }
    // The callbacks that ran, by name.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        // Entries read "<name>:<kind>", so "down:2" yields "down".
        for (const std::string& entry : log)
            names.push_back(entry.substr(0, entry.find(':')));
        return names;
    }

    EventLog log;
    EventTestElement* element = nullptr;
    // The listener registered last for each kind.
    std::map<u32, EventListener*> listeners;

private:
    std::vector<std::unique_ptr<EventListener>> m_listeners;
};

TEST_F(UIElementPointerEventsTest, QuickSecondClicksAreDoubleClicksAndAThirdIsSingleAgain)
{
    struct Step
    {
        double atSeconds;
        std::vector<std::string> events;
    };
    // More than half a second apart is a single click; at most, a double
    // click that also ends the pair.
    const std::vector<Step> steps = {
        {100.0, {"click", "up"}}, {100.4, {"click", "double", "up"}},
        {100.8, {"click", "up"}}, {101.2, {"click", "double", "up"}},
        {101.8, {"click", "up"}}, {102.3, {"click", "double", "up"}},
        {102.9, {"click", "up"}}, {103.5, {"click", "up"}},
    };
    GetEngineClock().Reset(Time::FromSeconds(100.0));
    // Set once for all steps: the release leaves the bit alone, or the later steps would log no
    // click.
    element->SetOwnBits(UIElement::kStatePressed, true);
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.atSeconds);
        GetEngineClock().Tick(Time::FromSeconds(step.atSeconds), false);
        log.clear();
        EXPECT_TRUE(element->ConsumeMouseUp(3, 4));
        EXPECT_EQ(Names(), step.events);
    }
}

TEST_F(UIElementPointerEventsTest, TheFirstClickIsSingleEvenRightAfterTheClockStarts)
{
    // At 0.2 s a last click time that merely defaulted to zero would lie within the half second
    // and make this a double click.
    GetEngineClock().Reset(Time::FromSeconds(0.2));
    element->SetOwnBits(UIElement::kStatePressed, true);
    element->ConsumeMouseUp(kUINoTap, kUINoTap);
    EXPECT_EQ(Names(), (std::vector<std::string>{"click", "up"}));
}

TEST_F(UIElementPointerEventsTest, AnUnpressedElementOnlyHearsTheRelease)
{
    EXPECT_TRUE(element->ConsumeMouseUp(kUINoTap, kUINoTap));
    EXPECT_EQ(Names(), (std::vector<std::string>{"up"}));
}

TEST_F(UIElementPointerEventsTest, ADraggableElementThatTakesThePressAlsoBeginsAndEndsADrag)
{
    element->draggable = true;
    EXPECT_TRUE(element->ConsumeMouseDown(5, 6));
    EXPECT_TRUE(element->ConsumeMouseUp(5, 6));
    // No click appears although its listener is attached: ConsumeMouseDown alone does not set the
    // pressed state that a click needs.
    EXPECT_EQ(log, (EventLog{"down:2", "dragbegin:9", "up:3", "dragend:10"}));
    // The press carries its tap; the drag events carry none.
    EXPECT_EQ(listeners[UIEVENT_MOUSEDOWN]->lastInfo.tapSource, 5u);
    EXPECT_EQ(listeners[UIEVENT_MOUSEDOWN]->lastInfo.tapId, 6u);
    EXPECT_EQ(listeners[UIEVENT_DRAGBEGIN]->lastInfo.tapId, kUINoTap);
    EXPECT_EQ(listeners[UIEVENT_DRAGEND]->lastInfo.tapSource, kUINoTap);

    // Not taken, no drag.
    log.clear();
    // Only the drag listeners return, so nothing handles the press and the drag must not start,
    // even though the element is still draggable.
    element->ClearEventCallbacks();
    Listen(UIEVENT_DRAGBEGIN);
    Listen(UIEVENT_DRAGEND);
    EXPECT_FALSE(element->ConsumeMouseDown(5, 6));
    EXPECT_FALSE(element->ConsumeMouseUp(5, 6));
    EXPECT_TRUE(log.empty());
}

TEST_F(UIElementPointerEventsTest, MouseOverEventsCarryNoTap)
{
    EventListener* begin = Listen(UIEVENT_MOUSEOVERBEGIN);
    EXPECT_TRUE(element->ConsumeMouseOverBegin());
    EXPECT_EQ(begin->lastInfo.tapSource, kUINoTap);
    EXPECT_EQ(begin->lastInfo.tapId, kUINoTap);
    // Nothing listens for the end event, so it is reported as not handled.
    EXPECT_FALSE(element->ConsumeMouseOverEnd());
}
} // namespace
