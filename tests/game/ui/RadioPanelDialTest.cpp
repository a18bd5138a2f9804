// The radio set's dial: how the set is opened, the range buttons, the knob
// turned past the ends, dragged (the centre weight, the half-turn wrap) and
// turned by the stick, the knob's rim, the story rules' tuning, and the
// label and hints with their error lines.
#include "RadioPanelFixture.h"
#include "game/content/DravonTimelineDayRules.h"
#include "game/flow/DravonFlowStateIntroMockup.h"
#include "game/ui/panels/DravonRadioPanelFrequency.h"
#include "ui/elements/UIScrollPane.h"

#include <gtest/gtest.h>

#include <cmath>

namespace radiopanel
{
namespace
{
// A colour value as the render side holds it (set in sRGB).
float Linear(float srgb)
{
    // Only colour channels go through this curve; alpha is compared as it was set. The ends map to
    // themselves, so 1.0 stays 1.0, while 0.5 would become about 0.22.
    return std::pow(srgb, 2.2f);
}
} // namespace

TEST_F(RadioPanelTest, BothSetsOpenWithTheDialHalfWayTheSetSwitchedOnAndNothingTuned)
{
    for (const char* name : kPanels)
    {
        SCOPED_TRACE(name);
        DravonUIPanelRadio* radio = Open(name);
        ASSERT_NE(radio, nullptr);
        EXPECT_FLOAT_EQ(radio->GetDial(), 0.5f);
        // A tuned dial puts the knob at dial × 720 degrees, two turns for the whole range, so 0.5
        // gives 360. The knob's angle is therefore not limited to one turn.
        EXPECT_FLOAT_EQ(radio->GetKnobAngle(), 360.0f);
        EXPECT_TRUE(radio->GetModulation());
        UIElement* modulation = Find(DravonUIPanelRadio::kModulationButtonName, name);
        ASSERT_NE(modulation, nullptr);
        EXPECT_TRUE(modulation->IsSelected()) << "switched on by the click at bind";
        EXPECT_EQ(radio->GetLampState(), DravonUIPanelRadio::kLampOff);
        EXPECT_TRUE(radio->IsDetectionPending());
        EXPECT_EQ(radio->GetRootElement()->IsModalFlag(), 2u);
        EXPECT_EQ(KeyOf(Find(DravonUIPanelRadio::kHighlightEntryName, name)), "Radio/NoChannel");
        EXPECT_EQ(KeyOf(Find(DravonUIPanelRadio::kTuneName, name)), "UI/ChangeRadioStation");

        // Marker and knob changes reach the render side as queued tasks. Without this flush the
        // RenderState checks below could read the values from before the opening.
        RenderTaskStream::FlushTasks(true);
        // The marker's travel is 570 wide, so half the dial is 285.
        EXPECT_FLOAT_EQ(Find(DravonUIPanelRadio::kMarkerName, name)->RenderState().position.x, 285.0f);
        EXPECT_FLOAT_EQ(Find(DravonUIPanelRadio::kKnobName, name)->RenderState().rotation.z, 360.0f);
        // Held by reference, so the check after the exit click reads the player's state at that
        // time and not the one found here.
        const DravonSoundGroupPlayer& sound = GetDravonSoundGroupPlayer();
        EXPECT_FLOAT_EQ(sound.GetRadioFrequency(), 0.5f);
        EXPECT_EQ(sound.GetRadioState() & DravonSoundGroupPlayer::kRadioOff, 0u) << "the set plays";

        // The knob's centre: "Main" (60, 80) plus the knob's place in it
        // (600, 426), on the window.
        Vector centre;
        // When the game cannot map the point, the screen's own mapping stands in, with a window of
        // 1280 by 720.
        if (!GetGame().UIPointToScreenPoint(Vector(660.0f, 506.0f, 0.0f, 1.0f), centre))
            Screen().CanvasToScreen(Vector(660.0f, 506.0f, 0.0f, 1.0f), 1280, 720, centre);
        EXPECT_NEAR(radio->GetKnobCentre().x, centre.x, 1e-4f);
        EXPECT_NEAR(radio->GetKnobCentre().y, centre.y, 1e-4f);

        // Each pass closes its own set, so the second panel starts with no active controller left
        // by the first.
        Click(Find(DravonUIPanelRadio::kExitButtonName, name));
        EXPECT_EQ(Screen().GetActiveController(), nullptr) << "closed";
        EXPECT_EQ(radio->GetRootElement()->IsModalFlag(), 0u);
        EXPECT_EQ(radio->GetResult(), 0);
        // Either bit will do: straight after the click the sound may still be fading out and not
        // yet be off.
        EXPECT_NE(sound.GetRadioState() &
                      (DravonSoundGroupPlayer::kRadioFadingOut | DravonSoundGroupPlayer::kRadioOff),
                  0u)
            << "the set goes quiet";
    }
}

TEST_F(RadioPanelTest, TheModulationSwitchTurnsTheSetsSoundOffAndOn)
{
    DravonUIPanelRadio* radio = Open();
    UIElement* modulation = Find(DravonUIPanelRadio::kModulationButtonName);
    ASSERT_NE(modulation, nullptr);
    // The set opens switched on, so the first click switches it off. The button's selected look
    // has to follow the flag both ways.
    Click(modulation);
    EXPECT_FALSE(radio->GetModulation());
    EXPECT_FALSE(modulation->IsSelected());
    Click(modulation);
    EXPECT_TRUE(radio->GetModulation());
}

TEST_F(RadioPanelTest, TheRangeButtonsMoveTheDialByTheHeldTimeAndStopAtTheEnds)
{
    DravonUIPanelRadio* radio = Open();
    Hold(DravonUIPanelRadio::kUpRangeButtonName, 1.0f);
    EXPECT_NEAR(radio->GetDial(), 0.6f, 1e-4f) << "0.1 a second";
    // Compared with the dial itself and not with 0.6, as the held time may leave a small rounding
    // error that both values must share.
    EXPECT_FLOAT_EQ(GetDravonSoundGroupPlayer().GetRadioFrequency(), radio->GetDial());
    // Starts from the 0.6 reached above: two seconds down take off 0.2, leaving 0.4.
    Hold(DravonUIPanelRadio::kDownRangeButtonName, 2.0f);
    EXPECT_NEAR(radio->GetDial(), 0.4f, 1e-4f);

    struct Case
    {
        const char* button;
        float from;
        float expected;
    };
    // A second's hold is worth 0.1, so each row would overshoot or starts at its end: 0.97 would
    // reach 1.07 and 0.02 would reach -0.08.
    const Case cases[] = {
        {DravonUIPanelRadio::kUpRangeButtonName, 0.97f, 1.0f},
        {DravonUIPanelRadio::kUpRangeButtonName, 1.0f, 1.0f},
        {DravonUIPanelRadio::kDownRangeButtonName, 0.02f, 0.0f},
        {DravonUIPanelRadio::kDownRangeButtonName, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.from));
        radio->SetRadioFrequency(c.from);
        Hold(c.button, 1.0f);
        EXPECT_FLOAT_EQ(radio->GetDial(), c.expected) << "stopped exactly at the end";
        EXPECT_FLOAT_EQ(GetDravonSoundGroupPlayer().GetRadioFrequency(), c.expected);
    }
}

TEST_F(RadioPanelTest, TurningPastEitherEndStopsTheDialThereAndTurnsTheKnobOnlyByTheShareUsed)
{
    struct Case
    {
        float from;
        float degrees;
        float dial;
        // The knob's angle after the turn, written as the start (from × 720) plus the part that
        // was used. From 0.9, -72 degrees ask for 0.2 but only 0.1 is left; half the turn counts,
        // so 648 becomes 684. At an end nothing is left, and the knob stays at 720 or 0.
        float knob;
    };
    // One turn moves the dial by the rotation speed (1 here); a positive
    // angle turns it down.
    const Case cases[] = {
        {0.5f, 36.0f, 0.4f, 360.0f - 36.0f}, {0.9f, -72.0f, 1.0f, 648.0f + 36.0f},
        {0.1f, 72.0f, 0.0f, 72.0f - 36.0f},  {1.0f, -90.0f, 1.0f, 720.0f},
        {0.0f, 90.0f, 0.0f, 0.0f},
    };
    DravonUIPanelRadio* radio = Open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.degrees));
        // Tuning also puts the knob back to dial × 720, which keeps the cases independent of each
        // other and of their order.
        radio->SetRadioFrequency(c.from);
        radio->RotateKnob(c.degrees);
        EXPECT_FLOAT_EQ(radio->GetDial(), c.dial);
        EXPECT_NEAR(radio->GetKnobAngle(), c.knob, 1e-3f);
        RenderTaskStream::FlushTasks(true);
        EXPECT_NEAR(Find(DravonUIPanelRadio::kMarkerName)->RenderState().position.x, c.dial * 570.0f, 1e-3f);
        EXPECT_NEAR(Find(DravonUIPanelRadio::kKnobName)->RenderState().rotation.z, c.knob, 1e-3f);
    }
    // The configuration's speed scales the dial's move, not the knob's.
    GetDravonRadioConfig().m_rotationSpeed = 0.5f;
    radio->SetRadioFrequency(0.5f);
    // Half a turn at speed 0.5 moves the dial by 0.25, while the knob goes the full 180 degrees
    // from 360 to 180. Had the speed scaled the knob too, it would stand at 270.
    radio->RotateKnob(180.0f);
    EXPECT_FLOAT_EQ(radio->GetDial(), 0.25f);
    EXPECT_FLOAT_EQ(radio->GetKnobAngle(), 180.0f);
}

TEST_F(RadioPanelTest, DraggingTheKnobFollowsThePointerAroundItsCentreAndLessSoCloseToIt)
{
    struct Case
    {
        const char* what;
        float from;
        // Pointer angles visited after the press. The lists' storage lives as long as the table
        // because they are initialised in place with it; a list assigned to this field later would
        // dangle.
        std::initializer_list<float> path;
        float radius;
        float dial;
    };
    // Screen angles, y down: from the top (-90) round by the left (180) is
    // against the clock and turns the dial down.
    const Case cases[] = {
        {"a quarter turn against the clock", -90.0f, {-135.0f, 180.0f}, 120.0f, 0.25f},
        {"with the clock", 180.0f, {-135.0f, -90.0f}, 120.0f, 0.75f},
        {"across the left, the half-turn wrapped", 160.0f, {-160.0f}, 120.0f, 0.5f + 40.0f / 360.0f},
        // 36 pixels of 720 is half the full-weight distance.
        {"close to the centre", -90.0f, {-135.0f, 180.0f}, 36.0f, 0.375f},
    };
    DravonUIPanelRadio* radio = Open();
    // The quarter turn crosses the wrap as well: -135 to 180 is 315 raw and counts as -45, so two
    // steps of -45 take 0.25 off the dial. From 160 to -160 is -320 raw and counts as +40. At 36
    // pixels the 90 degrees weigh half, so the dial loses 45 / 360 = 0.125. A radius of 120 lies
    // beyond the full-weight distance of 72.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        radio->SetRadioFrequency(0.5f);
        DragKnob(c.from, c.path, c.radius);
        EXPECT_NEAR(radio->GetDial(), c.dial, 1e-4f);
        EXPECT_FALSE(radio->IsDraggingKnob()) << "the tap ended";
        EXPECT_GE(radio->GetKnobAngle(), 0.0f);
        // Turning with the clock takes the knob from 360 to 450, which must come back as 90. After
        // a drag the angle therefore no longer has to equal dial × 720.
        EXPECT_LE(radio->GetKnobAngle(), 360.0f) << "brought back into one turn";
    }
}

TEST_F(RadioPanelTest, TheRightStickTurnsTheKnobAgainstItPastItsDeadZone)
{
    DravonUIPanelRadio* radio = Open();
    // One frame lasts half a second, so a single Frame() gives a turn large enough to check.
    ScriptedClock::frame = 0.5f;
    // The knob follows the third component. A value of 0.05 must leave the dial exactly where it
    // was, with no slow drift.
    radioInput.sticks = Vector(0.0f, 0.0f, 0.05f, 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(radio->GetDial(), 0.5f) << "inside the dead zone";
    radioInput.sticks = Vector(0.0f, 0.0f, 0.5f, 0.0f);
    Frame();
    // 0.5 s × 0.5 × -90 degrees: the knob turns with the clock.
    EXPECT_FLOAT_EQ(radio->GetKnobAngle(), 360.0f + 22.5f);
    EXPECT_FLOAT_EQ(radio->GetDial(), 0.5f + 22.5f / 360.0f);
}

TEST_F(RadioPanelTest, TheKnobsRimIsBrightestHalfWayRoundATurn)
{
    DravonUIPanelRadio* radio = Open();
    UIElement* rim = Find(DravonUIPanelRadio::kKnobBlinkName);
    ASSERT_NE(rim, nullptr);
    struct Step
    {
        float degrees;
        float knob;
        float alpha;
    };
    // The steps build on each other from the opening's 360, so their order matters: 360 - 180 =
    // 180, then 270, then 360 again. The alpha falls evenly from 1 at 180 to 0 at 360, which makes
    // 0.5 at 270.
    const Step steps[] = {{180.0f, 180.0f, 1.0f}, {-90.0f, 270.0f, 0.5f}, {-90.0f, 360.0f, 0.0f}};
    for (const Step& step : steps)
    {
        radio->RotateKnob(step.degrees);
        ASSERT_FLOAT_EQ(radio->GetKnobAngle(), step.knob);
        RenderTaskStream::FlushTasks(true);
        EXPECT_NEAR(rim->RenderState().color.w, step.alpha, 1e-4f) << step.knob;
        EXPECT_NEAR(rim->RenderState().color.x, Linear(1.0f), 1e-4f);
    }
}

TEST_F(RadioPanelTest, TheStoryRulesTuneTheEpisodesSetByName)
{
    // The set is tuned by panel name while still closed. Opening it later must keep this dial; the
    // 0.5 seen elsewhere is a starting value that the opening does not restore.
    ASSERT_TRUE(SetRadioPanelFrequency("Radio_ZK", 0.1f));
    DravonUIPanelRadio* episode = Radio("Radio_ZK");
    EXPECT_FLOAT_EQ(episode->GetDial(), 0.1f);
    EXPECT_FLOAT_EQ(episode->GetKnobAngle(), 72.0f);
    EXPECT_FLOAT_EQ(Radio("Radio")->GetDial(), 0.5f) << "the home set keeps its own dial";
    Open("Radio_ZK");
    EXPECT_FLOAT_EQ(episode->GetDial(), 0.1f) << "the opening shows it";
    RenderTaskStream::FlushTasks(true);
    EXPECT_NEAR(Find(DravonUIPanelRadio::kMarkerName, "Radio_ZK")->RenderState().position.x, 57.0f, 1e-3f);

    // A value out of range still returns true, because the set was found: 7 is held to 1, and a
    // NaN becomes 0 and never reaches the dial. False means that the name led to no radio set.
    EXPECT_TRUE(SetRadioPanelFrequency("Radio_ZK", 7.0f));
    EXPECT_FLOAT_EQ(episode->GetDial(), 1.0f);
    EXPECT_TRUE(SetRadioPanelFrequency("Radio_ZK", std::nanf("")));
    EXPECT_FLOAT_EQ(episode->GetDial(), 0.0f);
    EXPECT_FALSE(SetRadioPanelFrequency("InGameMenu", 0.3f)) << "no radio";
    EXPECT_FALSE(SetRadioPanelFrequency("Nope", 0.3f));
    EXPECT_FALSE(SetRadioPanelFrequency(nullptr, 0.3f));

    // The coming day's memory hole retunes the episodes' set; one without a
    // frequency leaves it.
    DravonGlobalState& campaign = GetDravonGlobalState();
    // The rules look one day ahead, so on day 4 the hole starting on day 5 is the one applied.
    campaign.SetCurrentDay(4);
    DynarraySafe<DravonTimelineMemoryHoleDef>& holes = campaign.GetGameSetup().m_memoryHoles;
    holes[holes.Grow(1, true)].m_dayFrom = 5;
    DravonFlowStateIntroMockup::ApplyMemoryHoles();
    // The 0 is left over from the NaN above, which shows that a hole with its default frequency
    // did not touch the dial.
    EXPECT_FLOAT_EQ(episode->GetDial(), 0.0f);
    holes[0].m_radioFrequency = 0.25f;
    DravonFlowStateIntroMockup::ApplyMemoryHoles();
    EXPECT_FLOAT_EQ(episode->GetDial(), 0.25f);
    EXPECT_FLOAT_EQ(Radio("Radio")->GetDial(), 0.5f);
    // Cleared before the list is freed, so the campaign does not keep a pointer to an entry that
    // is gone.
    campaign.m_currentMemoryHole = nullptr;
    holes.Free();
}

TEST_F(RadioPanelTest, TheHintsFollowTheInputModeAndMissingOnesAreLogged)
{
    Open();
    UIElement* highlights = Find(DravonUIPanelRadio::kHighlightsHintName)->FindElementByName("WhoShould");
    UIElement* note = Find(DravonUIPanelRadio::kNoteHintName)->FindElementByName("WhoShould");
    ASSERT_NE(highlights, nullptr);
    ASSERT_NE(note, nullptr);
    DravonUIPanelRadio* radio = Radio();
    // The mode is set on the scripted input as well as passed to the panel, so both agree
    // whichever one is read.
    radioInput.mode = boxpanels::kGamepadMode;
    radio->OnInputModeChanged(boxpanels::kGamepadMode);
    EXPECT_TRUE(highlights->IsVisible());
    EXPECT_EQ(KeyOf(highlights), "");
    EXPECT_TRUE(note->IsVisible());
    EXPECT_EQ(KeyOf(note), "UI/LStickForMore");
    radioInput.mode = boxpanels::kMouseMode;
    radio->OnInputModeChanged(boxpanels::kMouseMode);
    EXPECT_FALSE(highlights->IsVisible());
    // Hiding and text are separate: the mouse mode hides the hint and still sets its key, while
    // the gamepad mode shows it with an empty key.
    EXPECT_EQ(KeyOf(highlights), "UI/ChangeRadioStation");
    EXPECT_FALSE(note->IsVisible());
    EXPECT_EQ(KeyOf(note), "UI/DragForMore");

    LogCapture log;
    // Both pointers must not be used after this point.
    highlights->Release();
    note->Release();
    // The mode is unchanged, yet the hints are looked up again, and each missing one logs a single
    // line.
    radio->OnInputModeChanged(boxpanels::kMouseMode);
    EXPECT_EQ(log.Count("RadioUI: 'WhoShould' element not found among 'highlights' element's children!"), 1)
        << log.All();
    EXPECT_EQ(log.Count("RadioUI: 'WhoShould' element not found among 'note' element's children!"), 1);
}

TEST_F(RadioPanelTest, ASetWithoutItsElementsLogsTheLabelAndHintsAndStillWorks)
{
    // Capturing starts before the panel is registered, since the three lines are already expected
    // before it is first opened.
    LogCapture log;
    DravonUIPanelController* bare = CreateDravonUIPanel<DravonUIPanelRadio>();
    // The radio class is bound to the message box's frame, which lacks the label and both hints.
    ASSERT_NE(Screen().RegisterPanel(bare, "BareRadio", "UI/MessageBox", "FRAME"), nullptr);
    bare->SetOpenSound("");
    bare->SetCloseSound("");
    for (const char* line : {"RadioUI: 'TUNE' element not found!", "RadioUI: 'highlights' element not found!",
                             "RadioUI: 'note' element not found!"})
        EXPECT_EQ(log.Count(line), 1) << line << "\n" << log.All();
    auto* radio = static_cast<DravonUIPanelRadio*>(bare);
    Screen().OpenPanel("BareRadio", nullptr);
    radio->RotateKnob(90.0f);
    // Longer than the half second the dial must rest, so the channel check also gets its turn
    // without the elements it would fill.
    Wait(1.0f);
    EXPECT_FLOAT_EQ(radio->GetDial(), 0.25f);
    EXPECT_TRUE(radio->GetLogRows().IsEmpty());
    // Closed by a direct call instead of a click on the exit button; the frame after it lets the
    // closing finish before the check.
    radio->Close(nullptr);
    Frame();
    EXPECT_EQ(Screen().GetActiveController(), nullptr);
}
} // namespace radiopanel
