// UI actions on the render side: queueing and refusal, stepping on the frame
// clocks (serial, parallel, do-not-wait, repeat), the easings, the hiding
// actions, and the content actions on elements that offer what they need.
// Each step runs on the render thread with clocks the test sets.
#include "UIRenderSideHelpers.h"
#include "core/math/Matrix.h"
#include "core/math/Quaternion.h"
#include "rendercore/RenderTaskStream.h"
#include "support/LogCapture.h"
#include "ui/UIElement.h"
#include "ui/actions/UIActionClocks.h"
#include "ui/actions/UIActionContent.h"
#include "ui/actions/UIActionKinds.h"
#include "ui/actions/UIActionTargets.h"

#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
using uitest::RunOnRenderThread;

// Counts its updates and its destruction.
class ProbeAction : public UIAction
{
public:
    ProbeAction(float seconds, u32 flags, u32 channel, int* destroyed = nullptr)
        : UIAction(seconds, flags, channel), m_destroyed(destroyed)
    {
    }
    ~ProbeAction() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }
    void Start() override { ++starts; }
    void Update(float progress) override
    {
        ++updates;
        lastProgress = progress;
    }
    int starts = 0;
    int updates = 0;
    float lastProgress = -1.0f;

private:
    // The counter belongs to the test and must outlive the action, because the destructor writes
    // through it. Null means the destruction isn't counted.
    int* m_destroyed;
};

// Destroys what is still queued on an element before it goes: declared right
// after the element, it goes first.
class ActionsClearedAtExit
{
public:
    explicit ActionsClearedAtExit(UIElement& element) : m_element(element) {}
    ~ActionsClearedAtExit()
    {
        // Channel -1 stands for all channels. The removal runs on the render thread, where the
        // action lists are stepped and changed, and the element must still be alive while it runs.
        RunOnRenderThread([this] { m_element._RemoveRenderActions(-1); });
    }

private:
    UIElement& m_element;
};

// Each test gets a fresh element and log. The misread counter is compared with its value at
// construction, so misreads from earlier tests don't count against this one.
class UIActionTest : public ::testing::Test
{
protected:
    UIActionTest() : m_misreadAtStart(RenderTaskStream::GetMisreadTaskCount()) {}
    ~UIActionTest() override
    {
        // The destructor body runs before the members are destroyed, so the element is still whole
        // while its leftover actions are removed. A test may therefore end with actions queued on
        // `element`; elements it declares itself need ActionsClearedAtExit for that.
        RunOnRenderThread([this] { element._RemoveRenderActions(-1); });
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), m_misreadAtStart);
    }

    // One frame at `seconds` on all three clocks: the element's actions are
    // stepped once on the render thread, after everything posted before.
    void StepAt(double seconds, UIElement& target) { StepAt(seconds, seconds, seconds, {&target}); }
    // Times are absolute, not deltas: an action starts at the first step that reaches it and
    // measures its progress from that time. Steps at 0 and then 0.5 therefore bring a one-second
    // action to progress 0.5. The clocks are set in the same task as the updates, so all targets
    // see one frame time.
    void StepAt(double game, double gameplay, double hardware, std::initializer_list<UIElement*> targets)
    {
        RunOnRenderThread(
            [&]
            {
                UIActionClocks::_SetFrameClocks(Time::FromSeconds(game), Time::FromSeconds(gameplay),
                                                Time::FromSeconds(hardware));
                for (UIElement* each : targets)
                    each->_UpdateActions();
            });
    }
    // Writes the flag straight into the render state, so a test gets a hidden element without
    // queueing any action on it.
    void HideOnRenderSide(UIElement& target)
    {
        RunOnRenderThread([&] { target.RenderState().flags |= UIFLAG_HIDDEN; });
    }
    const UIElementRenderState& Render() const { return element.RenderState(); }
    // The pointer is good until the action finishes or is removed. Read it after StepAt or
    // FlushTasks; before that, posted additions and removals may not have run yet.
    UIAction* Head(u32 channel) const { return element.RenderState().actionHeads[channel]; }

    const u64 m_misreadAtStart;
    LogCapture log;
    UIElement element;
};

TEST_F(UIActionTest, ActionsOnOneChannelRunOneAfterTheOther)
{
    element.Move(1, Vector(10, 0, 0, 1));
    element.Move(1, Vector(10, 20, 0, 1));
    StepAt(0, element);
    StepAt(0.5, element);
    // All four components are interpolated, w included: from (0, 0, 0, 0) towards (10, 0, 0, 1),
    // progress 0.5 gives x 5 and w 0.5.
    EXPECT_EQ(Render().position, Vector(5, 0, 0, 0.5f));
    // The first finishes and the second starts in the same frame, from the
    // value the first reached.
    StepAt(1, element);
    EXPECT_EQ(Render().position, Vector(10, 0, 0, 1));
    ASSERT_NE(Head(0), nullptr);
    EXPECT_EQ(Head(0)->GetState(), UIAction::kStateRunning);
    EXPECT_EQ(Head(0)->GetNext(), nullptr);
    // The second move began at time 1, so this is its halfway point: y goes from 0 to 20 and
    // stands at 10, while x already has its target value.
    StepAt(1.5, element);
    EXPECT_EQ(Render().position, Vector(10, 10, 0, 1));
    StepAt(2, element);
    EXPECT_EQ(Render().position, Vector(10, 20, 0, 1));
    EXPECT_EQ(Head(0), nullptr);
}

TEST_F(UIActionTest, ChannelsRunSideBySide)
{
    element.Move(1, Vector(10, 0, 0, 1), 0, 0);
    element.ChangeLinearColor(2, Vector(0, 0, 0, 1), 0, 1);
    element.Scale(1, 3, 0, 3);
    StepAt(0, element);
    StepAt(0.5, element);
    EXPECT_EQ(Render().position, Vector(5, 0, 0, 0.5f));
    // The colour change lasts two seconds, so it is a quarter done here: 1 falls to 0.75 while the
    // one-second move and scale are at their half. This is also why channel 1 alone is still busy
    // at time 1.
    EXPECT_EQ(Render().color, Vector(0.75f, 0.75f, 0.75f, 1));
    EXPECT_EQ(Render().scale, Vector(2, 2, 2, 0.5f));
    StepAt(1, element);
    EXPECT_EQ(Head(0), nullptr);
    EXPECT_EQ(Head(3), nullptr);
    ASSERT_NE(Head(1), nullptr);
    StepAt(2, element);
    EXPECT_EQ(Render().color, Vector(0, 0, 0, 1));
    EXPECT_EQ(Head(1), nullptr);
}

TEST_F(UIActionTest, ADoNotWaitActionLetsTheNextRunWithIt)
{
    // The flag lets the colour change start along with the move. The colour change doesn't carry
    // it, so the probe behind has to wait until both have finished, and it then starts in that
    // same step.
    element.Move(1, Vector(10, 0, 0, 1), UIACTIONFLAG_DONOTWAIT);
    element.ChangeLinearColor(1, Vector(0, 0, 0, 0));
    auto* behind = new ProbeAction(1, 0, 0);
    element.AddAction(behind);
    StepAt(0, element);
    StepAt(0.5, element);
    EXPECT_EQ(Render().position.x, 5);
    EXPECT_EQ(Render().color, Vector(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(behind->GetState(), UIAction::kStateWaiting);
    StepAt(1, element);
    EXPECT_EQ(Render().position.x, 10);
    EXPECT_EQ(behind->GetState(), UIAction::kStateRunning);
    EXPECT_EQ(Head(0), behind);
}

TEST_F(UIActionTest, ARepeatingActionRestartsFromTheValueItFindsAtEachStart)
{
    element.Rotate(1, 90, UIACTIONFLAG_REPEAT);
    StepAt(0, element);
    StepAt(0.5, element);
    EXPECT_EQ(Render().rotation.z, 45);
    StepAt(1, element);
    EXPECT_EQ(Render().rotation.z, 90);
    ASSERT_NE(Head(0), nullptr);
    // A finished repeating action goes back to waiting and stays in its channel. It starts again
    // at the next step, here 1.25, which becomes its new start time.
    EXPECT_EQ(Head(0)->GetState(), UIAction::kStateWaiting);
    element.SetRotation(30);
    StepAt(1.25, element);
    StepAt(1.75, element);
    // Halfway from the 30 found at the restart to the target: 30 + (90 - 30) * 0.5 = 60. The
    // target is an absolute angle, not an amount added on each round.
    EXPECT_EQ(Render().rotation.z, 60);
    StepAt(2.25, element);
    EXPECT_EQ(Render().rotation.z, 90);
    EXPECT_EQ(Head(0)->GetState(), UIAction::kStateWaiting);
}

TEST_F(UIActionTest, RepeatingActionsThatFinishAtOnceAreSteppedOncePerFrame)
{
    // With no duration, these finish in the step that starts them. If a channel restarted them
    // within the same step, that step would never end, so each may run once per frame. The first
    // must still let the second have its turn.
    auto* first = new ProbeAction(0, UIACTIONFLAG_REPEAT, 2);
    auto* second = new ProbeAction(0, UIACTIONFLAG_REPEAT, 2);
    element.AddAction(first);
    element.AddAction(second);
    StepAt(0, element);
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(second->updates, 1);
    StepAt(0.1, element);
    EXPECT_EQ(first->updates, 2);
    EXPECT_EQ(second->updates, 2);
}

// The expected curve, computed in double precision apart from UIAction::Ease. At p = 0.5 the half
// sine gives 0.7071, its inverse 0.2929, the full sine 0.5 and the slow half sine 0.8409. Values
// without a case here are expected to be linear.
double Reference(u32 easing, double p)
{
    const double pi = 3.14159265358979323846;
    switch (easing)
    {
    case UIACTIONFLAG_HALFSINE:
        return std::sin(p * pi / 2);
    case UIACTIONFLAG_INVHALFSINE:
        return 1 - std::sin((1 - p) * pi / 2);
    case UIACTIONFLAG_SINE:
        return (std::sin((p - 0.5) * pi) + 1) * 0.5;
    case UIACTIONFLAG_HALFSINESLOW:
        return std::sqrt(std::sin(p * pi / 2));
    default:
        return p;
    }
}

TEST_F(UIActionTest, EachEasingShapesTheProgressByItsCurve)
{
    for (u32 easing = 0; easing < 8; ++easing)
    {
        for (double p : {0.0, 0.25, 0.5, 0.75, 1.0})
        {
            SCOPED_TRACE("easing " + std::to_string(easing) + " at " + std::to_string(p));
            UIElement moved;
            const ActionsClearedAtExit clearMoved(moved);
            // The easing value is passed directly as the action's flags. The move runs from x 0 to
            // x 1, so the x read back is the eased progress itself.
            moved.Move(2, Vector(1, 0, 0, 0), easing);
            StepAt(10, moved);
            // Two seconds of duration, begun at clock 10: p = 0.25 is stepped at 10.5. Starting
            // away from zero shows that progress counts from the action's start and not from the
            // clock's origin.
            StepAt(10 + 2 * p, moved);
            EXPECT_NEAR(moved.RenderState().position.x, Reference(easing, p), 1e-5);
        }
    }
    EXPECT_NEAR(UIAction::Ease(0.5f, UIACTIONFLAG_HALFSINE), 0.70710678, 1e-6);
}

TEST_F(UIActionTest, AZeroOrNegativeDurationFinishesAtTheFirstStep)
{
    for (float seconds : {0.0f, -1.0f})
    {
        SCOPED_TRACE(seconds);
        int destroyed = 0;
        element.AddAction(new ProbeAction(seconds, 0, 1, &destroyed));
        element.Move(seconds, Vector(7, 8, 9, 1));
        StepAt(3, element);
        // Started, updated once at progress 1, finished and gone.
        EXPECT_EQ(Render().position, Vector(7, 8, 9, 1));
        EXPECT_EQ(Head(0), nullptr);
        EXPECT_EQ(Head(1), nullptr);
        EXPECT_EQ(destroyed, 1);
        // Puts the position back, so the second round can't pass on the value the first one left
        // behind.
        element.SetPosition(Vector(0, 0, 0, 0));
    }
}

TEST_F(UIActionTest, EachClockFlagChoosesItsFrameClock)
{
    const struct
    {
        u32 flags;
        float expectedX;
    } cases[] = {
        {0, 1.0f},                                                   // default: game clock, 1 s in
        {UIACTIONFLAG_GAMEPLAYTIME, 0.5f},                           // gameplay: 0.5 s in
        {UIACTIONFLAG_SYSTEMTIME, 0.25f},                            // hardware: 0.25 s in
        {UIACTIONFLAG_GAMEPLAYTIME | UIACTIONFLAG_SYSTEMTIME, 1.0f}, // both: the default
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.flags);
        UIElement moved;
        const ActionsClearedAtExit clearMoved(moved);
        moved.Move(4, Vector(4, 0, 0, 0), each.flags);
        // The three clocks start far apart, so a start taken from one clock and a step from
        // another would give a wildly wrong progress. The move covers 4 units in 4 seconds, which
        // makes x equal to the seconds that passed on the chosen clock.
        StepAt(100, 200, 300, {&moved});
        StepAt(101, 200.5, 300.25, {&moved});
        EXPECT_FLOAT_EQ(moved.RenderState().position.x, each.expectedX);
    }
}

// A delete is the exception: a hidden element left alive by it would belong
// to nobody, so it is queued and deletes the element when its channel
// reaches it.
TEST_F(UIActionTest, AHiddenElementRefusesActionsThatNeedItShownWithoutALogLineButNotADelete)
{
    HideOnRenderSide(element);
    element.Move(1, Vector(1, 1, 1, 1));
    element.Wait(1, 0, 1);
    element.Delete(0, 2);
    element.ChangeColor(1, Vector(0, 0, 0, 0), 0, 3);
    RenderTaskStream::FlushTasks(true);
    for (u32 channel : {0u, 1u, 3u})
        EXPECT_EQ(Head(channel), nullptr) << channel;
    EXPECT_NE(Head(2), nullptr) << "the delete is queued";
    // The flush queues the delete but doesn't step it, so no deletion is pending yet. No StepAt
    // may follow here: the element is a member of the fixture and not a heap object that a delete
    // action could free.
    EXPECT_EQ(Render().state & UIElementRenderState::kRenderStatePendingDeletion, 0u);
    EXPECT_TRUE(log.Lines().empty()) << log.All();
}

TEST_F(UIActionTest, ShowAndBlendInUnhidesAtQueueingAndFadesFromTheCurrentAlpha)
{
    RunOnRenderThread([&] { element.RenderState().color.w = 0.2f; });
    HideOnRenderSide(element);
    element.Wait(5, 0, 0);
    element.ShowAndBlendIn(1, 0, 0);
    // A flush without a step: the hidden flag has to be gone as soon as the action is queued,
    // before any frame has updated it.
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(Render().flags & UIFLAG_HIDDEN, 0u);
    ASSERT_NE(Head(0), nullptr);
    EXPECT_EQ(Head(0)->GetNext(), nullptr) << "showing removes the channel's other actions";
    StepAt(0, element);
    StepAt(0.5, element);
    // The fade starts at the alpha it finds and not at zero: 0.2 + (1 - 0.2) * 0.5 = 0.6. The
    // other colour components keep their value.
    EXPECT_FLOAT_EQ(Render().color.w, 0.6f);
    EXPECT_EQ(Render().color.x, 1.0f);
    StepAt(1, element);
    EXPECT_EQ(Render().color.w, 1.0f);
    EXPECT_EQ(Head(0), nullptr);
}

TEST_F(UIActionTest, BlendOutAndHideHidesWhenItFinishesOrIsRemovedEarly)
{
    element.BlendOutAndHide(1);
    StepAt(0, element);
    StepAt(0.5, element);
    EXPECT_EQ(Render().color.w, 0.5f);
    EXPECT_EQ(Render().flags & UIFLAG_HIDDEN, 0u) << "still drawn while it fades";
    StepAt(1, element);
    EXPECT_EQ(Render().color.w, 0.0f);
    EXPECT_NE(Render().flags & UIFLAG_HIDDEN, 0u);

    UIElement interrupted;
    const ActionsClearedAtExit clearInterrupted(interrupted);
    interrupted.BlendOutAndHide(1);
    StepAt(0, interrupted);
    StepAt(0.5, interrupted);
    // The fade is cut off at alpha 0.5. The hiding is tied to the action's end, however it comes
    // about; otherwise the element would stay half visible with nothing left to hide it.
    interrupted.RemoveAllActions();
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(interrupted.RenderState().actionHeads[0], nullptr);
    EXPECT_NE(interrupted.RenderState().flags & UIFLAG_HIDDEN, 0u);
}

TEST_F(UIActionTest, AHideActionHidesWhenItEnds)
{
    element.AddAction(new UIActionHide(1, 0, 0));
    StepAt(0, element);
    EXPECT_EQ(Render().flags & UIFLAG_HIDDEN, 0u);
    StepAt(1, element);
    EXPECT_NE(Render().flags & UIFLAG_HIDDEN, 0u);
}

TEST_F(UIActionTest, RemovingActionsTakesOneChannelOrAll)
{
    int destroyed = 0;
    for (u32 channel = 0; channel < 4; ++channel)
    {
        element.AddAction(new ProbeAction(1, 0, channel, &destroyed));
        element.AddAction(new ProbeAction(1, 0, channel, &destroyed));
    }
    element.RemoveAllActions(2);
    // Channel 7 doesn't exist, and the call must leave the others alone: of the eight probes, just
    // the two on channel 2 are destroyed by these two calls.
    element.RemoveAllActions(7);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(Head(2), nullptr);
    // The tail has to be cleared with the head. A tail still pointing at a destroyed action would
    // have the next action linked behind freed memory.
    EXPECT_EQ(Render().actionTails[2], nullptr);
    EXPECT_NE(Head(3), nullptr);
    element.RemoveAllActions();
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(destroyed, 8);
    for (u32 channel = 0; channel < 4; ++channel)
        EXPECT_EQ(Render().actionTails[channel], nullptr);
}

TEST_F(UIActionTest, AChannelOutOfRangeIsRefusedBeforeItsOtherActionsAreLookedFor)
{
    int destroyed = 0;
    for (u32 channel = 0; channel < 4; ++channel)
        element.AddAction(new ProbeAction(1, 0, channel, &destroyed));
    // The flag asks for the channel's other actions to be removed first, and that lookup would
    // index the action lists with 4. The range check must come before it. A refused action is
    // destroyed and not leaked, which makes the count 2 while the four valid ones stay queued.
    element.AddAction(new ProbeAction(1, UIACTIONFLAG_REMOVEOTHERACTIONS, 4, &destroyed));
    element.AddAction(new ProbeAction(1, UIACTIONFLAG_REMOVEOTHERACTIONS, 0xFFFFFFFFu, &destroyed));
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(destroyed, 2);
    for (u32 channel = 0; channel < 4; ++channel)
        EXPECT_NE(Head(channel), nullptr) << channel;
    EXPECT_EQ(log.Count("Action channel out of range [4/4]"), 1) << log.All();
    // The log prints the channel as a signed number, so 0xFFFFFFFF appears as -1.
    EXPECT_EQ(log.Count("Action channel out of range [-1/4]"), 1) << log.All();
    for (const LogCapture::Line& line : log.Lines())
    {
        EXPECT_EQ(line.severity, 4);
        EXPECT_EQ(line.channel, 2);
    }
    // The queued actions count into `destroyed`: they go before it does.
    element.RemoveAllActions();
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(destroyed, 6);
}

TEST_F(UIActionTest, MovingAnActionToTheSameElementKeepsItsPlace)
{
    auto* first = new ProbeAction(1, 0, 1);
    auto* second = new ProbeAction(1, 0, 1);
    element.AddAction(first);
    element.AddAction(second);
    RenderTaskStream::FlushTasks(true);
    // Attaching to the element it is already on changes nothing; removing and appending it again
    // would put it behind `second`.
    RunOnRenderThread([&] { first->_AttachToElement(&element); });
    EXPECT_EQ(Head(1), first);
    EXPECT_EQ(Render().actionTails[1], second);
    RunOnRenderThread(
        [&]
        {
            // Detaching first does lose the place: `second` becomes the head, and the new
            // attachment appends `first` at the tail.
            first->_AttachToElement(nullptr);
            first->_AttachToElement(&element);
        });
    EXPECT_EQ(Head(1), second);
    EXPECT_EQ(Render().actionTails[1], first);
    EXPECT_EQ(first->GetPrevious(), second);
}

// Destroying an element destroys the actions still queued on it.
TEST_F(UIActionTest, AnElementDestroyedWithQueuedActionsFreesThem)
{
    int destroyed = 0;
    {
        UIElement owner;
        for (u32 channel = 0; channel < 4; ++channel)
        {
            owner.AddAction(new ProbeAction(1, 0, channel, &destroyed));
            owner.AddAction(new ProbeAction(1, 0, channel, &destroyed));
        }
        // Hands all eight actions over to the render side before the element goes, so its
        // destruction meets filled lists and not commands still waiting to run.
        RenderTaskStream::FlushTasks(true);
    }
    EXPECT_EQ(destroyed, 8);
}

// Between Release and the render thread's destruction, code that still
// holds the element posts nothing: the command would run on freed memory.
TEST_F(UIActionTest, AReleasedElementPostsNothingMoreAndDestroysActionsHandedToIt)
{
    int destroyed = 0;
    auto* released = new UIElement;
    // Runs whatever creating the element posted, so the task count taken next is a clean baseline
    // and the later difference of one can be the destruction alone.
    RenderTaskStream::FlushTasks(true);
    const u64 executed = RenderTaskStream::GetExecutedTaskCount();
    released->Release();
    released->SetPosition(1.0f, 2.0f);
    released->SetTag("late");
    released->AddAction(new ProbeAction(1, 0, 0, &destroyed));
    released->RemoveAllActions();
    EXPECT_EQ(destroyed, 1) << "the action is never handed over";
    // After this flush the element is destroyed, and `released` must not be used again.
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(RenderTaskStream::GetExecutedTaskCount(), executed + 1) << "only the destruction ran";
}

// A text box stand-in: ten characters, each drawn ten units right of the
// previous one.
class FadingText : public UIElement, public UIPerCharFadeTarget
{
public:
    u32 _GetFadeCharacterCount() const override { return 10; }
    void _SetPerCharFade(float newSlope, float newOffset) override
    {
        slope = newSlope;
        offset = newOffset;
    }
    bool _GetCharacterPosition(u32 index, Vector& out) const override
    {
        out = Vector(10.0f * static_cast<float>(index), 0, 0, 1);
        return true;
    }
    float Alpha(u32 index) const
    {
        // Opacity is a line over the character index, clamped to 0 and 1. With offset 1 and slope
        // -0.25, character 0 gets 1, character 2 gets 0.5, and those from 4 on get 0.
        return std::fmin(1.0f, std::fmax(0.0f, offset + slope * static_cast<float>(index)));
    }
    float slope = 0.0f;
    float offset = 1.0f;
};

TEST_F(UIActionTest, ThePerCharacterBlendInRevealsTheTextFromTheFirstCharacter)
{
    FadingText text;
    const ActionsClearedAtExit clearText(text);
    // The cursor is followed while it is in the text's tree.
    UIElement cursor;
    text.AddChild(&cursor);
    text.AddAction(new UIActionTextPerCharBlendIn(1, &cursor, -0.25f, 0, 0));
    StepAt(0, text);
    for (u32 j = 0; j < 10; ++j)
        EXPECT_EQ(text.Alpha(j), 0.0f) << j;
    StepAt(0.5, text);
    EXPECT_GT(text.Alpha(0), 0.9f);
    EXPECT_EQ(text.Alpha(9), 0.0f);
    for (u32 j = 1; j < 10; ++j)
        EXPECT_LE(text.Alpha(j), text.Alpha(j - 1)) << j;
    // Half of ten characters puts the cursor at character 5, x = 50.
    EXPECT_EQ(cursor.RenderState().position, Vector(50, 0, 0, 1));
    StepAt(1, text);
    for (u32 j = 0; j < 10; ++j)
        EXPECT_EQ(text.Alpha(j), 1.0f) << j;
    // At the end the cursor stands behind the last character: 100 is the position for index 10,
    // while the last character, index 9, is at 90. A fade target is thus asked for an index equal
    // to its character count.
    EXPECT_EQ(cursor.RenderState().position, Vector(100, 0, 0, 1));
}

// A text stand-in for the cross-fade.
class SwappedText : public UIElement, public UITextSwapTarget
{
public:
    bool _IsRenderTextEmpty() const override { return text.empty(); }
    void _SetRenderText(const char16_t* newText) override { text = newText ? newText : u""; }
    std::u16string text;
};

TEST_F(UIActionTest, ATextCrossFadeFadesTheOldTextOutThenTheNewOneIn)
{
    SwappedText label;
    const ActionsClearedAtExit clearLabel(label);
    label.text = u"old";
    // A cross-fade is two helpers on one channel: the first fades the old text out and carries no
    // text, the second waits for it, sets the new text and fades in.
    label.AddAction(new UIActionTextXFadeHelper(1, true, nullptr, 0, 0));
    label.AddAction(new UIActionTextXFadeHelper(1, false, u"new", 0, 0));
    StepAt(0, label);
    StepAt(0.5, label);
    EXPECT_EQ(label.text, u"old");
    EXPECT_EQ(label.RenderState().color.w, 0.5f);
    StepAt(1, label);
    // The first helper ends and the second starts in this step, so the text is swapped exactly
    // while alpha is 0. The element isn't hidden in between.
    EXPECT_EQ(label.text, u"new");
    EXPECT_EQ(label.RenderState().flags & UIFLAG_HIDDEN, 0u);
    EXPECT_EQ(label.RenderState().color.w, 0.0f);
    StepAt(2, label);
    EXPECT_EQ(label.RenderState().color.w, 1.0f);

    // Without text to fade out, the new text comes in at once.
    SwappedText empty;
    const ActionsClearedAtExit clearEmpty(empty);
    empty.AddAction(new UIActionTextXFadeHelper(1, true, nullptr, 0, 0));
    empty.AddAction(new UIActionTextXFadeHelper(1, false, u"first", 0, 0));
    // One step is enough for the new text to appear: the fade-out finds no text, finishes without
    // using its second, and the next helper starts in the same frame.
    StepAt(5, empty);
    EXPECT_EQ(empty.text, u"first");
}

// A template view stand-in: only its content matrix.
class TurnedView : public UIElement, public UIContentMatrixTarget
{
public:
    const Matrix& _GetContentMatrix() const override { return content; }
    void _SetContentMatrix(const Matrix& matrix) override { content = matrix; }
    Matrix content = Matrix::ONE;
};

TEST_F(UIActionTest, ALocalRotationWithOffsetTurnsAndMovesTheContent)
{
    TurnedView view;
    const ActionsClearedAtExit clearView(view);
    Quaternion target;
    target.LoadZRotation(90);
    view.AddAction(new UIActionLocalRotateWithOffset(1, target, Vector(10, 0, 0, 1), 0, 0));
    StepAt(0, view);
    StepAt(0.5, view);
    // The translation is in row 3, and half of the offset 10 is 5. The end is compared with a
    // matrix built from the same rotation and offset.
    EXPECT_NEAR(view.content.rows[3].x, 5, 1e-5);
    StepAt(1, view);
    Matrix expected;
    expected.LoadQuaternion(target, Vector(10, 0, 0, 1));
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(view.content.rows[row][column], expected.rows[row][column], 1e-5) << row << column;
}

TEST_F(UIActionTest, ContentActionsOnAPlainElementRunTheirTimeAndChangeNothing)
{
    // A plain element implements none of the target interfaces these actions work on. They must
    // still run out and leave their channels, or whatever is queued behind them would never start.
    element.AddAction(new UIActionTextPerCharBlendIn(1, nullptr, -1, 0, 0));
    element.AddAction(new UIActionTextXFadeHelper(1, false, u"x", 0, 1));
    element.AddAction(new UIActionLocalRotateWithOffset(1, Quaternion(), Vector(1, 2, 3, 1), 0, 2));
    StepAt(0, element);
    StepAt(1, element);
    for (u32 channel = 0; channel < 4; ++channel)
        EXPECT_EQ(Head(channel), nullptr) << channel;
    EXPECT_EQ(Render().position, Vector(0, 0, 0, 0));
}
} // namespace
