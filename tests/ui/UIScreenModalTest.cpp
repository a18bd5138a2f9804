// The screen's modal tracking through real dispatches: one modal element
// open per screen, presses outside it closing it (mode 1) or flashing it and
// kept out (mode 2), releases and hover outside it stopped, and a press on
// the bare screen.
#include "rendercore/RenderTaskStream.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// Records the events it hears as "<element name>:<kind>"; the kind travels
// as the user data. Every callback consumes its event.
class Listener : public SafePointerRoot
{
public:
    void ListenTo(UIElement& element, std::initializer_list<u32> kinds)
    {
        for (u32 kind : kinds)
            element.AddEventCallback(this, &Listener::Record, kind, kind, UIEVENTFLAG_ONALL);
    }
    Log log;

private:
    static void Record(SafePointerRoot* target, UIEventInfo* info)
    {
        static_cast<Listener*>(target)->log.push_back(std::string(info->element->GetName().c_str()) + ":" +
                                                      std::to_string(info->userData));
    }
};

const std::initializer_list<u32> kPointerKinds = {UIEVENT_MOUSEDOWN, UIEVENT_MOUSEUP, UIEVENT_MOUSEOVERBEGIN,
                                                  UIEVENT_MOUSEOVEREND};

// A screen with an element outside any modal element and a modal dialog
// holding a button directly and one deeper in a panel; the dialog is not
// shown yet.
class UIScreenModalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_misread = RenderTaskStream::GetMisreadTaskCount();
        screen->SetName("screen");
        outside = Add(screen, "outside");
        dialog = Add(screen, "dialog");
        inside = Add(dialog, "inside");
        UIElement* panel = Add(dialog, "panel");
        deep = Add(panel, "deep");
        dialog->SetVisible(false);
        for (UIElement* element : {outside, inside, deep})
            listener.ListenTo(*element, kPointerKinds);
        listener.ListenTo(*dialog, {UIEVENT_ONHIGHLIGHT, UIEVENT_ONUNHIGHLIGHT, UIEVENT_ONHIDE});
    }
    void TearDown() override
    {
        screen->Release();
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), m_misread);
    }
    UIElement* Add(UIElement* parent, const char* name)
    {
        auto* element = new UIElement;
        element->SetName(name);
        parent->AddChild(element);
        return element;
    }
    // Shows the dialog as a modal element of `mode`.
    void OpenDialog(u32 mode)
    {
        dialog->SetModal(mode);
        dialog->SetVisible(true);
        ASSERT_EQ(screen->GetModalElement(), dialog);
        listener.log.clear();
    }

    UIScreen* screen = new UIScreen;
    UIElement* outside = nullptr;
    UIElement* dialog = nullptr;
    UIElement* inside = nullptr;
    UIElement* deep = nullptr;
    Listener listener;

private:
    u32 m_misread = 0;
};

std::string Heard(const char* name, u32 kind)
{
    return std::string(name) + ":" + std::to_string(kind);
}

TEST_F(UIScreenModalTest, ShowingASecondModalElementClosesTheFirst)
{
    UIElement* other = Add(screen, "other");
    other->SetVisible(false);
    other->SetModal(1);
    OpenDialog(2);

    other->SetVisible(true);
    EXPECT_EQ(screen->GetModalElement(), other);
    EXPECT_FALSE(dialog->IsVisibleFlag());
    EXPECT_EQ(listener.log, (Log{Heard("dialog", UIEVENT_ONHIDE)}));

    // Showing an element inside a modal element that is not current makes
    // that one current and closes the other.
    dialog->SetStateFlags(dialog->GetStateFlags() | UIElement::kStateVisible);
    inside->SetVisible(false);
    inside->SetVisible(true);
    EXPECT_EQ(screen->GetModalElement(), dialog);
    EXPECT_FALSE(other->IsVisibleFlag());
}

TEST_F(UIScreenModalTest, APressOutsideAWarningDialogFlashesItAndNeverArrives)
{
    OpenDialog(2);
    EXPECT_FALSE(outside->ConsumeMouseDown(0x10000, 4));
    EXPECT_EQ(listener.log,
              (Log{Heard("dialog", UIEVENT_ONHIGHLIGHT), Heard("dialog", UIEVENT_ONUNHIGHLIGHT)}));
    EXPECT_FALSE(dialog->IsHighlightedFlag());
    EXPECT_TRUE(dialog->IsVisibleFlag());
    EXPECT_EQ(screen->GetModalElement(), dialog);
}

TEST_F(UIScreenModalTest, APressOutsideAClosingDialogClosesItAndArrives)
{
    OpenDialog(1);
    EXPECT_TRUE(outside->ConsumeMouseDown(0x10000, 4));
    EXPECT_EQ(listener.log, (Log{Heard("dialog", UIEVENT_ONHIDE), Heard("outside", UIEVENT_MOUSEDOWN)}));
    EXPECT_FALSE(dialog->IsVisibleFlag());
    EXPECT_EQ(screen->GetModalElement(), nullptr);
}

TEST_F(UIScreenModalTest, PointerEventsInsideTheDialogPassAndOutsideAreStopped)
{
    for (u32 mode : {1u, 2u})
    {
        OpenDialog(mode);
        for (UIElement* element : {inside, deep})
        {
            listener.log.clear();
            EXPECT_TRUE(element->ConsumeMouseDown(0x10000, 4)) << mode;
            EXPECT_TRUE(element->ConsumeMouseUp(0x10000, 4)) << mode;
            EXPECT_TRUE(element->ConsumeMouseOverBegin()) << mode;
            EXPECT_TRUE(element->ConsumeMouseOverEnd()) << mode;
            const char* name = element->GetName().c_str();
            EXPECT_EQ(listener.log,
                      (Log{Heard(name, UIEVENT_MOUSEDOWN), Heard(name, UIEVENT_MOUSEUP),
                           Heard(name, UIEVENT_MOUSEOVERBEGIN), Heard(name, UIEVENT_MOUSEOVEREND)}))
                << mode << " " << name << ": the press bubbled to the screen, which leaves the dialog alone";
            EXPECT_EQ(screen->GetModalElement(), dialog);
        }
        listener.log.clear();
        EXPECT_FALSE(outside->ConsumeMouseUp(0x10000, 4));
        EXPECT_FALSE(outside->ConsumeMouseOverBegin());
        EXPECT_FALSE(outside->ConsumeMouseOverEnd());
        EXPECT_TRUE(listener.log.empty()) << mode << " " << listener.log.front();
        dialog->SetVisible(false);
    }
}

TEST_F(UIScreenModalTest, OnlyHidingTheModalElementItselfClosesIt)
{
    OpenDialog(2);
    outside->SetVisible(false);
    inside->SetVisible(false);
    deep->SetVisible(false);
    EXPECT_EQ(screen->GetModalElement(), dialog);
    dialog->SetVisible(false);
    EXPECT_EQ(screen->GetModalElement(), nullptr);

    // Without a modal element nothing is stopped.
    listener.log.clear();
    outside->SetVisible(true);
    EXPECT_TRUE(outside->ConsumeMouseDown(0x10000, 4));
    EXPECT_TRUE(outside->ConsumeMouseUp(0x10000, 4));
    EXPECT_EQ(listener.log.size(), 2u);
}

TEST_F(UIScreenModalTest, AnElementWhoseModalModeIsSwitchedOffHoldsTheScreenNoLonger)
{
    // A panel that drops its modal mode as it closes and is hidden later:
    // releases and hover outside it arrive again, and so does a press on the
    // bare screen.
    listener.ListenTo(*screen, {UIEVENT_MOUSEDOWN});
    OpenDialog(2);
    dialog->SetModal(0);
    EXPECT_TRUE(outside->ConsumeMouseUp(0x10000, 4));
    EXPECT_TRUE(outside->ConsumeMouseOverBegin());
    EXPECT_TRUE(screen->DispatchStateEvent(UIEVENT_MOUSEDOWN, 0, 0x10000, 4));
    EXPECT_EQ(listener.log, (Log{Heard("outside", UIEVENT_MOUSEUP), Heard("outside", UIEVENT_MOUSEOVERBEGIN),
                                 Heard("screen", UIEVENT_MOUSEDOWN)}));
    EXPECT_EQ(screen->GetModalElement(), nullptr);
    EXPECT_TRUE(dialog->IsVisibleFlag()) << "the element itself is left as it is";
}

TEST_F(UIScreenModalTest, AReleasedModalElementIsNoLongerModal)
{
    OpenDialog(2);
    dialog->Release();
    dialog = inside = deep = nullptr;
    EXPECT_EQ(screen->GetModalElement(), nullptr);
    EXPECT_TRUE(outside->ConsumeMouseDown(0x10000, 4));
}

TEST_F(UIScreenModalTest, APressOnTheBareScreenFlashesOrClosesTheDialog)
{
    listener.ListenTo(*screen, {UIEVENT_MOUSEDOWN});

    OpenDialog(2);
    EXPECT_FALSE(screen->DispatchStateEvent(UIEVENT_MOUSEDOWN, 0, 0x10000, 4));
    EXPECT_EQ(listener.log,
              (Log{Heard("dialog", UIEVENT_ONHIGHLIGHT), Heard("dialog", UIEVENT_ONUNHIGHLIGHT)}))
        << "the screen's own callbacks do not run";
    EXPECT_EQ(screen->GetModalElement(), dialog);
    dialog->SetVisible(false);

    OpenDialog(1);
    EXPECT_TRUE(screen->DispatchStateEvent(UIEVENT_MOUSEDOWN, 0, 0x10000, 4));
    EXPECT_EQ(listener.log, (Log{Heard("dialog", UIEVENT_ONHIDE), Heard("screen", UIEVENT_MOUSEDOWN)}));
    EXPECT_EQ(screen->GetModalElement(), nullptr);

    // Without a modal element the press is the screen's like any event.
    listener.log.clear();
    EXPECT_TRUE(screen->DispatchStateEvent(UIEVENT_MOUSEDOWN, 0, 0x10000, 4));
    EXPECT_EQ(listener.log, (Log{Heard("screen", UIEVENT_MOUSEDOWN)}));
}

TEST_F(UIScreenModalTest, RefreshingAdoptsTheLastVisibleModalElementThroughTheFilter)
{
    // Modal bits set behind the screen's back: the refresh finds them, hides
    // the earlier one (whose hide event reaches the filter) and keeps the
    // later.
    UIElement* later = Add(screen, "later");
    dialog->SetStateFlags(dialog->GetStateFlags() | UIElement::kStateVisible | UIElement::kStateModal1);
    later->SetStateFlags(later->GetStateFlags() | UIElement::kStateModal2);
    screen->RefreshModalState();
    EXPECT_EQ(screen->GetModalElement(), later);
    EXPECT_FALSE(dialog->IsVisibleFlag());
    EXPECT_EQ(listener.log, (Log{Heard("dialog", UIEVENT_ONHIDE)}));
    EXPECT_FALSE(outside->ConsumeMouseDown(0x10000, 4));
}
} // namespace

// The screen's weak pointers are counted on the main thread: a released
// screen lets go of them there, not in its destructor on the render thread.
TEST(UIScreenRelease, AReleasedScreenLetsGoOfItsModalElementOnTheMainThread)
{
    auto* screen = new UIScreen;
    auto* dialog = new UIElement;
    screen->AddChild(dialog);
    dialog->SetVisible(false);
    dialog->SetModal(1);
    dialog->SetVisible(true);
    ASSERT_EQ(screen->GetModalElement(), dialog);
    SafePointer<UIElement> watcher(dialog);
    SafePointerLink* link = watcher.GetLinkBlock();
    ASSERT_NE(link, nullptr);

    screen->Release();
    EXPECT_EQ(watcher.Get(), nullptr);
    EXPECT_EQ(link->References, 1);
    RenderTaskStream::FlushTasks(true);
}
