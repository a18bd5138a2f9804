// The settings panel and its rows helper over the sample's built
// "UI/SettingsUI", on a real panel screen and the real settings facade
// (LUAConfigHelper) with recording services: the rows' values and arrows,
// the gamepad highlight, the screen modes offered, the live volumes and
// Cancel, Apply's one save, the language row, the rebuild after a
// translation is installed, the stick's rest; and the gamepad picture panel.
#include "../ScratchStringManager.h"
#include "../flow/DelegateTestSupport.h"

#include "app/config/LUAConfigHelper.h"
#include "app/game/Game.h"
#include "game/content/DravonTovelManager.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateGame.h"
#include "game/flow/DravonGameStateMenu.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIPanelGamepad.h"
#include "game/ui/panels/DravonUIPanelSettings.h"
#include "game/ui/panels/DravonUISettingsHelper.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "game/ui/panels/PendingClose.h"
#include "reflection/config/EngineConfig.h"
#include "rendercore/RenderTaskStream.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "text/LanguageTable.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIProperties.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace settingspaneltest
{
using Helper = DravonUISettingsHelper;

// The facade's outward calls that matter here, in order.
class SettingsRecordingServices : public ConfigHelperServices
{
public:
    u32 GetScreenModeCount() override { return static_cast<u32>(modes.size()); }
    ScreenModeInfo GetScreenModeInfo(u32 index) override
    {
        // An index past the end answers a default-made mode instead of reading outside the vector.
        return index < modes.size() ? modes[index] : ScreenModeInfo{};
    }
    // All three numbers must match. With the fixture's modes, 1920x1080 at 60 gives 2. No match
    // gives 0, which a caller can't tell from a match on the first entry.
    u32 FindScreenMode(u32 width, u32 height, u32 rate) override
    {
        for (u32 i = 0; i < modes.size(); ++i)
        {
            if (modes[i].Width == width && modes[i].Height == height && modes[i].RefreshRate == rate)
                return i;
        }
        return 0;
    }
    // Each recorded call leaves one short word in calls, so a test can compare the whole list and
    // check the order as well as the number of calls.
    void RequestDeviceReset() override { calls.push_back("reset"); }
    void RebuildMeshTemplates() override { calls.push_back("serious"); }
    void LoadCurrentLanguage() override { calls.push_back("language"); }
    // The language table is the source of the names; a language it doesn't hold gives null.
    const char* GetLanguageName(const LanguageID& language) override
    {
        const LanguageInfo* info = LanguageTable::FindLanguageInfo(language);
        return info != nullptr ? info->Name : nullptr;
    }
    bool SaveConfigFile() override
    {
        calls.push_back("save");
        return true;
    }
    // For tests that care how often one call came and not what came around it; the word must match
    // exactly.
    int Count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }

    // The position in this list is the mode's index, the number the resolution row uses as its
    // value. Fill it before a panel opens, since the row's entries are made from it.
    std::vector<ScreenModeInfo> modes;
    std::vector<std::string> calls;
};

// A listener that clicks through the row's own callbacks and keeps what
// reached it.
class SettingsSpyParent : public DravonInterfaceUISettingsParent
{
public:
    void OnSettingChanged(u32 id, i32 value) override { changes.push_back({id, value}); }
    // The element is noted before its callbacks run, so a click that changes nothing is still
    // seen. The callbacks run at once: when the helper's call returns, the value has already
    // stepped and OnSettingChanged has been called.
    void SimulateClick(UIElement* element) override
    {
        clicked.push_back(element);
        UIEventInfo info;
        info.element = element;
        element->RunEventCallbacks(UIEVENT_CLICK, info);
    }
    struct Change
    {
        u32 id;
        i32 value;
        // The defaulted comparison lets a test compare the whole vector of changes in one
        // expectation.
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> changes;
    // Plain pointers, kept for comparing with a row's arrows; they don't keep the elements alive.
    std::vector<UIElement*> clicked;
};

// Runs the button's click callbacks directly, with no pointer position or input mode involved. A
// null button fails the test here, but the assertion leaves just this function: the calling test
// goes on with its next line.
void Click(UIElement* button)
{
    ASSERT_NE(button, nullptr);
    UIEventInfo info;
    info.element = button;
    button->RunEventCallbacks(UIEVENT_CLICK, info);
}

std::string TextOf(UIElement* row, const char* name)
{
    UIElement* element = row != nullptr ? row->FindElementByName(name) : nullptr;
    if (element == nullptr || !element->IsUITextBase())
        return "<none>";
    return static_cast<UITextBase*>(element)->GetTextKey().c_str();
}

// Points the global facade and delegate at members of this fixture for the length of one test.
// Tests that change the configuration before OpenSettings see it in the rows, because the panel
// reads it while opening.
class SettingsData : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        // The data comes first: the panel's recipe is taken from what is mounted here.
        BuildAndMount(testsupport::DataSourceDir());
        GetGame().GetUIScreenStack().Clear(false);
        GetPendingClose().Clear();
        // The facade and the delegate outlive the test, so what they pointed at is kept for
        // TearDown to put back.
        m_savedConfig = LUAConfigHelper::GetInstance().GetConfig();
        m_savedInput = &GetDravonGameDelegate().GetDelegateInput();
        LUAConfigHelper::GetInstance().SetConfig(&m_config);
        LUAConfigHelper::GetInstance().SetServices(&m_services);
        GetDravonGameDelegate().SetInput(&m_input);
        m_config.m_musicVolume = 0.7f;
        // Chosen to fall between two steps of a tenth: the row shows 3, and what is written back
        // from the row is 0.3, not 0.35.
        m_config.m_sfxVolume = 0.35f;
        m_config.m_voiceVolume = 1.0f;
        m_config.m_fullScreenMode = true;
        m_config.m_rendererConfig.m_gfxQualityLevel = 4;
        // The order matters, since tests name modes by index: 1280x720 is 0 and the 1920x1080
        // modes are 1 to 3. The 50 Hz one at index 1 isn't offered, so the row's values are 0, 2
        // and 3, and the mode configured below is 2.
        m_services.modes = {{1280, 720, 60}, {1920, 1080, 50}, {1920, 1080, 60}, {1920, 1080, 144}};
        m_config.m_rendererConfig.m_fullScreenWidth = 1920;
        m_config.m_rendererConfig.m_fullScreenHeight = 1080;
        m_config.m_rendererConfig.m_fullScreenRefreshRate = 60;
        ResetChannels();
    }
    void TearDown() override
    {
        // The pointer is empty when a test opened no screen or its screen is already gone, so
        // nothing is released twice.
        if (DravonUIScreenWithPanels* screen = m_screen.Get())
            screen->Release();
        // The release is finished by queued tasks. Running them here lets the panel go while the
        // facade, the input and the configuration it may use are still in place.
        RenderTaskStream::FlushTasks(true);
        GetGame().GetUIScreenStack().Clear(false);
        GetPendingClose().Clear();
        // From here on the globals must stop pointing at m_input, m_services and m_config, which
        // die with the fixture.
        GetDravonGameDelegate().SetInput(m_savedInput);
        LUAConfigHelper::GetInstance().SetServices(nullptr);
        LUAConfigHelper::GetInstance().SetConfig(m_savedConfig);
        ResetChannels();
        GetUIProperties().Clear();
        // The data was mounted first, so its own teardown comes last, after the elements made from
        // it.
        BuiltDataFixture::TearDown();
    }
    // The channel volumes are global and the volume rows write to them live, so they are put back
    // both before and after a test; otherwise one test's volume would show up in the next.
    static void ResetChannels()
    {
        DravonSoundGroupPlayer& groups = GetDravonSoundGroupPlayer();
        for (u32 channel = 0; channel < DravonSoundGroupPlayer::kChannelCount; ++channel)
            groups.SetChannelVolume(channel, DravonSoundGroupPlayer::kDefaultVolume, 0.0f);
        groups.ClearRequests();
    }

    // A panel screen holding the settings panel of the sample's recipe.
    DravonUIPanelSettings* RegisterSettings()
    {
        auto* screen = new DravonUIScreenWithPanels();
        // The safe pointer watches the screen without owning it: it becomes null once the screen
        // is destroyed, and the screen itself has to be released.
        m_screen = screen;
        auto* panel = new DravonUIPanelSettings();
        panel->SetOpenSound("");
        panel->SetCloseSound("");
        panel->GetHelper().SetHighlightSound("");
        if (screen->RegisterPanel(panel, "Settings", "UI/SettingsUI", "ROOT") == nullptr)
            return nullptr;
        return panel;
    }
    // Gives null when the panel could not be registered, so callers assert on the result before
    // using it.
    DravonUIPanelSettings* OpenSettings()
    {
        DravonUIPanelSettings* panel = RegisterSettings();
        if (panel != nullptr)
            m_screen->OpenPanel("Settings", nullptr);
        return panel;
    }
    // Null both for an id without a setting and for a setting whose row element has been
    // destroyed.
    static UIElement* Row(DravonUIPanelSettings* panel, i32 id)
    {
        const Helper::Setting* setting = panel->GetHelper().FindSetting(id);
        return setting != nullptr ? setting->Row.Get() : nullptr;
    }
    // Null for an unknown id; passed on to Click, that fails the test with a message rather than a
    // crash.
    static UIElement* Arrow(DravonUIPanelSettings* panel, i32 id, bool right)
    {
        const Helper::Setting* setting = panel->GetHelper().FindSetting(id);
        if (setting == nullptr)
            return nullptr;
        return right ? setting->RightButton.Get() : setting->LeftButton.Get();
    }
    static float Channel(u32 channel) { return GetDravonSoundGroupPlayer().GetChannelVolume(channel); }

    EngineConfig m_config;
    SettingsRecordingServices m_services;
    delegatetest::ScriptedInput m_input;
    EngineConfig* m_savedConfig = nullptr;
    DravonDelegateInput* m_savedInput = nullptr;
    SafePointer<DravonUIScreenWithPanels> m_screen;
};

// The helper alone, on rows of the recipe's own slot under a category made
// from the recipe.
class SettingsRows : public SettingsData
{
protected:
    void SetUp() override
    {
        // The base comes first, because the recipe below needs the mounted data.
        SettingsData::SetUp();
        m_root = UIElement::CreateFromRecipe("UI/SettingsUI", "ROOT", &GetUIProperties());
        ASSERT_NE(m_root.Get(), nullptr);
        UIElement* layout = m_root->FindElementByName(DravonUIPanelSettings::kLayoutName);
        ASSERT_NE(layout, nullptr);
        // The row slot lives inside the category, so the category has to be made before the helper
        // can add a row to it.
        UIElement* category =
            UIElement::CreateElementFromSubRecipe(layout, DravonUIPanelSettings::kCategoryRecipe);
        ASSERT_NE(category, nullptr);
        m_root->AddChild(category);
        // The parent must be set before the first AddSetting, which makes nothing without one. The
        // listener is needed for the arrows: ClickLeft and ClickRight reach the buttons through
        // its SimulateClick.
        m_helper.SetParent(category);
        m_helper.SetListener(&m_parent);
        for (i32 id = 0; id < 3; ++id)
        {
            // Three rows with ids 0 to 2, so the highlight wraps after the third. They share one
            // title, as the tests tell them apart by id.
            ASSERT_NE(m_helper.AddSetting(id, "UI/Settings/MusicVolume", false), nullptr);
            // Both ends are included: 0 to 10 makes 11 entries.
            m_helper.AddNumericRange(id, 0, 10);
            // Every row starts on its first entry and applied, with its left arrow off.
            m_helper.SetValue(id, 0, true);
        }
    }
    void TearDown() override
    {
        // The helper lets go of its settings while their rows still exist; the root, and the rows
        // under it, are released afterwards.
        m_helper.Clear();
        if (UIElement* root = m_root.Get())
            root->Release();
        SettingsData::TearDown();
    }
    // An arrow counts as shown when it is both visible and enabled, so one that is hidden but
    // still clickable, or drawn but dead, reads as off. The setting isn't checked for null: pass
    // an id that SetUp added.
    bool Shown(i32 id, bool right)
    {
        const Helper::Setting* setting = m_helper.FindSetting(id);
        UIElement* arrow = right ? setting->RightButton.Get() : setting->LeftButton.Get();
        return arrow->IsVisibleFlag() && arrow->IsEnabledFlag();
    }

    SafePointer<UIElement> m_root;
    Helper m_helper;
    SettingsSpyParent m_parent;
};

TEST_F(SettingsRows, ARowFromTheSlotRecipeKeepsItsPartsAndIsAddedToItsParent)
{
    const Helper::Setting* setting = m_helper.FindSetting(1);
    ASSERT_NE(setting, nullptr);
    ASSERT_NE(setting->Row.Get(), nullptr);
    EXPECT_EQ(setting->Row->GetParent(), m_helper.GetParent());
    ASSERT_NE(setting->LeftButton.Get(), nullptr);
    ASSERT_NE(setting->RightButton.Get(), nullptr);
    // The helper sets this flag on both arrows.
    EXPECT_NE(setting->LeftButton->GetExtraFlags() & Helper::kArrowExtraFlag, 0u);
    EXPECT_NE(setting->RightButton->GetExtraFlags() & Helper::kArrowExtraFlag, 0u);
    EXPECT_EQ(TextOf(setting->Row.Get(), "TITLE"), "UI/Settings/MusicVolume");
    EXPECT_EQ(m_helper.GetValueCount(1), 11);

    // Without a parent, or a parent without the slot, nothing is made.
    Helper orphan;
    EXPECT_EQ(orphan.AddSetting(0, "UI/Settings/MusicVolume", false), nullptr);
    // HEADER is an element of the same recipe that lacks the row slot, which makes it a valid
    // parent with nothing to build from.
    orphan.SetParent(m_root.Get()->FindElementByName("HEADER"));
    EXPECT_EQ(orphan.AddSetting(0, "UI/Settings/MusicVolume", false), nullptr);
    EXPECT_EQ(orphan.AddSettingForElement(nullptr, 0, "x", false), nullptr);
    // The failed attempts must leave no half-made setting behind.
    EXPECT_EQ(orphan.GetSettingCount(), 0);
}

TEST_F(SettingsRows, SetValueShowsTheEntryAndTheArrowsOnItsSides)
{
    struct Case
    {
        const char* label;
        i32 value;
        bool applied;
        // A row keeps two numbers: the entry now showing and the entry last applied. Stepping or
        // an unapplied SetValue moves the first and leaves the second, which is what Cancel can go
        // back to.
        i32 current;
        i32 appliedAfter;
        bool left;
        bool right;
        bool warned;
    };
    // Each case starts from 4 applied.
    const std::vector<Case> cases = {
        {"first", 0, true, 0, 0, false, true, false},
        {"last", 10, true, 10, 10, true, false, false},
        {"middle, not applied", 6, false, 6, 4, true, true, false},
        {"unknown, applied: the first entry", 42, true, 0, 0, false, true, true},
        {"unknown, not applied: nothing changes", 42, false, 4, 4, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Done before the log capture starts, so just the second SetValue can supply the warning.
        // From 4, the value 42 is outside 0 to 10: applied, it falls back to 0 and 0 with the left
        // arrow off; not applied, it leaves 4 and 4 with both arrows on.
        m_helper.SetValue(1, 4, true);
        LogCapture log;
        m_helper.SetValue(1, c.value, c.applied);
        // No case expects -1, so an output left unwritten would be noticed.
        i32 applied = -1;
        EXPECT_EQ(m_helper.GetValue(1, &applied), c.current);
        EXPECT_EQ(applied, c.appliedAfter);
        EXPECT_EQ(Shown(1, false), c.left);
        EXPECT_EQ(Shown(1, true), c.right);
        // Entries made by AddNumericRange show their own number as text.
        EXPECT_EQ(m_helper.GetValueText(1), NameString(std::to_string(c.current).c_str()));
        // Checks both directions: the warning must be there when the case asks for it and absent
        // when it doesn't.
        EXPECT_EQ(log.Contains("SETTINGS: Invalid Value [42] for setting with id [1]"), c.warned)
            << log.All();
    }
    // An unknown id: getters answer nothing, the rest does nothing.
    i32 applied = -1;
    EXPECT_EQ(m_helper.GetValue(9, &applied), 0);
    // The output is written even for an unknown id: it goes from -1 to 0.
    EXPECT_EQ(applied, 0);
    EXPECT_TRUE(m_helper.GetValueText(9).IsEmpty());
    EXPECT_EQ(m_helper.GetValueCount(9), 0);
    m_helper.SetValue(9, 1, true);
    m_helper.ClickRight(9);
    EXPECT_TRUE(m_parent.clicked.empty());
}

TEST_F(SettingsRows, TheArrowsStepByIndexAndReportTheNewValue)
{
    // The gaps are uneven on purpose of the check: stepping must go from entry to entry, 5 to 20
    // to 80, and not by adding one to the number.
    m_helper.ClearValues(2);
    for (i32 value : {5, 20, 80})
        m_helper.AddValue(2, value, std::to_string(value).c_str());
    m_helper.SetValue(2, 5, true);

    // The path under test runs from ClickRight to the listener's SimulateClick, into the button's
    // own callback, and back to the listener as OnSettingChanged.
    m_helper.ClickRight(2);
    m_helper.ClickRight(2);
    EXPECT_EQ(m_parent.changes, (std::vector<SettingsSpyParent::Change>{{2, 20}, {2, 80}}));
    EXPECT_EQ(m_helper.GetValueText(2), NameString("80"));
    // At the last entry the right arrow is off: a click asks nothing.
    m_helper.ClickRight(2);
    // This goes past ClickRight and runs the button's callback itself, so the callback too has to
    // stay quiet on the last entry.
    Click(m_helper.FindSetting(2)->RightButton.Get());
    EXPECT_EQ(m_parent.changes.size(), 2u);
    m_helper.ClickLeft(2);
    EXPECT_EQ(m_parent.changes.back(), (SettingsSpyParent::Change{2, 20}));
    i32 applied = 0;
    // Four steps were asked for and three made, yet the applied value is still the 5 set at the
    // start: the arrows move the showing entry alone.
    EXPECT_EQ(m_helper.GetValue(2, &applied), 20);
    EXPECT_EQ(applied, 5);
}

TEST_F(SettingsRows, TheHighlightWrapsAndEveryMoveOrChangeSetsTheMovedFlag)
{
    struct Case
    {
        i32 start; // -1: none
        i32 delta;
        // With three rows, 0 by 4 gives 1, the remainder of 4 by 3. No highlight is a case of its
        // own: from none, one step back lands on the last row, 2, whereas plain arithmetic on -1
        // would give -2 and wrap to 1.
        i32 expected;
    };
    for (const Case& c :
         std::vector<Case>{{-1, 1, 0}, {-1, -1, 2}, {0, -1, 2}, {2, 1, 0}, {1, 1, 2}, {0, 4, 1}})
    {
        SCOPED_TRACE(std::to_string(c.start) + " by " + std::to_string(c.delta));
        // Outside the gamepad mode ResetHighlight leaves no row highlighted, which is the starting
        // point the next lines count from.
        m_input.inputMode = 1;
        m_helper.ResetHighlight();
        // Counting from none, which is -1, a move of start + 1 lands on start: for 2 that is a
        // move of 3.
        if (c.start >= 0)
            m_helper.MoveHighlight(c.start + 1);
        // The reset and the move above may have set the flag; clearing it shows that the move
        // under test sets it by itself.
        m_helper.SetMoved(false);
        m_helper.MoveHighlight(c.delta);
        EXPECT_EQ(m_helper.GetHighlightedIndex(), c.expected);
        EXPECT_TRUE(m_helper.IsMoved());
    }

    // On the last value a step right clicks nothing, and still counts as a
    // move; a step left clicks the visible left arrow.
    m_helper.ResetHighlight();
    // One step from none highlights row 0, the row the next lines change.
    m_helper.MoveHighlight(1);
    m_helper.SetValue(0, 10, true);
    m_helper.SetMoved(false);
    m_helper.ChangeHighlighted(1);
    // Neither the highlight moves nor SetValue go through a click, so the spy's list is still
    // empty here.
    EXPECT_TRUE(m_parent.clicked.empty());
    EXPECT_TRUE(m_helper.IsMoved());
    m_helper.ChangeHighlighted(-1);
    ASSERT_EQ(m_parent.clicked.size(), 1u);
    EXPECT_EQ(m_parent.clicked[0], m_helper.FindSetting(0)->LeftButton.Get());
    EXPECT_EQ(m_helper.GetValue(0), 9);

    // In the gamepad mode a reset highlights the first row.
    m_input.inputMode = Helper::kGamepadMode;
    m_helper.SetMoved(false);
    m_helper.ResetHighlight();
    EXPECT_EQ(m_helper.GetHighlightedIndex(), 0);
    // The flag makes the panel wait for the stick to rest, so a stick already held doesn't move
    // the fresh highlight straight away.
    EXPECT_TRUE(m_helper.IsMoved());
    m_input.inputMode = 1;
    m_helper.ResetHighlight();
    EXPECT_EQ(m_helper.GetHighlightedIndex(), -1);
}

// No fixture is needed: the choice depends on nothing but the modes passed in.
TEST(SettingsScreenModes, EachSizeOffersItsSixtyOrThirtyHertzModeAndItsFastest)
{
    struct Case
    {
        const char* label;
        std::vector<ScreenModeInfo> modes;
        // Indices into modes, not the modes themselves. In the grouped case the last size has 30,
        // 60 and 120 Hz at indices 2, 3 and 4: 60 is preferred over 30 and 120 is the fastest,
        // which leaves 3 and 4.
        std::vector<u32> offered;
    };
    const std::vector<Case> cases = {
        {"60 and the fastest", {{1920, 1080, 50}, {1920, 1080, 60}, {1920, 1080, 144}}, {1, 2}},
        {"only 75 Hz modes: all of them", {{1600, 900, 75}, {1600, 900, 75}}, {0, 1}},
        {"30 Hz when there is no 60", {{1280, 720, 24}, {1280, 720, 30}, {1280, 720, 25}}, {1}},
        {"60 is the fastest: once", {{800, 600, 50}, {800, 600, 60}}, {1}},
        {"neither: every mode in order", {{1024, 768, 72}, {1024, 768, 85}}, {0, 1}},
        {"sizes are grouped one after another",
         {{800, 600, 60}, {1024, 768, 75}, {1280, 720, 30}, {1280, 720, 60}, {1280, 720, 120}},
         {0, 1, 3, 4}},
        {"the first of two 60 Hz modes", {{640, 480, 60}, {640, 480, 60}}, {0}},
        {"no modes", {}, {}},
    };
    for (const Case& c : cases)
    {
        // When the preferred mode is also the fastest it appears once: of 24, 30 and 25 Hz, index
        // 1 is both. A size with neither 60 nor 30 keeps all its modes, even two equal ones.
        SCOPED_TRACE(c.label);
        Dynarray<u32> offered;
        DravonUIPanelSettings::CollectOfferedScreenModes(c.modes.data(), static_cast<u32>(c.modes.size()),
                                                         offered);
        EXPECT_EQ(std::vector<u32>(offered.Data, offered.Data + offered.Size()), c.offered);
    }
}

TEST_F(SettingsData, BindBuildsTheThreeCategoriesOfRowsAndOpenReadsTheConfiguration)
{
    // Set before opening, because the rows take their values from the configuration at that
    // moment. The log capture also has to start before it, to catch the warning about the quality.
    m_config.m_rendererConfig.m_gfxQualityLevel = 3;
    m_config.m_customParam1 = 1;
    LogCapture log;
    DravonUIPanelSettings* panel = OpenSettings();
    ASSERT_NE(panel, nullptr);
    UIElement* layout = panel->GetRootElement()->FindElementByName(DravonUIPanelSettings::kLayoutName);
    ASSERT_NE(layout, nullptr);

    // The recipe's own category went; the three made hold their rows.
    std::vector<std::vector<i32>> categories;
    std::vector<std::string> titles;
    for (UIElement* category = layout->GetFirstChild(); category != nullptr;
         category = category->GetNextSibling())
    {
        categories.emplace_back();
        for (i32 id = 0; id < DravonUIPanelSettings::kSettingCount; ++id)
        {
            if (Row(panel, id) != nullptr && Row(panel, id)->GetParent() == category)
                categories.back().push_back(id);
        }
        // The title is a direct child of the category, found by its recipe's name, and the text
        // sits one level deeper in "TITLE".
        UIElement* title = category->FindChild(NameString(DravonUIPanelSettings::kCategoryTitleRecipe));
        titles.push_back(title != nullptr ? TextOf(title, "TITLE") : "<none>");
    }
    EXPECT_EQ(categories, (std::vector<std::vector<i32>>{{0, 1}, {2, 3, 4, 5}, {6, 7}}));
    EXPECT_EQ(titles, (std::vector<std::string>{"UI/Settings/AudioSettings", "UI/Settings/VideoSettings",
                                                "UI/Settings/MiscSettings"}));

    Helper& helper = panel->GetHelper();
    // 0.7 and 0.35 in the configuration: 7 and 3 (floating point must not
    // turn 0.7 into 6).
    EXPECT_EQ(helper.GetValue(DravonUIPanelSettings::kMusicVolume), 7);
    // The step is rounded down: ten times 0.35 is 3.5, which shows as 3.
    EXPECT_EQ(helper.GetValue(DravonUIPanelSettings::kEffectsVolume), 3);
    EXPECT_EQ(helper.GetValueText(DravonUIPanelSettings::kMusicVolume), NameString("7"));
    // Quality 3 is no choice: the first one shows, with the warning.
    EXPECT_EQ(helper.GetValue(DravonUIPanelSettings::kQuality), 2);
    EXPECT_EQ(TextOf(Row(panel, DravonUIPanelSettings::kQuality), "VALUE"), "UI/Settings/QualityLevels/Low");
    EXPECT_TRUE(log.Contains("SETTINGS: Invalid Value [3] for setting with id [3]")) << log.All();
    EXPECT_EQ(helper.GetValue(DravonUIPanelSettings::kFullScreen), 1);
    EXPECT_EQ(helper.GetValue(DravonUIPanelSettings::kTemperatureScale), 1);
    EXPECT_EQ(helper.GetValue(DravonUIPanelSettings::kPencilEffect), 0);
    // The full-screen table: 1280x720 at 60, then 1920x1080 at 60 and 144;
    // the configured mode is 1920x1080 at 60.
    EXPECT_EQ(helper.GetValueCount(DravonUIPanelSettings::kResolution), 3);
    // The value is the mode's index in the device's list, not its place in the row: the entry is
    // second of three, yet its value is 2 because the 50 Hz mode at index 1 was left out.
    EXPECT_EQ(helper.GetValue(DravonUIPanelSettings::kResolution), 2);
    EXPECT_EQ(helper.GetValueText(DravonUIPanelSettings::kResolution), NameString("1920x1080 (60Hz)"));
    // Opening wrote nothing.
    EXPECT_TRUE(m_services.calls.empty());
}

TEST_F(SettingsData, VolumesChangeLiveAndCancelPutsThemBackWithoutSaving)
{
    struct Case
    {
        const char* label;
        std::function<void(DravonUIPanelSettings*)> cancel;
    };
    const std::vector<Case> cases = {
        {"the Cancel button", [](DravonUIPanelSettings* panel)
         { Click(panel->GetRootElement()->FindElementByName(DravonUIPanelSettings::kCancelButtonName)); }},
        {"Escape",
         [this](DravonUIPanelSettings* panel)
         {
             m_input.keyDown = 1;
             panel->ProcessInput();
             // The key is released again after one round of input, so the next case doesn't open
             // its panel with it held down.
             m_input.keyDown = 0xFFFFFFFF;
         }},
        {"the pad's B",
         [this](DravonUIPanelSettings* panel)
         {
             m_input.inputMode = 0;
             m_input.padButtonDown = GetGamepadActionButton(GAMEPAD_ACTION_BACK);
             m_input.padButtonConsumed = false;
             panel->ProcessInput();
             m_input.padButtonDown = 0;
             // The pad button and the mode are put back, so a later case would start from the same
             // input as the first.
             m_input.inputMode = 1;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The case before left 0.3 for the effects, not 0.35, so both volumes are set again before
        // the panel reads them.
        m_config.m_musicVolume = 0.7f;
        m_config.m_sfxVolume = 0.35f;
        ResetChannels();
        m_services.calls.clear();
        GetPendingClose().Clear();
        // m_screen is about to watch a new screen. Without this release the old one would be lost,
        // as TearDown releases just the one m_screen points at.
        if (DravonUIScreenWithPanels* old = m_screen.Get())
            old->Release();
        DravonUIPanelSettings* panel = OpenSettings();
        ASSERT_NE(panel, nullptr);

        // One step from 7 to 8, written to the configuration and the music channel at once,
        // without Apply.
        Click(Arrow(panel, DravonUIPanelSettings::kMusicVolume, true));
        EXPECT_FLOAT_EQ(m_config.m_musicVolume, 0.8f);
        EXPECT_FLOAT_EQ(Channel(DravonUIPanelSettings::kMusicChannel), 0.8f);
        Click(Arrow(panel, DravonUIPanelSettings::kEffectsVolume, false));
        // The step goes from the shown 3 to 2, so the result is 0.2; taking a tenth from the
        // configured 0.35 would give 0.25.
        EXPECT_FLOAT_EQ(m_config.m_sfxVolume, 0.2f);
        // The effects row drives channels 0 to 3 together. Channel 4 must keep its default, and
        // the music channel lies outside this range as well.
        for (u32 channel = 0; channel <= 3; ++channel)
            EXPECT_FLOAT_EQ(Channel(channel), 0.2f) << channel;
        EXPECT_FLOAT_EQ(Channel(4), DravonSoundGroupPlayer::kDefaultVolume);
        // Rows other than the volumes wait for Apply; the resolution and
        // the language among them, which Cancel must not write back (a
        // device reset and a language reload for nothing).
        Click(Arrow(panel, DravonUIPanelSettings::kTemperatureScale, true));
        // One step left goes from mode 2 to mode 0, the 1280x720 one, since mode 1 isn't offered.
        Click(Arrow(panel, DravonUIPanelSettings::kResolution, false));
        Click(Arrow(panel, DravonUIPanelSettings::kFullScreen, false));
        // The row already shows 1 while the configuration still holds 0: the change exists in the
        // row alone.
        EXPECT_EQ(m_config.m_customParam1, 0u);
        EXPECT_EQ(m_services.calls, (std::vector<std::string>{}));

        LogCapture log;
        c.cancel(panel);
        EXPECT_TRUE(log.Contains("SETTINGS: music volume restored to 0.7")) << log.All();
        EXPECT_FLOAT_EQ(m_config.m_musicVolume, 0.7f);
        // Cancel writes back the step applied when the panel opened, not the original number: 0.35
        // became 3, and 3 becomes 0.3.
        EXPECT_FLOAT_EQ(m_config.m_sfxVolume, 0.3f);
        EXPECT_FLOAT_EQ(Channel(DravonUIPanelSettings::kMusicChannel), 0.7f);
        EXPECT_FLOAT_EQ(Channel(0), 0.3f);
        EXPECT_EQ(m_config.m_customParam1, 0u);
        EXPECT_EQ(m_services.calls, (std::vector<std::string>{}));
        EXPECT_TRUE(m_config.m_fullScreenMode);
        EXPECT_FALSE(panel->IsDeviceChanged());
        // Cancel asks for the close through the pending request and doesn't close the panel inside
        // the click or the input handling.
        EXPECT_TRUE(GetPendingClose().Pending);
    }
}

TEST_F(SettingsData, ApplyWritesOnlyTheChangedRowsSavesOnceAndResetsTheDeviceOnlyWhenNeeded)
{
    DravonUIPanelSettings* panel = OpenSettings();
    ASSERT_NE(panel, nullptr);
    // Only the temperature scale: no device reset.
    Click(Arrow(panel, DravonUIPanelSettings::kTemperatureScale, true));
    Click(panel->GetRootElement()->FindElementByName(DravonUIPanelSettings::kApplyButtonName));
    EXPECT_EQ(m_config.m_customParam1, 1u);
    EXPECT_EQ(m_services.calls, (std::vector<std::string>{"save"}));
    EXPECT_TRUE(GetPendingClose().Pending);

    // Quality and pencil lines, by the pad's A: written, one save, then the
    // device settings once.
    GetPendingClose().Clear();
    m_services.calls.clear();
    // The same panel is opened a second time. It reads the configuration again, so the 1 applied
    // before is now the row's starting value.
    m_screen->OpenPanel("Settings", nullptr);
    EXPECT_EQ(panel->GetHelper().GetValue(DravonUIPanelSettings::kTemperatureScale), 1);
    // From 4 the entry to the left is 2, because 3 isn't one of the choices.
    Click(Arrow(panel, DravonUIPanelSettings::kQuality, false));
    Click(Arrow(panel, DravonUIPanelSettings::kPencilEffect, true));
    m_input.inputMode = 0;
    m_input.padButtonDown = GetGamepadActionButton(GAMEPAD_ACTION_ACCEPT);
    panel->ProcessInput();
    EXPECT_EQ(m_config.m_rendererConfig.m_gfxQualityLevel, 2u);
    EXPECT_EQ(m_config.m_customParam0, 1u);
    // The temperature scale wasn't touched this time and keeps what the first Apply wrote.
    EXPECT_EQ(m_config.m_customParam1, 1u);
    // The order counts: the save comes before the device reset, and the mesh templates are rebuilt
    // after it. Two changed rows still cause one of each.
    EXPECT_EQ(m_services.calls, (std::vector<std::string>{"save", "reset", "serious"}));
    // Apply clears the mark once the reset is requested, so the next Apply doesn't reset again for
    // the same change.
    EXPECT_FALSE(panel->IsDeviceChanged());
}

TEST_F(SettingsData, TheLanguageRowGivesAncientAPlaceButNoValue)
{
    DravonUIPanelSettings* panel = nullptr;
    std::vector<i32> values;
    std::vector<std::string> names;
    {
        // The panel has to open and go within this block, because its language list and texts come
        // from this manager.
        ScratchStringManager strings;
        panel = OpenSettings();
        ASSERT_NE(panel, nullptr);
        // A reference into the panel, valid for as long as the panel lives. Position 0 is
        // "Default" and the manager's languages follow, which is why the sizes differ by one.
        const DynarraySafe<LanguageID>& languages = panel->GetLanguages();
        // "Default" first, then every language the manager lists.
        Dynarray<StringManager::AvailableLanguage> listed;
        strings.Manager().GetAvailableLanguages(listed);
        ASSERT_EQ(languages.Size(), listed.Size() + 1);
        EXPECT_TRUE(languages[0].IsEmpty());
        Helper::Setting* row = panel->GetHelper().FindSetting(DravonUIPanelSettings::kLanguage);
        ASSERT_NE(row, nullptr);
        for (const Helper::Setting::Value& value : row->Values)
        {
            values.push_back(value.Number);
            names.emplace_back(value.Text.c_str());
        }
        i32 ancient = -1;
        // Looks Ancient up in the panel's own list. It starts at 1, past the empty id of
        // "Default".
        for (i32 i = 1; i < languages.Size(); ++i)
        {
            if (languages[i] == LanguageTable::Get(LanguageTable::kAncient).GUID)
                ancient = i;
        }
        ASSERT_GT(ancient, 0);
        // Ancient is the one position without an entry. The row's values therefore skip a number
        // there: with Ancient at position 3 they would run 0, 1, 2, 4, so an entry's place in the
        // row and its value must not be mixed up.
        EXPECT_EQ(values.size(), static_cast<size_t>(languages.Size() - 1));
        EXPECT_EQ(std::find(values.begin(), values.end(), ancient), values.end());
        EXPECT_EQ(std::find(names.begin(), names.end(), "Ancient"), names.end());
        EXPECT_EQ(names.front(), "Default");
        // Each value names its own position in the list.
        for (size_t i = 1; i < values.size(); ++i)
            EXPECT_STREQ(names[i].c_str(), listed[values[i] - 1].Name);

        // The current language (English, the default) is found in the list.
        const i32 current = panel->GetHelper().GetValue(DravonUIPanelSettings::kLanguage);
        ASSERT_GT(current, 0);
        EXPECT_EQ(languages[current], LanguageTable::Get(LanguageTable::kEnglish).GUID);

        // Choosing another language and applying switches under the loading
        // screen and saves once.
        Click(Arrow(panel, DravonUIPanelSettings::kLanguage, current > 1 ? false : true));
        const i32 chosen = panel->GetHelper().GetValue(DravonUIPanelSettings::kLanguage);
        panel->Apply();
        // Counted one by one, since Apply may make other calls between these two.
        EXPECT_EQ(m_services.Count("language"), 1);
        EXPECT_EQ(m_services.Count("save"), 1);
        // The configuration keeps the language by its name, not by its id.
        EXPECT_STREQ(m_config.m_textLanguage.GetText(),
                     LanguageTable::FindLanguageInfo(languages[chosen])->Name);
        // Released and flushed inside the block, so that no part of the panel is left when the
        // string manager goes.
        if (DravonUIScreenWithPanels* screen = m_screen.Get())
            screen->Release();
        RenderTaskStream::FlushTasks(true);
    }
}

TEST_F(SettingsData, AnInstalledTranslationRebuildsTheRowsAndOtherEventsDoNot)
{
    DravonUIPanelSettings* panel = OpenSettings();
    ASSERT_NE(panel, nullptr);
    // A safe pointer, so that the destruction of the old row can be seen as null after the
    // rebuild.
    SafePointer<UIElement> oldRow = Row(panel, DravonUIPanelSettings::kMusicVolume);
    // An unapplied change serves as the marker: it survives an event that leaves the rows alone,
    // and is lost when they are rebuilt from the configuration.
    Click(Arrow(panel, DravonUIPanelSettings::kPencilEffect, true));

    GetDravonTovelManager().SendTovelEvent(DravonTovelManager::kStatusCatalogueFetched);
    EXPECT_EQ(Row(panel, DravonUIPanelSettings::kMusicVolume), oldRow.Get());
    EXPECT_EQ(panel->GetHelper().GetValue(DravonUIPanelSettings::kPencilEffect), 1);

    GetDravonTovelManager().SendTovelEvent(DravonTovelManager::kStatusPackLoaded);
    // The old rows are released by the rebuild and destroyed by queued tasks; until those have
    // run, oldRow could still point at its element.
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(panel->GetHelper().GetSettingCount(), DravonUIPanelSettings::kSettingCount);
    EXPECT_NE(Row(panel, DravonUIPanelSettings::kMusicVolume), nullptr);
    EXPECT_EQ(oldRow.Get(), nullptr);
    EXPECT_EQ(panel->GetHelper().GetValue(DravonUIPanelSettings::kPencilEffect), 0);
    i32 categories = 0;
    UIElement* layout = panel->GetRootElement()->FindElementByName(DravonUIPanelSettings::kLayoutName);
    // Children already released but still linked to the layout are left out of the count.
    for (UIElement* child = layout->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        categories += child->IsReleased() ? 0 : 1;
    EXPECT_EQ(categories, 3);

    // A panel that is gone no longer listens.
    const i32 listeners = GetDravonTovelManager().GetListenerCount();
    m_screen->Release();
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(GetDravonTovelManager().GetListenerCount(), listeners - 1);
    // Passes by not crashing: the event must find no trace of the destroyed panel.
    GetDravonTovelManager().SendTovelEvent(DravonTovelManager::kStatusPackLoaded);
}

TEST_F(SettingsData, TheStickMovesOnlyAfterItHasRestedBelowTheThreshold)
{
    // Set before opening, because it is the opening in this mode that highlights a row.
    m_input.inputMode = 0;
    DravonUIPanelSettings* panel = OpenSettings();
    ASSERT_NE(panel, nullptr);
    Helper& helper = panel->GetHelper();
    // Opening in the gamepad mode highlights the first row and waits for
    // the stick to rest.
    EXPECT_EQ(helper.GetHighlightedIndex(), 0);
    EXPECT_TRUE(helper.IsMoved());

    // The steps build on each other: each starts from the highlight and the flag the one before
    // left, so their order can't be changed.
    struct Step
    {
        const char* label;
        Vector stick;
        u32 padButton;
        i32 highlighted;
        // True while the panel waits for rest. Moving sets it and so blocks a repeat while the
        // stick is held. A reading of 0.2 on one axis still keeps it waiting, 0.1 on both ends the
        // wait.
        bool moved;
    };
    const std::vector<Step> steps = {
        {"held up while waiting: nothing", Vector(0.0f, 0.9f, 0, 0), 0, 0, true},
        {"at the threshold: still waiting", Vector(0.2f, 0.1f, 0, 0), 0, 0, true},
        {"below it: rested", Vector(0.1f, 0.1f, 0, 0), 0, 0, false},
        {"up wraps to the last row", Vector(0.0f, 0.5f, 0, 0), 0, 7, true},
        {"rest", Vector(), 0, 7, false},
        {"the d-pad down", Vector(), 2, 0, true},
        {"rest again", Vector(), 0, 0, false},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.label);
        m_input.stick = step.stick;
        m_input.padButtonDown = step.padButton;
        m_input.padButtonConsumed = false;
        // One round of input for each step. With eight rows, up from row 0 wraps to 7, and the
        // d-pad's down wraps from 7 back to 0 and makes the panel wait just as the stick does.
        panel->ProcessInput();
        EXPECT_EQ(helper.GetHighlightedIndex(), step.highlighted);
        EXPECT_EQ(helper.IsMoved(), step.moved);
    }

    // Right on the music row steps it through the panel screen's click, live.
    m_input.stick = Vector(0.6f, 0.0f, 0, 0);
    panel->ProcessInput();
    EXPECT_EQ(helper.GetValue(DravonUIPanelSettings::kMusicVolume), 8);
    EXPECT_FLOAT_EQ(m_config.m_musicVolume, 0.8f);

    // A change to the gamepad mode waits for the stick again.
    helper.SetMoved(false);
    panel->OnInputModeChanged(0);
    EXPECT_TRUE(helper.IsMoved());
    EXPECT_EQ(helper.GetHighlightedIndex(), 0);
}

// Where the delegate is left around the in-game test: a state that owns
// nothing.
class SettingsParkingState : public DravonGameStateBase
{
public:
    SettingsParkingState() : DravonGameStateBase("SettingsTestParking") {}
    // Entering and leaving do nothing, so the delegate can rest here without building or releasing
    // a screen.
    void OnEnter() override {}
    void OnExit() override {}
};

TEST_F(SettingsData, InGameTheTemperatureScaleAloneRefreshesTheHudWithoutADeviceReset)
{
    // Lives for the whole program: the delegate may keep pointing at it.
    static auto* s_parking = new SettingsParkingState;
    // Leaves whatever state was current before the game state is entered, so that state is not
    // left from within this test's own switch.
    GetDravonGameDelegate().SetCurrentState(s_parking);
    auto state = std::make_unique<DravonGameStateGame>("Game");
    GetDravonGameDelegate().SetCurrentState(state.get());
    ASSERT_NE(GetDravonGameDelegate().GetInGameScreen(), nullptr);
    ASSERT_NE(GetDravonGameDelegate().OpenUIPanel("Settings", nullptr, false), nullptr);
    // The game state registers and makes this panel itself, unlike in the other tests, and
    // m_screen stays empty. The cast checks the panel's kind along the way.
    auto* panel =
        dynamic_cast<DravonUIPanelSettings*>(state->GetPanelScreen()->GetPanelController("Settings"));
    ASSERT_NE(panel, nullptr);
    panel->SetCloseSound("");

    Click(Arrow(panel, DravonUIPanelSettings::kTemperatureScale, true));
    // Opening the game state and the panel has filled the call log; emptied here, it holds what
    // Apply causes.
    ClearGameSystemCalls();
    panel->Apply();
    // The in-game screen is told of the new scale directly, which is why the save below can be the
    // single service call.
    EXPECT_FALSE(delegatetest::CallsSince("DravonUIScreenInGame::UpdateTemperature").empty());
    EXPECT_EQ(m_config.m_customParam1, 1u);
    EXPECT_EQ(m_services.calls, (std::vector<std::string>{"save"}));

    // The delegate keeps a plain pointer to the state, so it has to leave before the state is
    // destroyed on the next line.
    GetDravonGameDelegate().SetCurrentState(s_parking);
    state.reset();
    RenderTaskStream::FlushTasks(true);
    ClearGameSystemCalls();
}

TEST_F(SettingsData, TheGamepadPictureClosesByItsButtonAndThePadsAAndB)
{
    // One panel class serves both pictures, so both recipes must supply the same button.
    for (const char* recipe : {"UI/GamepadUI", "UI/GamepadCombatUI"})
    {
        SCOPED_TRACE(recipe);
        auto* screen = new DravonUIScreenWithPanels();
        SafePointer<DravonUIScreenWithPanels> watch(screen);
        auto* panel = new DravonUIPanelGamepad();
        panel->SetOpenSound("");
        panel->SetCloseSound("");
        ASSERT_NE(screen->RegisterPanel(panel, "Gamepad", recipe, "ROOT"), nullptr);
        UIElement* ok = panel->GetRootElement()->FindElementByName(DravonUIPanelGamepad::kOkButtonName);
        ASSERT_NE(ok, nullptr);
        std::vector<u32> actions;
        // Both pad actions are bound to the one OK button, accept first and back second, so either
        // is meant to do what a click on it does.
        for (const DravonUIPanelNavigationButton& button : panel->GetNavigationButtons())
        {
            EXPECT_EQ(button.Element.Get(), ok);
            actions.push_back(button.Action);
        }
        EXPECT_EQ(actions, (std::vector<u32>{GAMEPAD_ACTION_ACCEPT, GAMEPAD_ACTION_BACK}));
        screen->OpenPanel("Gamepad", nullptr);
        // Cleared after opening, so the request seen below can come from the click alone.
        GetPendingClose().Clear();
        Click(ok);
        EXPECT_TRUE(GetPendingClose().Pending);
        GetPendingClose().Clear();
        // This screen isn't held by m_screen, so TearDown doesn't know of it and the loop releases
        // it itself.
        screen->Release();
        RenderTaskStream::FlushTasks(true);
    }
}

TEST(SettingsPanelRows, TheStatesRegisterTheSettingsAndGamepadKinds)
{
    struct Row
    {
        const char* panel;
        bool settings;
    };
    // Makes a panel with the row's own function and looks at its kind. A plain base controller
    // would fail both casts, so a row without the right function is noticed. The lambda owns the
    // panel and deletes it.
    auto kindOf = [](DravonUIPanelCreateFunction create, bool settings)
    {
        DravonUIPanelController* made = CreateDravonUIPanelOrBase(create);
        const bool right = settings ? dynamic_cast<DravonUIPanelSettings*>(made) != nullptr
                                    : dynamic_cast<DravonUIPanelGamepad*>(made) != nullptr;
        delete made;
        return right;
    };
    // A name missing from a table would just be passed over by the loops below, with no
    // expectation run, so the matches are counted.
    int found = 0;
    for (const DravonMenuPanelRow& row : DravonGameStateMenu::kPanelRows)
    {
        for (const Row& want : {Row{"Settings", true}, Row{"Gamepad", false}})
        {
            if (std::string(row.panelName) == want.panel)
            {
                EXPECT_TRUE(kindOf(row.create, want.settings)) << "menu " << want.panel;
                ++found;
            }
        }
    }
    for (const DravonGamePanelRow& row : DravonGameStateGame::kPanelRows)
    {
        // GamepadCombat is looked for in the game's table alone and uses the same class as
        // Gamepad.
        for (const Row& want : {Row{"Settings", true}, Row{"Gamepad", false}, Row{"GamepadCombat", false}})
        {
            if (std::string(row.panelName) == want.panel)
            {
                EXPECT_TRUE(kindOf(row.create, want.settings)) << "game " << want.panel;
                ++found;
            }
        }
    }
    // Two rows from the menu's table and three from the game's; a missing, renamed or doubled row
    // changes the sum.
    EXPECT_EQ(found, 5);
}
} // namespace settingspaneltest
