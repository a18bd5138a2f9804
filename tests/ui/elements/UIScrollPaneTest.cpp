// The scroll pane of the sample layout ("Scroll": a vertical pane 260 x 300
// with a scroll border of 20) on the program's render thread: taps held back
// from the elements inside, drags, flings, the wheel, the border rules,
// zoom, focus, and the motion state the main thread reads while the render
// thread moves the content.
//
// Content whose size the tests rely on is added by the tests ("filler"
// elements directly under the pane), so the sample's own column may be laid
// out however the layout arranges it.
#include "ui/elements/UIScrollPane.h"
#include "../UIWidgetFixture.h"
#include "core/clock/EngineClock.h"
#include "rendercore/thread/RenderFrameTiming.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <set>
#include <vector>

namespace scrollpanetest
{
constexpr i32 kMouseKey = 65536;
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kFocusError = "Cannot focus ScrollPane on an element that is not its ancestor";

// The kinds of the events that reached the watched button, in order.
class EventLog : public SafePointerRoot
{
public:
    std::vector<u32> kinds;
};

void RecordEvent(SafePointerRoot* target, UIEventInfo* info)
{
    static_cast<EventLog*>(target)->kinds.push_back(static_cast<u32>(info->userData));
}

// What a button does with a press: a mouse-down presses it, a mouse-up
// releases it.
void PressOnMouseDown(SafePointerRoot*, UIEventInfo* info)
{
    info->element->SetPress(true, true, info->tapSource, info->tapId);
}

void UnpressOnMouseUp(SafePointerRoot*, UIEventInfo* info)
{
    info->element->SetPress(false, true, info->tapSource, info->tapId);
}

// The pane's Render, posted to the render thread without waiting.
void PostRender(UIScrollPane* pane)
{
    RenderTaskStream::BeginDeferredCall(
        [](u32, RenderTaskReader& reader)
        { reader.ReadPointer<UIScrollPane>()->Render(Matrix::ONE, Vector(1.0f, 1.0f, 1.0f, 1.0f), 0); },
        0, RenderTaskWriter::kPointerBytes)
        .WritePointer(pane);
}

class ScrollPaneTest : public uiwidget::UIWidgetTest
{
protected:
    // The sample's pane, with the render clock at a first frame.
    UIScrollPane* SamplePane()
    {
        auto* pane = dynamic_cast<UIScrollPane*>(FromSample("UI/Sample", "Scroll"));
        EXPECT_NE(pane, nullptr);
        Frame();
        return pane;
    }
    // A plain element of the given rectangle directly under `parent`.
    UIElement* AddFiller(UIElement* parent, float x, float y, float w, float h)
    {
        auto* filler = new UIElement;
        parent->AddChild(filler);
        filler->SetPosition(x, y);
        filler->SetSize(w, h);
        return filler;
    }
    // The sample's pane over a content of 260 x 800 units.
    UIScrollPane* TallPane()
    {
        UIScrollPane* pane = SamplePane();
        if (pane != nullptr)
        {
            m_filler = AddFiller(pane, 0.0f, 0.0f, 260.0f, 800.0f);
            pane->UpdateTotalSize();
            RenderTaskStream::FlushTasks(true);
        }
        return pane;
    }

    // One drawn frame of `seconds`: the render clock moves on and the pane's
    // Render runs on the render thread.
    void Frame(float seconds = kFrame)
    {
        m_now += seconds;
        SetRenderClock(m_now, seconds);
        if (UIScrollPane* pane = m_framed)
            OnRenderThread([pane] { pane->Render(Matrix::ONE, Vector(1.0f, 1.0f, 1.0f, 1.0f), 0); });
    }
    void Frames(int count, float seconds = kFrame)
    {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }
    // Frames draw `pane` from now on.
    void Draw(UIScrollPane* pane) { m_framed = pane; }

    static UIScrollPaneMotion Motion(const UIScrollPane* pane)
    {
        // Copied on the render thread; the animation is copied with it.
        UIScrollPaneMotion copy;
        OnRenderThread([&] { copy = pane->GetRenderMotion(); });
        return copy;
    }
    static UIElementRenderState RenderOf(const UIElement* element)
    {
        UIElementRenderState copy;
        OnRenderThread([&] { copy = element->RenderState(); });
        return copy;
    }

    // A pane under a screen whose hit areas are the pane's window
    // rectangle with a button over its upper part, as a frame would leave
    // them. The button presses as buttons do and records what reaches it.
    void ScreenWithButton(UIScrollPane* pane)
    {
        m_screen = Keep(new UIScreen);
        m_screen->AddChild(pane);
        m_button = new UIElement;
        // Inside the sample's column, as a game panel fills it.
        UIElement* column = pane->FindElementByName("Column");
        (column != nullptr ? column : pane)->AddChild(m_button);
        m_button->SetPosition(10.0f, 10.0f);
        m_button->SetSize(100.0f, 40.0f);
        m_button->RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
        Watch(m_button,
              {UIEVENT_MOUSEDOWN, UIEVENT_ONPRESS, UIEVENT_CLICK, UIEVENT_MOUSEUP, UIEVENT_ONUNPRESS});
        m_button->AddEventCallback(&m_events, &PressOnMouseDown, UIEVENT_MOUSEDOWN, 0);
        m_button->AddEventCallback(&m_events, &UnpressOnMouseUp, UIEVENT_MOUSEUP, 0);
        UIScreen* screen = m_screen;
        const i32 paneId = static_cast<i32>(pane->GetId());
        const i32 buttonId = static_cast<i32>(m_button->GetId());
        OnRenderThread(
            [screen, paneId, buttonId]
            {
                screen->_BeginHitAreaGathering();
                const Vector paneArea[4] = {Device(0.2f, 0.2f), Device(0.8f, 0.2f), Device(0.8f, 0.8f),
                                            Device(0.2f, 0.8f)};
                screen->_AddHitArea(paneArea, paneId, UIFLAG_FOCUSABLEWITHMOUSE);
                const Vector buttonArea[4] = {Device(0.3f, 0.3f), Device(0.6f, 0.3f), Device(0.6f, 0.4f),
                                              Device(0.3f, 0.4f)};
                screen->_AddHitArea(buttonArea, buttonId, UIFLAG_FOCUSABLEWITHMOUSE);
                screen->_EndHitAreaGathering();
            });
        m_screen->UpdatePointedElement(At(0.0f, 0.0f));
    }
    void Watch(UIElement* element, std::initializer_list<u32> kinds)
    {
        for (u32 kind : kinds)
            element->AddEventCallback(&m_events, &RecordEvent, kind, kind,
                                      UIEVENTFLAG_ONALL | UIEVENTFLAG_NOCONSUME);
    }
    const std::vector<u32>& ButtonEvents() const { return m_events.kinds; }

    static Vector At(float x, float y) { return Vector(x, y, 0.0f, 1.0f); }
    static Vector Device(float x, float y) { return Vector(x * 2.0f - 1.0f, 1.0f - y * 2.0f, 0.5f, 1.0f); }
    // The window position on the button.
    static Vector OnButton() { return At(0.4f, 0.35f); }

    // A drag of the pane by the pointer, frame by frame: pressed at
    // `from`, moved through each of `steps` (window units) and, with
    // `release`, let go at the last one.
    void DragPane(UIScrollPane* pane, u32 tapId, const Vector& from, const std::vector<Vector>& steps,
                  bool release)
    {
        pane->ConsumeMouseDown(kMouseKey, tapId);
        pane->OnDrag(from, kMouseKey, tapId);
        Frame();
        for (const Vector& step : steps)
        {
            pane->OnDrag(step, kMouseKey, tapId);
            Frame();
        }
        if (release)
            pane->ConsumeMouseUp(kMouseKey, tapId);
        RenderTaskStream::FlushTasks(true);
    }
    // Throws the content upwards and leaves it flinging.
    void Fling(UIScrollPane* pane, u32 tapId)
    {
        DragPane(pane, tapId, At(0.5f, 0.6f), {At(0.5f, 0.58f), At(0.5f, 0.56f)}, true);
    }

    UIScreen* m_screen = nullptr;
    UIElement* m_button = nullptr;
    UIElement* m_filler = nullptr;
    EventLog m_events;

private:
    double m_now = 1.0;
    UIScrollPane* m_framed = nullptr;
};

// ---- Held taps ----

TEST_F(ScrollPaneTest, ATapOnAnIdlePaneReachesTheButtonOnlyWhenTheTouchEnds)
{
    UIScrollPane* pane = TallPane();
    ASSERT_NE(pane, nullptr);
    Draw(pane);
    ScreenWithButton(pane);

    EXPECT_TRUE(m_screen->OnPointerDown(OnButton(), 7, kMouseKey));
    // The pane took the touch; the button heard nothing yet.
    EXPECT_EQ(m_screen->GetPressedElement(), pane);
    EXPECT_TRUE(ButtonEvents().empty());
    EXPECT_FALSE(m_button->IsPressedFlag());
    EXPECT_TRUE(pane->HasHeldPress());

    EXPECT_TRUE(m_screen->OnPointerUp(OnButton(), 7, kMouseKey));
    const std::vector<u32> expected = {UIEVENT_MOUSEDOWN, UIEVENT_ONPRESS, UIEVENT_CLICK, UIEVENT_MOUSEUP,
                                       UIEVENT_ONUNPRESS};
    EXPECT_EQ(ButtonEvents(), expected);
    EXPECT_FALSE(m_button->IsPressedFlag());
    EXPECT_FALSE(pane->HasHeldPress());
    EXPECT_EQ(pane->GetTrackedTap(0), 0u) << "the handed-over click leaves no touch behind";

    // A second tap clicks again: nothing of the first was left over.
    m_events.kinds.clear();
    Frame();
    m_screen->OnPointerDown(OnButton(), 8, kMouseKey);
    m_screen->OnPointerUp(OnButton(), 8, kMouseKey);
    EXPECT_EQ(ButtonEvents(), expected);
}

TEST_F(ScrollPaneTest, AnElementThatForbidsDragsGetsItsPressAtOnce)
{
    UIScrollPane* pane = TallPane();
    ASSERT_NE(pane, nullptr);
    Draw(pane);
    ScreenWithButton(pane);
    m_button->RaiseExtraFlag(UIElement::kExtraFlagNoDrag, false);

    m_screen->OnPointerDown(OnButton(), 7, kMouseKey);
    EXPECT_EQ(ButtonEvents(), (std::vector<u32>{UIEVENT_MOUSEDOWN, UIEVENT_ONPRESS}));
    EXPECT_EQ(m_screen->GetPressedElement(), m_button);
    EXPECT_FALSE(pane->HasHeldPress());
    // The press still reached the pane, which tracks the touch.
    EXPECT_EQ(pane->GetTrackedTap(0), 7u);

    m_screen->OnPointerMove(At(0.4f, 0.36f), 7, kMouseKey);
    m_screen->OnPointerUp(At(0.4f, 0.36f), 7, kMouseKey);
    EXPECT_EQ(ButtonEvents(), (std::vector<u32>{UIEVENT_MOUSEDOWN, UIEVENT_ONPRESS, UIEVENT_CLICK,
                                                UIEVENT_MOUSEUP, UIEVENT_ONUNPRESS}));
    EXPECT_EQ(pane->GetTrackedTap(0), 0u);
    EXPECT_EQ(Motion(pane).scrollOffset.y, 0.0f) << "nothing was dragged";
}

TEST_F(ScrollPaneTest, ATapOnAFlingingPaneStopsItAndClicksOnlyWhenAllowed)
{
    for (const bool clickWhileScrolling : {false, true})
    {
        SCOPED_TRACE(clickWhileScrolling);
        UIScrollPane* pane = TallPane();
        ASSERT_NE(pane, nullptr);
        pane->SetClickWhileScrolling(clickWhileScrolling);
        Draw(pane);
        ScreenWithButton(pane);
        Fling(pane, 3);
        ASSERT_EQ(pane->GetMotionState(), UIScrollPane::kMotionFlinging);
        Frame();
        ASSERT_EQ(pane->GetMotionState(), UIScrollPane::kMotionFlinging);
        const float movingAt = Motion(pane).scrollOffset.y;

        m_screen->OnPointerDown(OnButton(), 4, kMouseKey);
        RenderTaskStream::FlushTasks(true);
        // The touch stopped the fling: nothing moves from here on.
        EXPECT_EQ(pane->GetMotionState(), UIScrollPane::kMotionStopping);
        Frames(3);
        EXPECT_EQ(pane->GetMotionState(), UIScrollPane::kMotionIdle);
        EXPECT_EQ(Motion(pane).scrollOffset.y, movingAt);
        EXPECT_EQ(Motion(pane).flingVelocity, Vector(0, 0, 0, 0));

        m_screen->OnPointerUp(OnButton(), 4, kMouseKey);
        if (clickWhileScrolling)
            EXPECT_EQ(ButtonEvents(), (std::vector<u32>{UIEVENT_MOUSEDOWN, UIEVENT_ONPRESS, UIEVENT_CLICK,
                                                        UIEVENT_MOUSEUP, UIEVENT_ONUNPRESS}));
        else
            EXPECT_TRUE(ButtonEvents().empty());
        // The next case draws a pane of its own.
        Draw(nullptr);
        m_events.kinds.clear();
    }
}

TEST_F(ScrollPaneTest, ADragMovesTheContentAndClicksNothing)
{
    UIScrollPane* pane = TallPane();
    ASSERT_NE(pane, nullptr);
    Draw(pane);
    ScreenWithButton(pane);
    const Vector fillerAt = RenderOf(m_filler).position;

    m_screen->OnPointerDown(OnButton(), 5, kMouseKey);
    // The first move picks the pane for the drag, the next ones drag it.
    m_screen->OnPointerMove(At(0.4f, 0.35f), 5, kMouseKey);
    m_screen->OnPointerMove(At(0.4f, 0.34f), 5, kMouseKey);
    Frame();
    m_screen->OnPointerMove(At(0.4f, 0.30f), 5, kMouseKey);
    Frame();
    EXPECT_TRUE(pane->IsDragged());
    EXPECT_EQ(pane->GetMotionState(), UIScrollPane::kMotionDragging);
    m_screen->OnPointerUp(At(0.4f, 0.30f), 5, kMouseKey);
    RenderTaskStream::FlushTasks(true);

    EXPECT_TRUE(ButtonEvents().empty());
    EXPECT_FALSE(m_button->IsPressedFlag());
    EXPECT_FALSE(pane->IsDragged()) << "the drag ends with the touch";
    // 0.04 of the window's height on a UI 1080 units high, upwards.
    const float moved = -0.04f * 1080.0f;
    const UIScrollPaneMotion motion = Motion(pane);
    EXPECT_NEAR(motion.scrollOffset.y, moved, 0.01f);
    EXPECT_EQ(motion.scrollOffset.x, 0.0f) << "a vertical pane moves on y only";
    EXPECT_NEAR(RenderOf(m_filler).position.y, fillerAt.y + moved, 0.01f);
    // Let go while moving: the content flies on.
    EXPECT_EQ(pane->GetMotionState(), UIScrollPane::kMotionFlinging);
}

// Content measured again in the middle of a drag (a game panel filling the
// pane, a dialog changing the modal state) goes on following the pointer
// from where it was, without a jump.
TEST_F(ScrollPaneTest, MeasuringDuringADragKeepsTheDragSteps)
{
    UIScrollPane* pane = TallPane();
    ASSERT_NE(pane, nullptr);
    Draw(pane);
    DragPane(pane, 5, At(0.5f, 0.6f), {At(0.5f, 0.58f)}, false);
    ASSERT_EQ(pane->GetMotionState(), UIScrollPane::kMotionDragging);
    const float dragged = Motion(pane).scrollOffset.y;
    EXPECT_NEAR(dragged, -0.02f * 1080.0f, 0.01f);

    pane->UpdateTotalSize();
    pane->OnDrag(At(0.5f, 0.57f), kMouseKey, 5);
    RenderTaskStream::FlushTasks(true);
    EXPECT_NEAR(Motion(pane).scrollOffset.y, dragged - 0.01f * 1080.0f, 0.01f);
    pane->ConsumeMouseUp(kMouseKey, 5);
}

// Content that a focus request or a scroll moved at once shows a large speed
// for a while; a tap on the resting pane soon after must not throw the
// content with it.
TEST_F(ScrollPaneTest, ATapAfterAScrollRequestDoesNotThrowTheContent)
{
    UIScrollPane* pane = TallPane();
    ASSERT_NE(pane, nullptr);
    Draw(pane);
    pane->ScrollBy(Vector(0, -250, 0, 0));
    Frames(3);
    ASSERT_EQ(pane->GetMotionState(), UIScrollPane::kMotionIdle);
    ASSERT_LT(Motion(pane).velocity.y, -1000.0f) << "the jump reads as speed";

    pane->ConsumeMouseDown(kMouseKey, 6);
    pane->ConsumeMouseUp(kMouseKey, 6);
    RenderTaskStream::FlushTasks(true);
    EXPECT_NE(pane->GetMotionState(), UIScrollPane::kMotionFlinging);
    Frames(30);
    EXPECT_EQ(pane->GetMotionState(), UIScrollPane::kMotionIdle);
    EXPECT_EQ(Motion(pane).scrollOffset.y, -250.0f);

    // A drag from rest still throws the content with the drag's own speed.
    Fling(pane, 7);
    EXPECT_EQ(pane->GetMotionState(), UIScrollPane::kMotionFlinging);
    EXPECT_LT(Motion(pane).flingVelocity.y, 0.0f);
}

// ---- Wheel ----

TEST_F(ScrollPaneTest, AWheelStepScrollsFortyUnitsAndTheVelocityCarriesOn)
{
    UIScrollPane* pane = TallPane();
    ASSERT_NE(pane, nullptr);
    Draw(pane);
    // No frame since the move: the pane has no velocity.
    pane->ScrollBy(Vector(0, -100, 0, 0));
    EXPECT_TRUE(pane->OnMouseWheel(1.0f));
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(Motion(pane).scrollOffset.y, -60.0f);
    EXPECT_EQ(pane->GetMotionState(), UIScrollPane::kMotionStopping);
    Frames(3);
    EXPECT_EQ(pane->GetMotionState(), UIScrollPane::kMotionIdle);
    EXPECT_EQ(Motion(pane).scrollOffset.y, -60.0f);

    // A frame measures the next move's velocity: the wheel's fling keeps it.
    pane->ScrollBy(Vector(0, -30, 0, 0));
    Frame();
    const Vector velocity = Motion(pane).velocity;
    ASSERT_LT(velocity.y, 0.0f);
    pane->OnMouseWheel(1.0f);
    RenderTaskStream::FlushTasks(true);
    UIScrollPaneMotion motion = Motion(pane);
    EXPECT_EQ(motion.scrollOffset.y, -50.0f);
    EXPECT_EQ(pane->GetMotionState(), UIScrollPane::kMotionFlinging);
    EXPECT_EQ(motion.flingVelocity, velocity);
    Frame();
    EXPECT_LT(Motion(pane).scrollOffset.y, -50.0f) << "the content flies on the way it went";
}

// ---- Border rules ----

TEST_F(ScrollPaneTest, OnlyMovesShorterThanTheFaultLimitAreMade)
{
    UIScrollPane* pane = SamplePane();
    ASSERT_NE(pane, nullptr);
    AddFiller(pane, 0, 0, 260, 20000);
    UIElement* far = AddFiller(pane, 10, 5000, 20, 20);
    pane->UpdateTotalSize();

    // Each case scrolls on from where the previous one left.
    pane->ScrollBy(Vector(0, -3100, 0, 0));
    EXPECT_EQ(Motion(pane).scrollOffset.y, -3100.0f) << "a move within the limit";
    pane->ScrollBy(Vector(0, -3200, 0, 0));
    EXPECT_EQ(Motion(pane).scrollOffset.y, -3100.0f) << "a move past it is ignored";
    // The far element lies 1750 units below the centre now: focusing moves.
    pane->FocusOnElement(far);
    EXPECT_EQ(Motion(pane).scrollOffset.y, -4850.0f);
    EXPECT_EQ(RenderOf(far).position.y, 150.0f);
    pane->ScrollBy(Vector(0, -3000, 0, 0));
    // Now 3000 units above the centre: within the limit. Another 3000 away
    // it would not be.
    pane->FocusOnElement(far);
    EXPECT_EQ(Motion(pane).scrollOffset.y, -4850.0f);
    pane->ScrollBy(Vector(0, -3100, 0, 0));
    pane->ScrollBy(Vector(0, -3100, 0, 0));
    pane->FocusOnElement(far);
    EXPECT_EQ(Motion(pane).scrollOffset.y, -11050.0f) << "a focus move past the limit is ignored";

    // Back to the start from any distance.
    pane->RefreshScrollPosition();
    EXPECT_EQ(Motion(pane).scrollOffset.y, 0.0f);
    EXPECT_EQ(RenderOf(far).position, Vector(10, 5000, 0, 1));
    EXPECT_FALSE(m_log.Contains(kFocusError));
}

TEST_F(ScrollPaneTest, RefreshPutsEveryChildBackWhereItWas)
{
    UIScrollPane* pane = TallPane();
    ASSERT_NE(pane, nullptr);
    UIElement* column = pane->FindElementByName("Column");
    ASSERT_NE(column, nullptr);
    const Vector columnAt = RenderOf(column).position;
    pane->ScrollBy(Vector(0, -200, 0, 0));
    Draw(pane);
    Fling(pane, 2);
    Frames(2);
    ASSERT_NE(Motion(pane).scrollOffset.y, 0.0f);

    pane->RefreshScrollPosition();
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(pane->GetMotionState(), UIScrollPane::kMotionStopping) << "the fling stops";
    const UIScrollPaneMotion motion = Motion(pane);
    EXPECT_EQ(motion.scrollOffset, Vector(0, 0, 0, 0));
    EXPECT_EQ(RenderOf(column).position, columnAt);
    EXPECT_EQ(RenderOf(m_filler).position, Vector(0, 0, 0, 1));
    Frames(2);
    EXPECT_EQ(Motion(pane).scrollOffset.y, 0.0f);
}

TEST_F(ScrollPaneTest, AVerticalPaneStopsAtItsEndsWithoutSpringingBack)
{
    UIScrollPane* pane = TallPane();
    ASSERT_NE(pane, nullptr);
    Draw(pane);
    // Content 800 + 2 x 20 border high in a pane 300 high.
    const UIScrollPaneMotion start = Motion(pane);
    EXPECT_EQ(start.contentMin, Vector(-20, -20, 0, 1));
    EXPECT_EQ(start.contentMax, Vector(280, 820, 0, 1));

    pane->ScrollBy(Vector(0, 50, 0, 0));
    EXPECT_EQ(Motion(pane).scrollOffset.y, 0.0f) << "the top cannot come down";
    for (int i = 0; i < 10; ++i)
        pane->ScrollBy(Vector(0, -100, 0, 0));
    // Steps are taken while the content's end is below the pane's bottom.
    EXPECT_EQ(Motion(pane).scrollOffset.y, -600.0f);
    pane->ScrollBy(Vector(0, -10, 0, 0));
    EXPECT_EQ(Motion(pane).scrollOffset.y, -600.0f);

    // Thrown against the end, the content stays there.
    DragPane(pane, 9, At(0.5f, 0.6f), {At(0.5f, 0.5f), At(0.5f, 0.4f)}, true);
    Frames(200);
    EXPECT_EQ(pane->GetMotionState(), UIScrollPane::kMotionIdle);
    EXPECT_EQ(Motion(pane).scrollOffset.y, -600.0f);
    EXPECT_TRUE(Motion(pane).settled);
}

TEST_F(ScrollPaneTest, AHorizontalPaneRefusesToGoFurtherPastItsEndAndSpringsBack)
{
    UIScrollPane* pane = SamplePane();
    ASSERT_NE(pane, nullptr);
    pane->SetScrollDirection(UIScrollPane::kScrollHorizontal);
    AddFiller(pane, 0, 0, 500, 100);
    pane->UpdateTotalSize();
    Draw(pane);
    // Content 500 + 2 x 20 wide in a pane 260 wide: its right edge (with the
    // border) is 260 units outside the pane.
    ASSERT_EQ(Motion(pane).contentMax.x, 520.0f);

    // Each drag step moves 0.05 x 1920 = 96 units leftwards while the edge
    // is less than 25 units inside the pane.
    std::vector<Vector> steps;
    for (int i = 1; i <= 6; ++i)
        steps.push_back(At(0.8f - 0.05f * static_cast<float>(i), 0.5f));
    DragPane(pane, 6, At(0.8f, 0.5f), steps, false);
    UIScrollPaneMotion motion = Motion(pane);
    // 520 - 3 x 96 = 232 (28 inside) after three steps refused the rest.
    EXPECT_NEAR(motion.contentMax.x, 232.0f, 0.01f);
    EXPECT_TRUE(motion.settlingX);
    EXPECT_FALSE(motion.settled);
    EXPECT_EQ(motion.scrollOffset.y, 0.0f);

    // Rightwards it still goes.
    pane->OnDrag(At(0.53f, 0.5f), kMouseKey, 6);
    RenderTaskStream::FlushTasks(true);
    EXPECT_NEAR(Motion(pane).contentMax.x, 232.0f + 0.03f * 1920.0f, 0.01f);
    pane->OnDrag(At(0.50f, 0.5f), kMouseKey, 6);
    Frame();

    // Released, it springs back until its edge meets the pane's.
    pane->ConsumeMouseUp(kMouseKey, 6);
    Frames(3);
    EXPECT_EQ(pane->GetMotionState(), UIScrollPane::kMotionSpringingBack);
    Frames(200);
    EXPECT_EQ(pane->GetMotionState(), UIScrollPane::kMotionIdle);
    motion = Motion(pane);
    EXPECT_NEAR(motion.contentMax.x, 260.0f, 1.0f);
    EXPECT_TRUE(motion.settled);
    EXPECT_FALSE(motion.settlingX);
}

// Content narrower than the pane, thrown past its left edge, springs back
// and comes to rest however long the frames are (frames of a third of a
// second and more once left it swinging between the pane's two edges).
TEST_F(ScrollPaneTest, NarrowContentSpringsBackToRestEvenOnLongFrames)
{
    for (const float frameSeconds : {kFrame, 0.4f, 1.0f})
    {
        SCOPED_TRACE(frameSeconds);
        auto* pane = Keep(new UIScrollPane);
        pane->SetSize(260, 300);
        pane->SetScrollDirection(UIScrollPane::kScrollHorizontal);
        // 100 + 2 x 25 wide in a pane 260 wide.
        AddFiller(pane, 0, 0, 100, 100);
        pane->UpdateTotalSize();
        Draw(pane);

        DragPane(pane, 8, At(0.40f, 0.5f), {At(0.42f, 0.5f), At(0.44f, 0.5f)}, true);
        ASSERT_EQ(pane->GetMotionState(), UIScrollPane::kMotionFlinging);
        // Time enough to come to rest, and frames enough.
        Frames(std::max(static_cast<int>(12.0f / frameSeconds), 30), frameSeconds);
        EXPECT_EQ(pane->GetMotionState(), UIScrollPane::kMotionIdle);
        const UIScrollPaneMotion motion = Motion(pane);
        EXPECT_TRUE(motion.settled);
        EXPECT_FALSE(motion.settlingX);
        // At rest with its left edge (with the border) at the pane's.
        EXPECT_GE(motion.contentMin.x, 0.0f);
        EXPECT_LT(motion.contentMin.x, 1.0f);
        Draw(nullptr);
    }
}

TEST_F(ScrollPaneTest, TheHardBorderKeepsThePaneOriginInsideTheContent)
{
    UIScrollPane* pane = TallPane();
    ASSERT_NE(pane, nullptr);
    pane->SetDisableScrollBorder(true);
    // Content from -20 to 820 with the border.
    struct Step
    {
        float dy;
        float offset;
    };
    const Step steps[] = {
        {100, 20},     // the top edge stops at the origin
        {10, 20},      // and goes no further down
        {-1000, -820}, // the bottom edge stops at the origin
        {-5, -820},    //
        {30, -790},    // back down from there
        {-900, -820},  // cut to the bottom edge again
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.dy);
        pane->ScrollBy(Vector(0, step.dy, 0, 0));
        EXPECT_EQ(Motion(pane).scrollOffset.y, step.offset);
    }
    // A fling into the end ends without a spring-back.
    Draw(pane);
    Fling(pane, 1);
    Frames(200);
    EXPECT_EQ(pane->GetMotionState(), UIScrollPane::kMotionIdle);
    EXPECT_TRUE(Motion(pane).settled);
}

// ---- Zoom ----

TEST_F(ScrollPaneTest, ZoomStaysWithinItsLimitsAndScalesAboutTheCentre)
{
    struct Case
    {
        float asked;
        float zoom;
    };
    const Case cases[] = {{3.0f, 2.0f}, {0.1f, 0.5f}, {1.5f, 1.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.asked);
        UIScrollPane* pane = TallPane();
        ASSERT_NE(pane, nullptr);
        Draw(pane);
        pane->Zoom(c.asked);
        EXPECT_EQ(pane->GetRequestedZoom(), c.zoom);
        Frame();
        EXPECT_EQ(Motion(pane).appliedZoom, c.zoom);
        // About the pane's centre (130, 150): the filler's corner at the
        // origin moves away from (or towards) it.
        const UIElementRenderState filler = RenderOf(m_filler);
        EXPECT_NEAR(filler.scale.x, c.zoom, 1e-5f);
        EXPECT_NEAR(filler.scale.y, c.zoom, 1e-5f);
        EXPECT_NEAR(filler.position.x, 130.0f * (1.0f - c.zoom), 1e-3f);
        EXPECT_NEAR(filler.position.y, 150.0f * (1.0f - c.zoom), 1e-3f);
        // The content is measured again at its new size.
        const UIScrollPaneMotion motion = Motion(pane);
        EXPECT_NEAR(motion.contentMax.y - motion.contentMin.y, 800.0f * c.zoom + 40.0f, 1e-2f);
        // The next case draws a pane of its own.
        Draw(nullptr);
    }
}

TEST_F(ScrollPaneTest, ATimedZoomAboutAPointEasesThere)
{
    UIScrollPane* pane = TallPane();
    ASSERT_NE(pane, nullptr);
    Draw(pane);
    // The pane stands at (500, 120) on the canvas: the point (520, 140) is
    // (20, 20) in its own space.
    pane->Zoom(2.0f, Vector(520, 140, 0, 1), 0.5f);
    Frame(0.25f);
    const float halfway = Motion(pane).appliedZoom;
    EXPECT_GT(halfway, 1.5f) << "eased out: more than half the way at half the time";
    EXPECT_LT(halfway, 2.0f);
    Frame(0.3f);
    EXPECT_EQ(Motion(pane).appliedZoom, 2.0f);
    EXPECT_NEAR(RenderOf(m_filler).position.x, -20.0f, 1e-3f);
    EXPECT_NEAR(RenderOf(m_filler).position.y, -20.0f, 1e-3f);
}

// A time that is not a number (or is endless) from a script zooms at once
// rather than leaving the zoom stuck on a blend that never ends.
TEST_F(ScrollPaneTest, AZoomTimeThatIsNotFiniteZoomsAtOnce)
{
    UIScrollPane* pane = TallPane();
    ASSERT_NE(pane, nullptr);
    Draw(pane);
    const float zooms[] = {1.5f, 0.75f};
    const float times[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(times[i]);
        pane->Zoom(zooms[i], Vector(0, 0, 0, 0), times[i]);
        Frame();
        EXPECT_EQ(Motion(pane).appliedZoom, zooms[i]);
        EXPECT_NEAR(RenderOf(m_filler).scale.y, zooms[i], 1e-5f);
    }
    // A timed zoom after them blends from where they left the content.
    pane->Zoom(1.0f, Vector(0, 0, 0, 0), 0.5f);
    Frame(0.25f);
    const float halfway = Motion(pane).appliedZoom;
    EXPECT_GT(halfway, 0.75f);
    EXPECT_LT(halfway, 1.0f);
}

TEST_F(ScrollPaneTest, APinchOfTwoTouchesZooms)
{
    UIScrollPane* pane = TallPane();
    ASSERT_NE(pane, nullptr);
    pane->SetTouchZoom(true);
    UIScreen* screen = Keep(new UIScreen);
    screen->AddChild(pane);
    Draw(pane);
    // Taps a screen took are active.
    m_input.OnTapBegin(1, 0.4f, 0.5f);
    m_input.OnTapBegin(2, 0.6f, 0.5f);
    std::vector<u32> ids;
    for (const InputTap& tap : m_input.GetTaps())
    {
        ids.push_back(tap.id);
        m_input.MarkTapRetrieved(tap.id);
    }
    ASSERT_EQ(ids.size(), 2u);
    const auto spread = [&]
    {
        return (m_input.GetTap(ids[0], nullptr, nullptr, nullptr, nullptr, nullptr) -
                m_input.GetTap(ids[1], nullptr, nullptr, nullptr, nullptr, nullptr))
            .Length3();
    };
    const float startSpread = spread();

    pane->ConsumeMouseDown(1, ids[0]);
    EXPECT_FALSE(pane->IsPinching());
    pane->ConsumeMouseDown(2, ids[1]);
    EXPECT_TRUE(pane->IsPinching());
    EXPECT_EQ(pane->GetTapCount(), 2);
    EXPECT_EQ(screen->GetUpdateListSize(), 1) << "updated for the pinch only";
    // A drag step during the pinch is no drag.
    pane->OnDrag(At(0.3f, 0.5f), 1, ids[0]);
    EXPECT_FALSE(pane->IsDragged());

    m_input.OnTapMove(2, 0.7f, 0.5f);
    screen->UpdateElements();
    const float expected = 1.0f + 2.0f * (spread() - startSpread);
    ASSERT_GT(expected, 1.05f);
    EXPECT_NEAR(pane->GetRequestedZoom(), expected, 1e-5f);
    // The zoom takes one engine frame: a whole second covers it.
    Frame(std::max(GetEngineClock().GetStepLength(), 0.0f) + 1.0f);
    EXPECT_NEAR(Motion(pane).appliedZoom, expected, 1e-5f);
    EXPECT_NEAR(RenderOf(m_filler).scale.x, expected, 1e-5f);

    // Pinched wide, the zoom stops at its limit.
    m_input.OnTapMove(2, 1.0f, 0.5f);
    m_input.OnTapMove(1, 0.0f, 0.5f);
    screen->UpdateElements();
    EXPECT_EQ(pane->GetRequestedZoom(), 2.0f);

    // One finger up: the pinch ends at the next update.
    m_input.OnTapEnd(1, 0.0f, 0.5f);
    screen->UpdateElements();
    EXPECT_FALSE(pane->IsPinching());
    EXPECT_EQ(pane->GetTapCount(), 1);
    EXPECT_EQ(pane->GetTrackedTap(0), ids[1]);
    EXPECT_EQ(screen->GetUpdateListSize(), 0);
    pane->ConsumeMouseUp(2, ids[1]);
    EXPECT_EQ(pane->GetTapCount(), 0);
}

// A pinch that began with a finger on a button is no tap on it, however the
// fingers leave the glass: one after the other, frames apart, or the second
// one first.
TEST_F(ScrollPaneTest, APinchThatBeganOnAButtonNeverClicksIt)
{
    for (const bool firstLiftsFirst : {true, false})
    {
        SCOPED_TRACE(firstLiftsFirst);
        UIScrollPane* pane = TallPane();
        ASSERT_NE(pane, nullptr);
        pane->SetTouchZoom(true);
        Draw(pane);
        ScreenWithButton(pane);
        // Touch codes of their own for each case: the input object is shared.
        const u32 first = firstLiftsFirst ? 2u : 4u;
        const u32 second = first + 1;
        m_input.OnTapBegin(static_cast<i32>(first), 0.4f, 0.35f);
        m_input.OnTapBegin(static_cast<i32>(second), 0.7f, 0.7f);
        std::vector<u32> ids;
        for (const InputTap& tap : m_input.GetTaps())
        {
            if (tap.code == static_cast<i32>(first) || tap.code == static_cast<i32>(second))
                ids.push_back(tap.id);
        }
        ASSERT_EQ(ids.size(), 2u);
        for (const u32 id : ids)
            m_input.MarkTapRetrieved(id);

        m_screen->OnPointerDown(OnButton(), ids[0], static_cast<i32>(first));
        EXPECT_TRUE(pane->HasHeldPress());
        m_screen->OnPointerDown(At(0.7f, 0.7f), ids[1], static_cast<i32>(second));
        EXPECT_TRUE(pane->IsPinching());
        Frames(2);

        const u32 lastCode = firstLiftsFirst ? second : first;
        const u32 lastId = firstLiftsFirst ? ids[1] : ids[0];
        const Vector lastAt = firstLiftsFirst ? At(0.7f, 0.7f) : OnButton();
        if (firstLiftsFirst)
        {
            m_input.OnTapEnd(static_cast<i32>(first), 0.4f, 0.35f);
            m_screen->OnPointerUp(OnButton(), ids[0], static_cast<i32>(first));
        }
        else
        {
            m_input.OnTapEnd(static_cast<i32>(second), 0.7f, 0.7f);
            m_screen->OnPointerUp(At(0.7f, 0.7f), ids[1], static_cast<i32>(second));
        }
        EXPECT_FALSE(pane->IsPinching());
        // The pane is idle again before the last finger leaves.
        Frames(3);
        ASSERT_EQ(pane->GetMotionState(), UIScrollPane::kMotionIdle);
        m_input.OnTapEnd(static_cast<i32>(lastCode), lastAt.x, lastAt.y);
        m_screen->OnPointerUp(lastAt, lastId, static_cast<i32>(lastCode));

        // The button is neither pressed nor clicked; a finger lifted over it
        // may still be heard as a bare release.
        for (const u32 kind : {UIEVENT_MOUSEDOWN, UIEVENT_ONPRESS, UIEVENT_CLICK})
            EXPECT_EQ(std::count(ButtonEvents().begin(), ButtonEvents().end(), kind), 0) << kind;
        EXPECT_FALSE(m_button->IsPressedFlag());
        EXPECT_FALSE(pane->HasHeldPress());
        EXPECT_EQ(pane->GetTapCount(), 0);
        Draw(nullptr);
        m_events.kinds.clear();
    }
}

// ---- Focus ----

TEST_F(ScrollPaneTest, FocusBringsAnElementInsideToTheCentreAndRefusesOneOutside)
{
    UIScrollPane* pane = TallPane();
    ASSERT_NE(pane, nullptr);
    UIElement* holder = AddFiller(pane, 30, 300, 100, 100);
    UIElement* inner = AddFiller(holder, 5, 100, 10, 10);
    pane->UpdateTotalSize();

    // The inner element's origin lies at (35, 400): it comes to y 150.
    pane->FocusOnElement(inner);
    EXPECT_EQ(Motion(pane).scrollOffset, Vector(0, -250, 0, 0));
    EXPECT_EQ(RenderOf(holder).position, Vector(30, 50, 0, 1));
    EXPECT_FALSE(m_log.Contains(kFocusError));

    UIElement* outside = Keep(new UIElement);
    for (UIElement* element : {outside, static_cast<UIElement*>(pane)})
    {
        pane->FocusOnElement(element);
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(Motion(pane).scrollOffset, Vector(0, -250, 0, 0));
        EXPECT_EQ(RenderOf(holder).position, Vector(30, 50, 0, 1));
    }
    EXPECT_EQ(m_log.Count(kFocusError), 2);
    // Nothing at all is asked for a missing element.
    pane->FocusOnElement(nullptr);
    pane->ScrollToShowElement(nullptr);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(m_log.Count(kFocusError), 2);
}

TEST_F(ScrollPaneTest, ShowingAnElementScrollsItsNearEdgeIntoView)
{
    UIScrollPane* pane = TallPane();
    ASSERT_NE(pane, nullptr);
    UIElement* below = AddFiller(pane, 10, 500, 40, 60);
    UIElement* visible = AddFiller(pane, 10, 100, 40, 60);
    // Anchored at its centre: its rectangle starts 20 units above its
    // position.
    UIElement* anchored = AddFiller(pane, 10, 700, 40, 40);
    anchored->SetAnchor(20, 20);
    pane->UpdateTotalSize();

    pane->ScrollToShowElement(visible);
    EXPECT_EQ(Motion(pane).scrollOffset.y, 0.0f);
    // Its bottom (560) meets the pane's bottom (300).
    pane->ScrollToShowElement(below);
    EXPECT_EQ(Motion(pane).scrollOffset.y, -260.0f);
    // Now above the pane: its top meets the pane's top.
    pane->ScrollToShowElement(visible);
    EXPECT_EQ(Motion(pane).scrollOffset.y, -100.0f);
    // The anchored one's rectangle runs from 680 to 720 in the content.
    pane->ScrollToShowElement(anchored);
    EXPECT_EQ(Motion(pane).scrollOffset.y, -420.0f);
    EXPECT_FALSE(m_log.Contains(kFocusError));
}

// ---- Threads ----

// The render thread drags, throws and stops the content while the main
// thread goes on tapping, dragging and reading the motion state the render
// thread publishes; nothing waits for the render thread until the end.
TEST_F(ScrollPaneTest, TheMainThreadTapsWhileTheRenderThreadMovesTheContent)
{
    UIScrollPane* pane = TallPane();
    ASSERT_NE(pane, nullptr);
    ScreenWithButton(pane);
    double now = 100.0;
    std::set<i32> seen;
    int plainTaps = 0;
    const auto frame = [&]
    {
        now += kFrame;
        uiwidget::PostRenderClock(now, kFrame);
        PostRender(pane);
        RenderTaskStream::FlushTasks(false);
        seen.insert(pane->GetMotionState());
    };
    for (u32 gesture = 0; gesture < 60; ++gesture)
    {
        const u32 tap = 100 + gesture;
        // Every third gesture is a plain tap, the others drag up or down.
        const bool plain = gesture % 3 == 0;
        plainTaps += plain ? 1 : 0;
        const float step = gesture % 2 == 0 ? -0.01f : 0.01f;
        float y = 0.35f;
        m_screen->OnPointerDown(At(0.4f, y), tap, kMouseKey);
        frame();
        for (int move = 0; move < (plain ? 0 : 6); ++move)
        {
            y += step;
            m_screen->OnPointerMove(At(0.4f, y), tap, kMouseKey);
            frame();
        }
        m_screen->OnPointerUp(At(0.4f, y), tap, kMouseKey);
        for (int i = 0; i < 3; ++i)
            frame();
    }
    RenderTaskStream::FlushTasks(true);

    for (const i32 state : seen)
        EXPECT_TRUE(state >= UIScrollPane::kMotionIdle && state <= UIScrollPane::kMotionStopping) << state;
    // Once the render thread is quiet, the copy is its state.
    EXPECT_EQ(pane->GetMotionState(), Motion(pane).motionState);
    int clicks = 0;
    for (const u32 kind : ButtonEvents())
        clicks += kind == UIEVENT_CLICK ? 1 : 0;
    EXPECT_LE(clicks, plainTaps) << "a drag never clicks";
    EXPECT_FALSE(m_button->IsPressedFlag());
    EXPECT_FALSE(pane->HasHeldPress());
    EXPECT_EQ(pane->GetTrackedTap(0), 0u);
}

// ---- Construction ----

TEST_F(ScrollPaneTest, APaneMadeWithoutARecipeScrollsOnNoAxisUntilGivenOne)
{
    auto* pane = Keep(new UIScrollPane);
    pane->SetSize(100, 100);
    UIElement* child = AddFiller(pane, 0, 0, 100, 400);
    pane->UpdateTotalSize();
    EXPECT_EQ(pane->GetScrollMask(), Vector(0, 0, 0, 0));
    pane->ScrollBy(Vector(0, -50, 0, 0));
    EXPECT_EQ(RenderOf(child).position, Vector(0, 0, 0, 1));

    pane->SetScrollDirection(UIScrollPane::kScrollVertical);
    pane->ScrollBy(Vector(0, -50, 0, 0));
    EXPECT_EQ(RenderOf(child).position, Vector(0, -50, 0, 1));
    // The default border: 25 units around the content.
    EXPECT_EQ(Motion(pane).contentMin, Vector(-25, -75, 0, 1));
}

TEST_F(ScrollPaneTest, TheSampleRecipeSetsUpThePane)
{
    UIScrollPane* pane = SamplePane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetScrollMask(), Vector(0, 1, 0, 1));
    EXPECT_FALSE(pane->HasTouchZoom());
    EXPECT_EQ(pane->GetPointerScale(), Vector(1920, 1080, 0, 1));
    const UIScrollPaneMotion motion = Motion(pane);
    EXPECT_EQ(motion.scrollBorder, 20.0f);
    EXPECT_EQ(motion.motionState, UIScrollPane::kMotionIdle);
    // Measured when it was made: the column's bounds and the border.
    EXPECT_EQ(motion.contentMin.x, -20.0f);
    EXPECT_EQ(motion.contentMin.y, -20.0f);
    EXPECT_NE(pane->GetFlags() & UIFLAG_DRAWPENDINGUIELEMENTSBEFORE, 0u);
}
} // namespace scrollpanetest
