/*
 * Checks how a stack of UI screens hands out input, gamepad focus, hover and drawing, using test
 * screens and elements that count what reaches them. Place puts an element on a screen and sends
 * its hit area through the render-side gathering, so that focus and hover have something to find.
 * A fake input supplies the cursor and activate states; a test then drives the stack call by call
 * and reads the counters. The last appended screen is on top, and many cases turn on where a walk
 * down from there stops.
 */
#include "ui/UIScreenStack.h"
#include "UIRenderSideHelpers.h"
#include "input/InputManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Takes nothing unless takeInput is set, yet counts every call, so a test can tell a screen that
// was asked from one that took the input.
class TestScreen : public UIScreen
{
public:
    explicit TestScreen(u32) { SetProcessesInput(true); }

    bool OnChar(u32) override
    {
        ++keys;
        return takeInput;
    }
    bool OnPointerDown(const Vector&, u32, i32) override
    {
        ++taps;
        return takeInput;
    }
    void SimulateClick(UIElement* element) override { clicked.push_back(element); }
    void OnProjectionComputed(float, float, const Matrix&, const Matrix&, const Matrix&, float,
                              float) override
    {
        ++draws;
    }

    // The areas Place gave the screen, drawn in this order.
    std::vector<UIHitArea> areas;
    bool takeInput = false;
    int keys = 0;
    int taps = 0;
    int draws = 0;
    std::vector<UIElement*> clicked;
};

class TestElement : public UIElement
{
public:
    explicit TestElement(u32) {}
    // Adds the result of each comparison to its counter, then passes the event on so the base
    // class handling still runs.
    bool HandleEvent(UIEventData& event) override
    {
        overBegins += event.kind == UIEVENT_MOUSEOVERBEGIN;
        overEnds += event.kind == UIEVENT_MOUSEOVEREND;
        return UIElement::HandleEvent(event);
    }
    int overBegins = 0;
    int overEnds = 0;
};

class FakeStackInput : public UIScreenStackInput
{
public:
    bool IsHardwareCursorEnabled() const override { return cursorEnabled; }
    // True until the first ConsumeActivate, then false for good even while aPressed stays set; a
    // second press needs consumed put back to 0.
    bool IsActivatePressedForTheFirstTime() const override { return aPressed && consumed == 0; }
    void ConsumeActivate() override { ++consumed; }
    bool cursorEnabled = true;
    bool aPressed = false;
    int consumed = 0;
};

// An element of `screen` with a hit area around the screen point (x, y).
// The render thread draws every area placed so far as one frame's set, and
// the screen takes it over as its frame update does.
std::unique_ptr<TestElement> Place(TestScreen& screen, u32 id, float x, float y, bool focusable = true)
{
    auto element = std::make_unique<TestElement>(id);
    screen.AddChild(element.get());
    // The flag has to be raised before GetFlags is copied into the area below. Later changes to
    // the element do not reach the stored copy.
    if (focusable)
        element->RaiseFlag(UIFLAG_FOCUSABLEWITHGAMEPAD);
    // Screen points run from 0 to 1 with y down, the corners from -1 to 1 with y up. The point
    // (0.2, 0.5) becomes (-0.6, 0), and the 0.05 margin there is 0.025 of the screen on each side.
    const float hx = 2.0f * x - 1.0f;
    const float hy = 1.0f - 2.0f * y;
    UIHitArea area;
    area.corners[0] = Vector(hx - 0.05f, hy + 0.05f, 0.0f, 1.0f);
    area.corners[1] = Vector(hx + 0.05f, hy + 0.05f, 0.0f, 1.0f);
    area.corners[2] = Vector(hx + 0.05f, hy - 0.05f, 0.0f, 1.0f);
    area.corners[3] = Vector(hx - 0.05f, hy - 0.05f, 0.0f, 1.0f);
    // The constructor drops the number passed to Place, so the area must carry the id the element
    // really has, or a hit could not be traced back to it.
    area.elementId = static_cast<i32>(element->GetId());
    area.flags = element->GetFlags();
    screen.areas.push_back(area);
    uitest::RunOnRenderThread(
        [&screen]
        {
            // The whole list is sent again because one gathering makes a complete set: with the
            // new area alone, the elements placed earlier would drop out.
            screen._BeginHitAreaGathering();
            for (const UIHitArea& drawn : screen.areas)
                screen._AddHitArea(drawn.corners, drawn.elementId, drawn.flags);
            screen._EndHitAreaGathering();
        });
    // The point lies outside every area placed here, so taking over the set does not leave an
    // element pointed at.
    screen.UpdatePointedElement(Vector(-1.0f, -1.0f, 0.0f, 1.0f));
    return element;
}

// Angles run counter-clockwise from stick right: 0 gives (1, 0) and 90 gives (0, 1), which is
// stick up. The length is the deflection.
Vector Stick(float degrees, float length = 1.0f)
{
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    return Vector(static_cast<float>(std::cos(radians) * length),
                  static_cast<float>(std::sin(radians) * length), 0.0f, 0.0f);
}

TEST(UIScreenStackTest, StickSectorBoundaries)
{
    struct Case
    {
        float degrees;
        float length;
        i32 sector;
    };
    // Sectors are 45 degrees wide and centred on the multiples of 45, so sector 0 reaches from
    // 337.5 up to but not including 22.5. A boundary angle belongs to the next sector, negative
    // angles wrap (-90 is 270, sector 6), and a deflection of 0.44 is still rest, giving -1.
    const Case cases[] = {
        {0.0f, 0.44f, -1}, {0.0f, 0.46f, 0},  {22.4f, 1.0f, 0},  {22.5f, 1.0f, 1},  {90.0f, 1.0f, 2},
        {135.0f, 1.0f, 3}, {180.0f, 1.0f, 4}, {270.0f, 1.0f, 6}, {337.4f, 1.0f, 7}, {337.5f, 1.0f, 0},
        {-90.0f, 1.0f, 6}, {67.6f, 1.0f, 2},  {67.4f, 1.0f, 1},
    };
    for (const Case& c : cases)
    {
        const Vector stick = Stick(c.degrees, c.length);
        EXPECT_EQ(UIScreenStack::StickSector(stick.x, stick.y), c.sector) << c.degrees << " at " << c.length;
    }
}

// Three elements in a row across the middle of the screen and one above the centre. From the
// middle one, right and up each have a single neighbour straight ahead.
class UIScreenStackFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        stack.SetInput(&input);
        stack.AppendScreen(&screen);
        left = Place(screen, 1, 0.2f, 0.5f);
        middle = Place(screen, 2, 0.5f, 0.5f);
        right = Place(screen, 3, 0.8f, 0.5f);
        up = Place(screen, 4, 0.5f, 0.2f);
    }
    void Frame(const Vector& stick) { stack.UpdateGamepadFocus(stick); }

    // Members are destroyed from the bottom up: the elements go first, then the stack, and last
    // the screen and input that the stack was given.
    FakeStackInput input;
    TestScreen screen{100};
    UIScreenStack stack;
    std::unique_ptr<TestElement> left;
    std::unique_ptr<TestElement> middle;
    std::unique_ptr<TestElement> right;
    std::unique_ptr<TestElement> up;
};

TEST_F(UIScreenStackFocusTest, OneMovePerDeflection)
{
    Frame(Vector(0.44f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(stack.GetFocusedElement(), nullptr);
    Frame(Vector(0.46f, 0.0f, 0.0f, 0.0f)); // no focus yet: the element nearest the centre
    EXPECT_EQ(stack.GetFocusedElement(), middle.get());
    EXPECT_TRUE(middle->IsHighlighted());
    Frame(Vector(1.0f, 0.0f, 0.0f, 0.0f)); // held: nothing more
    EXPECT_EQ(stack.GetFocusedElement(), middle.get());
    // Passing through rest releases the latch; without this frame the next deflection would be
    // ignored as a held stick.
    Frame(Vector(0.0f, 0.0f, 0.0f, 0.0f));
    Frame(Vector(0.9f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(stack.GetFocusedElement(), right.get());
    EXPECT_FALSE(middle->IsHighlighted());
    EXPECT_TRUE(right->IsHighlighted());
    Frame(Vector(-0.9f, 0.0f, 0.0f, 0.0f)); // turned without rest: still latched
    EXPECT_EQ(stack.GetFocusedElement(), right.get());
    Frame(Vector(0.0f, 0.0f, 0.0f, 0.0f));
    Frame(Vector(-0.9f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(stack.GetFocusedElement(), middle.get());
    Frame(Vector(0.0f, 0.0f, 0.0f, 0.0f));
    Frame(Vector(0.0f, 0.9f, 0.0f, 0.0f)); // stick up is screen up
    EXPECT_EQ(stack.GetFocusedElement(), up.get());
}

TEST_F(UIScreenStackFocusTest, SearchSkipsExcludedDisabledAndUnfocusableElements)
{
    stack.SetFocusedElement(left.get());
    // With middle out of the search, the next element along the same direction is right, so the
    // focus has to jump over it.
    middle->SetEnable(false);
    Frame(Stick(0.0f));
    EXPECT_EQ(stack.GetFocusedElement(), right.get());

    // From the right element: middle is disabled and left excluded, and the
    // up element lies 65 degrees off a stick at 200 degrees (outside the 60
    // degree cone) but only 45 degrees off a stick pointing left.
    right->GetNavigationExclusions().Add(SafePointer<UIElement>(left.get()));
    Frame(Vector(0.0f, 0.0f, 0.0f, 0.0f));
    // Without the exclusion, left would win here, as it lies only 20 degrees off the stick. An
    // unsuccessful search keeps the old focus. 200 and 180 degrees fall in the same 45 degree
    // sector but end differently, so the cone is measured from the exact stick angle.
    Frame(Stick(200.0f));
    EXPECT_EQ(stack.GetFocusedElement(), right.get());
    Frame(Vector(0.0f, 0.0f, 0.0f, 0.0f));
    // Stick down: the row lies 90 degrees off and the up element 135, so nothing is inside the
    // cone.
    Frame(Stick(270.0f));
    EXPECT_EQ(stack.GetFocusedElement(), right.get());
    Frame(Vector(0.0f, 0.0f, 0.0f, 0.0f));
    Frame(Stick(180.0f));
    EXPECT_EQ(stack.GetFocusedElement(), up.get());

    // Elements without the gamepad flag are never candidates.
    auto plain = Place(screen, 5, 0.5f, 0.05f, false);
    Frame(Vector(0.0f, 0.0f, 0.0f, 0.0f));
    // The plain element is straight above the focused one and would be the obvious target if its
    // missing flag were not checked.
    Frame(Stick(90.0f));
    EXPECT_EQ(stack.GetFocusedElement(), up.get());
}

TEST_F(UIScreenStackFocusTest, TriStateElementsAreSelectedUnlessTheirStateAsksForHighlight)
{
    middle->SetTriState(true);
    // Focus is shown in one of two ways: a tri-state element becomes selected, others highlighted.
    // The state flag set on the right element below brings it back to the highlight.
    stack.SetFocusedElement(middle.get());
    EXPECT_TRUE(middle->IsSelected());
    EXPECT_FALSE(middle->IsHighlighted());
    right->SetTriState(true);
    right->SetStateFlags(UISTATE_FOCUS_HIGHLIGHT);
    stack.SetFocusedElement(right.get());
    // Moving the focus must also undo the selected look of the element it leaves, not just a
    // highlight.
    EXPECT_FALSE(middle->IsSelected());
    EXPECT_TRUE(right->IsHighlighted());
    right.reset(); // a destroyed element leaves the focus empty
    EXPECT_EQ(stack.GetFocusedElement(), nullptr);
}

TEST_F(UIScreenStackFocusTest, APressClicksTheFocusedElementOnce)
{
    middle->SetClickableWithGamepad(true);
    stack.SetFocusedElement(middle.get());
    input.aPressed = true;
    // The stick is at rest, so the frame can only act on the press. The click goes to the screen
    // that holds the element, and the press is consumed.
    Frame(Vector(0.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_EQ(screen.clicked.size(), 1u);
    EXPECT_EQ(screen.clicked[0], middle.get());
    EXPECT_EQ(input.consumed, 1);
}

TEST_F(UIScreenStackFocusTest, FocusLockLeavesTheAPressToOthers)
{
    middle->SetClickableWithGamepad(true);
    stack.SetFocusedElement(middle.get());
    stack.SetFocusLock(true);
    input.aPressed = true;
    // Stick right would normally move the focus from middle to right, and the press would click
    // middle. The lock stops both, and the unconsumed press remains available to other readers.
    Frame(Stick(0.0f));
    EXPECT_EQ(input.consumed, 0);
    EXPECT_TRUE(screen.clicked.empty());
    EXPECT_EQ(stack.GetFocusedElement(), middle.get());
}

TEST_F(UIScreenStackFocusTest, APressUnderABarrierIsConsumedButClicksNothing)
{
    TestScreen barrier(200);
    barrier.SetBlocksLowerScreens(true);
    stack.AppendScreen(&barrier);
    middle->SetClickableWithGamepad(true);
    stack.SetFocusedElement(middle.get());
    input.aPressed = true;
    Frame(Vector(0.0f, 0.0f, 0.0f, 0.0f));
    // The barrier covers the focused element's screen. Consuming the press keeps it from being
    // used elsewhere, although neither screen sees a click.
    EXPECT_EQ(input.consumed, 1);
    EXPECT_TRUE(screen.clicked.empty());
    EXPECT_TRUE(barrier.clicked.empty());
}

TEST(UIScreenStackTest, ScreensThatDoNotProcessInputNeitherTakeNorStopIt)
{
    UIScreenStack stack;
    TestScreen bottom(1);
    TestScreen top(2);
    bottom.takeInput = true;
    top.SetProcessesInput(false);
    // A visible screen with this flag stops hover, as HoverStopsAtABarrier shows, but here it does
    // not process input and so cannot hold back keys or taps.
    top.SetBlocksSceneRendering(true);
    stack.AppendScreen(&bottom);
    stack.AppendScreen(&top);
    EXPECT_TRUE(stack.OnKey('a'));
    EXPECT_TRUE(stack.OnTapBegin(1, 5, 0.5f, 0.5f));
    EXPECT_EQ(top.keys + top.taps, 0);
    EXPECT_EQ(bottom.keys, 1);
    EXPECT_EQ(bottom.taps, 1);

    // Hidden screens are skipped too; an empty stack takes nothing.
    bottom.SetVisible(false, true, true);
    EXPECT_FALSE(stack.OnKey('a'));
    // False empties the stack without releasing the screens. It is required here, since both are
    // local variables and not heap objects.
    stack.Clear(false);
    EXPECT_FALSE(stack.OnTapBegin(1, 5, 0.5f, 0.5f));
}

// The tap path of the game object: offered to the stack first.
class StackTapHandler : public InputTapHandler
{
public:
    // Keeps a reference only, so the stack must outlive the handler.
    explicit StackTapHandler(UIScreenStack& stack) : m_stack(stack) {}
    bool OnTapBegin(u32 id, i32 code, float x, float y) override
    {
        return m_stack.OnTapBegin(id, code, x, y);
    }
    bool OnTapEnd(u32 id, i32 code, float x, float y) override { return m_stack.OnTapEnd(id, code, x, y); }
    bool OnTapMove(u32 id, i32 code, float x, float y) override { return m_stack.OnTapMove(id, code, x, y); }

private:
    UIScreenStack& m_stack;
};

TEST(UIScreenStackTest, ABarrierSwallowsTapsItDoesNotTake)
{
    UIScreenStack stack;
    TestScreen bottom(1);
    TestScreen barrier(2);
    bottom.takeInput = true;
    barrier.SetBlocksLowerScreens(true);
    stack.AppendScreen(&bottom);
    stack.AppendScreen(&barrier);
    // Nothing took the character, so the answer is false, but the walk still ended at the barrier:
    // bottom would have taken it.
    EXPECT_FALSE(stack.OnKey('x')); // characters stop at the barrier untaken
    EXPECT_EQ(bottom.keys, 0);

    StackTapHandler handler(stack);
    InputManager input;
    input.InitDirectInput();
    input.SetTapHandler(&handler);
    // Goes through the input manager, which asks the handler first and queues an event only for a
    // tap that the stack leaves to it.
    input.OnTapBegin(9, 0.5f, 0.5f);
    EXPECT_EQ(bottom.taps, 0);
    EXPECT_EQ(barrier.taps, 1);
    // No event was queued although the barrier's own handler declined the tap, so the stack must
    // have answered that it was taken. This differs from the character above, which was reported
    // untaken.
    EXPECT_TRUE(input.GetEvents().IsEmpty());
    // The swallowed tap is still tracked. Its id is read from the tap list and not assumed to be
    // the 9 passed in.
    EXPECT_TRUE(input.IsTapActive(input.GetTaps()[0].id));
}

TEST(UIScreenStackTest, HoverFollowsTheCursorOnlyWithTheHardwareCursor)
{
    FakeStackInput input;
    UIScreenStack stack;
    stack.SetInput(&input);
    TestScreen screen(1);
    stack.AppendScreen(&screen);
    auto button = Place(screen, 7, 0.25f, 0.25f);
    const Vector over(0.25f, 0.25f, 0.0f, 0.0f);

    stack.UpdateHover(over);
    EXPECT_EQ(stack.GetHoveredElement(), button.get());
    EXPECT_EQ(button->overBegins, 1);
    // A second update over the same element must not begin the hover again.
    stack.UpdateHover(over);
    EXPECT_EQ(button->overBegins, 1);

    input.cursorEnabled = false;
    // Losing the hardware cursor ends the hover even though the point has not moved; the second
    // call shows that the end is sent once.
    stack.UpdateHover(over);
    stack.UpdateHover(over);
    EXPECT_EQ(stack.GetHoveredElement(), nullptr);
    EXPECT_EQ(button->overEnds, 1);
}

TEST(UIScreenStackTest, HoverStopsAtABarrier)
{
    FakeStackInput input;
    UIScreenStack stack;
    stack.SetInput(&input);
    TestScreen bottom(1);
    TestScreen barrier(2);
    // The barrier has no hit areas of its own, so only its flag can keep the hover from falling
    // through to the button.
    barrier.SetBlocksSceneRendering(true);
    auto button = Place(bottom, 7, 0.25f, 0.25f);
    stack.AppendScreen(&bottom);
    stack.AppendScreen(&barrier);
    stack.UpdateHover(Vector(0.25f, 0.25f, 0.0f, 0.0f));
    EXPECT_EQ(stack.GetHoveredElement(), nullptr);
}

TEST(UIScreenStackTest, ScreenQueriesAndDrawingFromTheTopBlockingScreen)
{
    UIScreenStack stack;
    TestScreen bottom(1);
    TestScreen cover(2);
    TestScreen top(3);
    cover.SetBlocksSceneRendering(true);
    top.SetPausesGameplay(true);
    stack.AppendScreen(&bottom);
    stack.AppendScreen(&cover);
    stack.AppendScreen(&top);
    EXPECT_TRUE(stack.IsGameplayPausedByScreen());
    EXPECT_TRUE(stack.IsSceneHiddenByScreen());
    EXPECT_TRUE(stack.IsBlockingScreenVisible());
    // Drawing starts at the topmost screen that blocks the scene and goes up from there: cover and
    // top are drawn, bottom is left out.
    stack.Render(800, 600, Time(), Time(), Vector(0.5f, 0.5f, 0.0f, 0.0f));
    EXPECT_EQ(bottom.draws, 0);
    EXPECT_EQ(cover.draws, 1);
    EXPECT_EQ(top.draws, 1);

    cover.SetVisible(false, true, true);
    EXPECT_FALSE(stack.IsSceneHiddenByScreen());
    // The two queries part here: a hidden screen can keep the scene hidden through this second
    // flag, but it does not count as a visible blocking screen.
    cover.SetBlocksSceneRenderingWhileHidden(true);
    EXPECT_TRUE(stack.IsSceneHiddenByScreen());
    EXPECT_FALSE(stack.IsBlockingScreenVisible());
}

TEST(UIScreenStackTest, DeadScreensAreDroppedAndReleaseFreesTheLiving)
{
    UIScreenStack stack;
    auto gone = std::make_unique<TestScreen>(1);
    TestScreen* kept = new TestScreen(2);
    stack.AppendScreen(gone.get());
    stack.AppendScreen(nullptr);
    stack.AppendScreen(kept);
    // Three appends give two entries, as the null one is not stored.
    EXPECT_EQ(stack.GetScreenCount(), 2);
    gone.reset();
    // The destroyed screen's entry is dropped and the one behind it moves down to index 0.
    stack.RemoveDeadScreens();
    ASSERT_EQ(stack.GetScreenCount(), 1);
    EXPECT_EQ(stack.GetScreen(0), kept);
    SafePointer<UIScreen> watch(kept);
    // True releases the screens that are still alive, so kept must be a heap object and must not
    // be deleted again here.
    stack.Clear(true);
    EXPECT_EQ(stack.GetScreenCount(), 0);
    EXPECT_TRUE(watch.IsNull());
}
// A screen whose handler does what a script behind it may do: switch the
// active screen, or close itself, and answer that it did not take the input.
class SwitchingScreen : public TestScreen
{
public:
    SwitchingScreen(u32 id, UIScreenStack& stack, UIScreen* replacement)
        : TestScreen(id), m_stack(stack), m_replacement(replacement)
    {
    }
    bool OnChar(u32 character) override { return Act(TestScreen::OnChar(character)); }
    bool OnPointerDown(const Vector& point, u32 id, i32 code) override
    {
        return Act(TestScreen::OnPointerDown(point, id, code));
    }

private:
    // Runs after the base handler has counted the call. With a replacement, Clear(false) leaves
    // this object alive, so its members may still be read for the append.
    bool Act(bool taken)
    {
        if (m_replacement)
        {
            m_stack.Clear(false);
            m_stack.AppendScreen(m_replacement);
        }
        else
        {
            Release();
        }
        // Release may have destroyed this object, so only the parameter is used from here on, no
        // member.
        return taken;
    }
    UIScreenStack& m_stack;
    UIScreen* m_replacement;
};

TEST(UIScreenStackTest, AHandlerThatChangesTheStackEndsTheWalk)
{
    // Runs once for characters and once for taps, as both walks must notice the change.
    for (const bool key : {true, false})
    {
        UIScreenStack stack;
        TestScreen replacement(3);
        TestScreen bottom(1);
        SwitchingScreen top(2, stack, &replacement);
        stack.AppendScreen(&bottom);
        stack.AppendScreen(&top);
        // The handler itself returns false because takeInput is not set. The true comes from the
        // stack, which treats input whose handler changed it as taken.
        EXPECT_TRUE(key ? stack.OnKey('a') : stack.OnTapBegin(1, 5, 0.5f, 0.5f));
        // The new screen was not there when the input came.
        EXPECT_EQ(replacement.keys + replacement.taps, 0);
        EXPECT_EQ(bottom.keys + bottom.taps, 0);
        ASSERT_EQ(stack.GetScreenCount(), 1);
        EXPECT_EQ(stack.GetScreen(0), &replacement);
    }

    // A screen that closes itself is not asked about afterwards.
    UIScreenStack stack;
    TestScreen bottom(1);
    // On the heap because its handler calls Release, which a local object could not survive; the
    // safe pointer shows when it is gone.
    SafePointer<UIScreen> closing(new SwitchingScreen(2, stack, nullptr));
    closing.Get()->SetBlocksLowerScreens(true);
    stack.AppendScreen(&bottom);
    stack.AppendScreen(closing.Get());
    // An untaken character at a living barrier gives false, so true shows that the closing was
    // noticed before the barrier flag was read from the dead screen.
    EXPECT_TRUE(stack.OnKey('a'));
    EXPECT_TRUE(closing.IsNull());
    EXPECT_EQ(bottom.keys, 0);
}
} // namespace
