// The editor's setting rows over the sample's configuration: the war
// lengths offered, the required locations, the counts' texts and the
// winter rule, through the real settings helper and recipe.
#include "ScenarioEditorFixture.h"

#include <cmath>

namespace scenarioeditortest
{
namespace ScenarioEditorRowsTest
{
using ScenarioEditorRows = ScenarioEditorTest;

// Copies the engine's array into a std::vector, so that EXPECT_EQ can compare it with a braced
// list and print both sides when they differ.
std::vector<i32> Values(float minimum, float maximum)
{
    const Dynarray<i32> values = DravonUIPanelScenarioEditor::WarDurationValues(minimum, maximum);
    return std::vector<i32>(values.begin(), values.end());
}
} // namespace ScenarioEditorRowsTest
using ScenarioEditorRowsTest::ScenarioEditorRows;

// A plain TEST without the fixture: WarDurationValues is static and works from its two arguments,
// so no panel has to be opened. The start is the minimum cut down to a multiple of five, 17 giving
// 15. The list then runs on until a value reaches or passes the maximum, so 40 ends at 40 while 41
// ends at 45.
TEST(ScenarioEditorWarDuration, ValuesRunInFivesFromTheRoundedMinimumToTheFirstPastTheMaximum)
{
    using ScenarioEditorRowsTest::Values;
    struct Case
    {
        float minimum;
        float maximum;
        std::vector<i32> values;
    };
    // A maximum below the minimum still leaves one choice, the start itself: 30 to 10 gives 30. A
    // negative minimum is lifted to 5 like the one that rounds to 0. A minimum that is not a
    // number gives no values, and neither does a range lying wholly in the thousands.
    const Case cases[] = {
        {17.0f, 60.0f, {15, 20, 25, 30, 35, 40, 45, 50, 55, 60}},
        {20.0f, 40.0f, {20, 25, 30, 35, 40}},
        {20.0f, 41.0f, {20, 25, 30, 35, 40, 45}},
        {5.0f, 5.0f, {5}},
        {30.0f, 10.0f, {30}},
        // Rounded down to 0: a war of no days is no war.
        {4.0f, 20.0f, {5, 10, 15, 20}},
        {-10.0f, 12.0f, {5, 10, 15}},
        {std::nanf(""), 20.0f, {}},
        {5000.0f, 6000.0f, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.minimum) + " to " + std::to_string(c.maximum));
        EXPECT_EQ(Values(c.minimum, c.maximum), c.values);
    }
    // A maximum of a billion days stops at the longest war a scenario may have.
    const std::vector<i32> huge = Values(20.0f, 1e9f);
    // Fatal on purpose: back() on an empty vector is undefined, so the test must stop here if
    // nothing was returned.
    ASSERT_FALSE(huge.empty());
    EXPECT_EQ(huge.back(), static_cast<i32>(kMaxCustomWarDays));
}

// The rule is the configured minimum plus the days above the shortest war times the ratio, with
// the fraction dropped. At 0.05 a day, 39 days give 19 * 0.05 = 0.95, so still 2, while 40 days
// give exactly 1 more, so 3.
TEST(ScenarioEditorRequiredLocations, TheShortestWarNeedsTheMinimumAndLongerOnesOneMorePerStep)
{
    DravonCustomContentConfig config;
    config.m_warDuration = DravonFloatRangeDef(20.0f, 40.0f);
    config.m_minLocationsToSelect = 2;
    config.m_minLocationsToDaysRatio = 0.05f;
    struct Case
    {
        i32 days;
        i32 required;
    };
    // Days outside the configured 20 to 40 are not clamped: 60 gives 40 * 0.05 = 2 extra, so 4.
    // Ten days give -0.5, which truncates to 0 and leaves 2.
    for (const Case c : {Case{20, 2}, Case{35, 2}, Case{39, 2}, Case{40, 3}, Case{60, 4}, Case{10, 2}})
    {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(DravonUIPanelScenarioEditor::RequiredLocations(config, c.days), c.required);
    }
    // Truncated toward zero: ten days short of the minimum at 0.25 a day is -2.5.
    config.m_minLocationsToDaysRatio = 0.25f;
    // Truncation turns -2.5 into -2, so 2 - 2 = 0. Rounding down would give -3 and a count of -1.
    // The result may therefore fall below m_minLocationsToSelect when the war is shorter than the
    // range allows.
    EXPECT_EQ(DravonUIPanelScenarioEditor::RequiredLocations(config, 10), 0);
}

TEST_F(ScenarioEditorRows, OpeningShowsTheDefaultsAndTheCountsFollowTheWarLength)
{
    DravonUIPanelScenarioEditor& editor = OpenEditor();
    DravonUISettingsHelper& settings = editor.GetSettings();
    EXPECT_EQ(settings.GetSettingCount(), 5);
    // The count is the number of choices in the row, while GetValue on this row answers in days
    // and not with a position, hence 40 below.
    EXPECT_EQ(settings.GetValueCount(DravonUIPanelScenarioEditor::kRowWarDuration), 5);
    EXPECT_EQ(settings.GetValue(DravonUIPanelScenarioEditor::kRowWarDuration), 40);
    // The remaining four rows answer with a position, and they all open on 1, the second choice.
    for (i32 row = 1; row < 5; ++row)
        EXPECT_EQ(settings.GetValue(row), 1) << row;
    EXPECT_EQ(Shown(Element("LOCATIONS_COUNT")), "0 (at least 3)");
    EXPECT_EQ(Shown(Element("CHARACTERS_COUNT")), "0");
    EXPECT_EQ(Shown(Element("SCENARIO_NAME")), "");
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
    // The rest of the description may change without breaking it.
    EXPECT_EQ(Shown(Element("DIFFICULTY_DESCRIPTION")).rfind("Raids in winter", 0), 0u)
        << "the second difficulty's description";

    // One step left goes from 40 to 35 days. The required number drops from 3 to 2 with no refresh
    // called by the test, so the arrow's own handling must update the text.
    ClickArrow("WAR_DURATION_SETTING", "BUTTON_LEFT");
    EXPECT_EQ(settings.GetValue(DravonUIPanelScenarioEditor::kRowWarDuration), 35);
    EXPECT_EQ(Shown(Element("LOCATIONS_COUNT")), "0 (at least 2)");
    // The locations are put in from outside the panel's own controls, so the text is refreshed by
    // hand before it is read.
    GiveLocations(editor, 4);
    editor.RefreshLocationsCount();
    EXPECT_EQ(Shown(Element("LOCATIONS_COUNT")), "4 (at least 2)");

    // The row opens on 1, so one step left reaches difficulty 0, and the two steps right that
    // follow reach 2. All three descriptions are seen this way.
    ClickArrow("DIFFICULTY_SETTING", "BUTTON_LEFT");
    EXPECT_EQ(Shown(Element("DIFFICULTY_DESCRIPTION")).rfind("A trader and helpers", 0), 0u);
    ClickArrow("DIFFICULTY_SETTING", "BUTTON_RIGHT");
    ClickArrow("DIFFICULTY_SETTING", "BUTTON_RIGHT");
    EXPECT_EQ(settings.GetValue(DravonUIPanelScenarioEditor::kRowDifficulty), 2);
    EXPECT_EQ(Shown(Element("DIFFICULTY_DESCRIPTION")).rfind("Raids more often", 0), 0u);
}

// The row always offers three difficulties; one past the configuration's
// list has no description to show, and the text is emptied rather than
// left at the previous difficulty's.
TEST_F(ScenarioEditorRows, ADifficultyTheConfigurationDoesNotDescribeEmptiesTheDescription)
{
    DravonCustomContentConfig& config = GetDravonCustomContentConfig();
    // Index 2 is the last entry only while the sample has three difficulties. With another count
    // the removal would hit a different one, or none.
    ASSERT_EQ(config.m_difficultySettings.Size(), 3);
    config.m_difficultySettings.RemoveAt(2);
    DravonUIPanelScenarioEditor& editor = OpenEditor();
    EXPECT_EQ(Shown(Element("DIFFICULTY_DESCRIPTION")).rfind("Raids in winter", 0), 0u);
    ClickArrow("DIFFICULTY_SETTING", "BUTTON_RIGHT");
    // The row must really have moved to the missing difficulty. Otherwise an empty text could come
    // from a step that never happened.
    EXPECT_EQ(editor.GetSettings().GetValue(DravonUIPanelScenarioEditor::kRowDifficulty), 2);
    EXPECT_EQ(Shown(Element("DIFFICULTY_DESCRIPTION")), "");
}

TEST_F(ScenarioEditorRows, WinterNeverDisablesPowerAndLength)
{
    DravonUIPanelScenarioEditor& editor = OpenEditor();
    // Looks the element up by name at each call, so the flag read is the current one after every
    // click.
    auto enabled = [this](const char* row) { return Element(row)->IsEnabledFlag(); };
    EXPECT_TRUE(enabled("WINTER_POWER_SETTING"));
    // Winter start opens on 1, so one step left reaches 0, the choice under which winter never
    // comes and its power and length have no meaning.
    ClickArrow("WINTER_START_SETTING", "BUTTON_LEFT");
    EXPECT_EQ(editor.GetSettings().GetValue(DravonUIPanelScenarioEditor::kRowWinterStart), 0);
    EXPECT_FALSE(enabled("WINTER_POWER_SETTING"));
    EXPECT_FALSE(enabled("WINTER_DURATION_SETTING"));
    // Becoming active again keeps the rule.
    editor.OnBecameActive();
    EXPECT_FALSE(enabled("WINTER_POWER_SETTING"));
    // Stepping back to 1 must enable both rows again, so the rule works in both directions and is
    // not a one-time switch.
    ClickArrow("WINTER_START_SETTING", "BUTTON_RIGHT");
    EXPECT_TRUE(enabled("WINTER_POWER_SETTING"));
    EXPECT_TRUE(enabled("WINTER_DURATION_SETTING"));
}

TEST_F(ScenarioEditorRows, TheShouldersStepTheFocusedRowAndTheMarkFollowsANamedScenario)
{
    DravonUIPanelScenarioEditor& editor = OpenEditor();
    // Mode 0 is the gamepad. The shoulder button acts on the focused row, so both the mode and the
    // focus are set before ProcessInput reads the button.
    m_input.inputMode = 0;
    editor.SetFocusedRow(DravonUIPanelScenarioEditor::kRowWarDuration);
    m_input.padButtonDown = kPadLeftShoulder;
    editor.ProcessInput();
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(editor.GetSettings().GetValue(DravonUIPanelScenarioEditor::kRowWarDuration), 35);
    // Unnamed: no mark. A loaded name gets one "*" at the first change.
    EXPECT_FALSE(editor.HasUnsavedMark());
    DravonCustomContentScenario named;
    for (char16_t unit : Wide("Ferry Days"))
        named.m_name.Add(unit);
    // The name is stored with its terminating zero as a last element, so the zero has to be added
    // by hand after the characters.
    named.m_name.Add(0);
    named.m_warDurationInDays = 25;
    editor.OnScenarioLoaded(&named);
    EXPECT_EQ(Shown(Element("SCENARIO_NAME")), "Ferry Days");
    ClickArrow("WAR_DURATION_SETTING", "BUTTON_RIGHT");
    // The second change, 30 to 35 after 25 to 30, is there to show that an already marked name
    // does not collect another "*".
    ClickArrow("WAR_DURATION_SETTING", "BUTTON_RIGHT");
    EXPECT_TRUE(editor.HasUnsavedMark());
    EXPECT_EQ(Shown(Element("SCENARIO_NAME")), "Ferry Days*");
}
TEST_F(ScenarioEditorRows, TheGamepadShowsShoulderHintsAndItsButtonsPressByTheFocusedRow)
{
    DravonUIPanelScenarioEditor& editor = OpenEditor();
    UIElement* rowArrow = Element("WAR_DURATION_SETTING")->FindElementByName("BUTTON_LEFT");
    UIElement* listArrow = Element("CHARACTER_SELECT")->FindElementByName("BUTTON_RIGHT");
    // Both modes run on the same open panel, gamepad first, so the switch to mode 1 also proves
    // that what mode 0 showed is hidden again.
    for (const u32 mode : {0u, 1u})
    {
        SCOPED_TRACE(mode);
        editor.OnInputModeChanged(mode);
        EXPECT_EQ(rowArrow->FindElementByName("LB")->IsVisibleFlag(), mode == 0);
        EXPECT_EQ(listArrow->FindElementByName("RB")->IsVisibleFlag(), mode == 0);
        // This child of the arrow is the counterpart of the shoulder hint: it is visible exactly
        // when the hint is hidden.
        EXPECT_EQ(listArrow->FindChild(NameString())->IsVisibleFlag(), mode != 0);
        for (const char* name : {"BUTTON_SELECT", "BUTTON_EDIT", "BUTTON_DELETE"})
            EXPECT_EQ(Element(name)->IsVisibleFlag(), mode == 0) << name;
    }

    // Y away from the list saves (first the rules: no places yet); on the
    // list it would delete the focused dweller, a built-in one: nothing.
    m_input.inputMode = 0;
    // A null opened means that the press must leave the editor active with no message over it.
    struct Case
    {
        i32 row;
        u32 button;
        const char* opened;
    };
    for (const Case c : {Case{DravonUIPanelScenarioEditor::kFocusOtherControl, kPadY,
                              "UI/ScenarioEditor/Messages/NotEnoughLocations"},
                         Case{DravonUIPanelScenarioEditor::kFocusCharacterList, kPadY, nullptr}})
    {
        SCOPED_TRACE(c.row);
        editor.SetFocusedRow(c.row);
        m_input.padButtonDown = c.button;
        // Cleared for each case, so that the second press counts as a fresh one and is not taken
        // as already handled by the first.
        m_input.padButtonConsumed = false;
        editor.ProcessInput();
        if (c.opened == nullptr)
        {
            EXPECT_EQ(Active(), kEditor) << "\"BUTTON_DELETE\" is disabled for a built-in dweller";
            continue;
        }
        // Fatal, because the key read next belongs to the message box and means nothing if none
        // was opened.
        ASSERT_EQ(Active(), "MessageBox");
        EXPECT_EQ(MessageKey(), c.opened);
        CloseMessage();
    }
}

} // namespace scenarioeditortest
