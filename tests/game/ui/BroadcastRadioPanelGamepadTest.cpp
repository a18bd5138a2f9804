// The transmitter with the gamepad: the first frame selects the first note,
// the pad's up and down and the right stick step the selection (the stick
// once per deflection), the notes scroll with the steps, the left stick
// scrolls the log, and the mouse takes over again.
#include "BroadcastRadioPanelFixture.h"

namespace broadcastpanel
{
class BroadcastRadioPanelGamepad : public BroadcastRadioPanelTest
{
protected:
    // `count` notes offered, the panel open in gamepad mode after one frame.
    void OpenWithNotes(int count)
    {
        for (int i = 0; i < count; ++i)
            Announce(("Note" + std::to_string(i)).c_str());
        StartRun();
        AddDweller("Ilvara");
        Open();
        sticks.mode = boxpanels::kGamepadMode;
        Step();
    }
    void Press(u32 button)
    {
        sticks.padDown.insert(button);
        Step();
    }
    void RightStick(float w)
    {
        sticks.sticks = Vector(0.0f, 0.0f, 0.0f, w);
        Step();
    }
    UIElement* NewsPane() { return Element(DravonUIPanelBroadcastRadio::kNewsPanelName); }
};

TEST_F(BroadcastRadioPanelGamepad, TheFirstFrameSelectsTheFirstNoteAndThePadStepsBetweenTheEnds)
{
    OpenWithNotes(3);
    EXPECT_TRUE(Panel().IsGamepadNavigation());
    EXPECT_EQ(Panel().GetSelectedIndex(), 0);
    EXPECT_EQ(SelectedNotes(), "0");
    EXPECT_TRUE(BroadcastEnabled());

    // Up at the first note is refused; down moves once per press.
    const struct
    {
        u32 button;
        const char* selected;
    } presses[] = {{kPadUp, "0"}, {kPadDown, "1"}, {kPadDown, "2"}, {kPadDown, "2"}, {kPadUp, "1"}};
    for (const auto& press : presses)
    {
        Press(press.button);
        EXPECT_EQ(SelectedNotes(), press.selected);
        Step();
        EXPECT_EQ(SelectedNotes(), press.selected) << "a held button steps once";
    }

    // The pad's A broadcasts the selected note; the first of the rest is
    // selected.
    Press(boxpanels::kPadA);
    ASSERT_EQ(Log().Size(), 1);
    EXPECT_EQ(Log()[0].m_name, N("Note1"));
    EXPECT_EQ(SelectedNotes(), "0");
    EXPECT_EQ(Panel().GetSelectedIndex(), 0);
    EXPECT_TRUE(BroadcastEnabled());
}

TEST_F(BroadcastRadioPanelGamepad, TheRightStickStepsOncePerDeflectionAndOnlyPastItsThreshold)
{
    OpenWithNotes(4);
    // 0.02 s frames: 0.01 of tilt gives a step of 0.04, below 0.065.
    const struct
    {
        float tilt;
        const char* selected;
    } frames[] = {
        // Nearly at rest is not at rest: the latch holds.
        {-0.01f, "0"}, {-1.0f, "1"}, {-1.0f, "1"}, {-0.01f, "1"}, {-1.0f, "1"}, {0.0f, "1"},
        {-1.0f, "2"},  {0.0f, "2"},  {1.0f, "1"},  {1.0f, "1"},   {0.0f, "1"},
    };
    for (const auto& frame : frames)
    {
        SCOPED_TRACE(frame.tilt);
        RightStick(frame.tilt);
        EXPECT_EQ(SelectedNotes(), frame.selected);
    }
    // The d-pad is not held back by the stick's latch.
    RightStick(-1.0f);
    EXPECT_EQ(SelectedNotes(), "2");
    Press(kPadDown);
    EXPECT_EQ(SelectedNotes(), "3");
}

TEST_F(BroadcastRadioPanelGamepad, StepsScrollTheNotesAndTheLeftStickScrollsTheLog)
{
    OpenWithNotes(6);
    const float start = ScrolledY(NewsPane());
    for (int i = 0; i < 3; ++i)
        Press(kPadDown);
    EXPECT_EQ(SelectedNotes(), "3");
    EXPECT_FLOAT_EQ(ScrolledY(NewsPane()) - start, -DravonUIPanelBroadcastRadio::kNewsStepScroll)
        << "only the step past the third note scrolls";
    Press(kPadUp);
    EXPECT_FLOAT_EQ(ScrolledY(NewsPane()) - start, 0.0f);

    // A log longer than its pane scrolls with the left stick.
    Panel().CloseNow();
    for (int i = 0; i < 20; ++i)
        Log()[Log().Grow(1, true)].m_day = i;
    Open();
    Step();
    UIElement* log = Element(DravonUIPanelBroadcastRadio::kLogPanelName);
    const float logStart = ScrolledY(log);
    sticks.sticks = Vector(0.0f, -0.5f, 0.0f, 0.0f);
    Step();
    EXPECT_NEAR(ScrolledY(log) - logStart, -0.5f * 0.02f * DravonUIPanelBroadcastRadio::kLogScrollSpeed,
                1e-4f);
}

TEST_F(BroadcastRadioPanelGamepad, WithoutNotesNothingIsSelectedAndTheMouseTakesOverAgain)
{
    OpenWithNotes(0);
    EXPECT_TRUE(Panel().IsGamepadNavigation());
    EXPECT_EQ(Panel().GetSelectedIndex(), -1);
    EXPECT_FALSE(BroadcastEnabled());
    Press(kPadDown);
    EXPECT_EQ(Panel().GetSelectedIndex(), -1);
    Panel().CloseNow();

    // Back to the mouse: the selection stays, the mouse selects again.
    Radio().Reset();
    m_timeline = &Radio().GetTimelines()[Radio().GetTimelines().Grow(1, true)];
    m_timeline->m_timeline = N(kTimeline);
    OpenWithNotes(2);
    Press(kPadDown);
    sticks.mode = boxpanels::kMouseMode;
    Step();
    EXPECT_FALSE(Panel().IsGamepadNavigation());
    EXPECT_EQ(SelectedNotes(), "1");
    Click(Panel().GetNewsButton(0));
    EXPECT_EQ(SelectedNotes(), "0");
    EXPECT_EQ(Panel().GetSelectedIndex(), 0);
}
} // namespace broadcastpanel
