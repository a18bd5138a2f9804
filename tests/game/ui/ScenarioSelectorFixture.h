/*
 * SetUp mounts the sample data, loads its strings and scenarios, swaps shared settings for test
 * values and makes a new menu state the delegate's current one; TearDown undoes this. In between,
 * a test logs a profile in, opens a board through the delegate and clicks elements found by name
 * on the menu state's screen. It reads the outcome from the selector, the active panel's name, the
 * pending close or the global state. The delegate, parameters, mods manager and pending close
 * outlive a test, so whatever is changed in them must be put back.
 */
#pragma once
// The scenario selector on the real menu state's panel screen over the
// sample's built data: its "UI/ScenarioSelectorUI", its scenarios
// configuration (three classic scenarios of tiers 0, 1 and 2) and its
// English strings, with the game delegate's logged-in profile and a user
// folder of the test's own mounted as "project" and "locals". The tier
// bounds are 3, 6 and 9 relevant games while a test runs.
#include "../characters/DialogueStringTree.h"
#include "../flow/DelegateTestSupport.h"
#include "../flow/ParkedState.h"
#include "MenuPanelTestBase.h"
#include "app/game/Game.h"
#include "core/weak/SafePointer.h"
#include "game/config/DravonMainParams.h"
#include "game/content/DravonModsManager.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateMenu.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/flow/profile/DravonProfileBlobs.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/menus/DravonUIPanelScenarioSelector.h"
#include "game/ui/panels/PendingClose.h"
#include "localization/StringManager.h"
#include "rendercore/RenderTaskStream.h"
#include "support/SourcePaths.h"
#include "text/LanguageTable.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace scenarioselectortest
{
constexpr const char* kProfile = "BoardPlayer";
// Both names serve as panel names for the delegate and the screen, and PinButton compares against
// the second to pick the pins' parent.
constexpr const char* kClassic = "ScenarioSelector";
constexpr const char* kEpisodes = "ScenarioSelector_ZK";

using menupaneltest::Shown;

class ScenarioSelectorTest : public MenuPanelTestBase
{
protected:
    void SetUp() override
    {
        // A fatal failure inside a helper ends only that helper, so the macro is what stops SetUp
        // here when the panels could not be prepared.
        ASSERT_NO_FATAL_FAILURE(PrepareMenuPanels({"project", "locals"}));
        SetDravonStoriesMode(false);
        UseOwnStrings();
        // The board's texts, its questions and the dwellers' names.
        LoadEnglishStrings({"Names/", "UI/ScenarioSelector/", "UI/MessageBox/", "UI/Menu/", "UI/Force",
                            "UI/Buttons/", "Scenario/", "UI/InfoBoxAnn/"});
        ASSERT_TRUE(GetDravonScenariosConfig().Load());
        DravonMainParams& params = GetDravonMainParams();
        // The sample's main configuration names the dwellers' names "Names/...".
        m_savedNamesDirectory = params.m_characterLocalizedNamesDirectory;
        params.m_characterLocalizedNamesDirectory = NameString("Names");
        // The bounds are copied out before Free, since the list is then refilled in place and
        // TearDown needs the old values.
        m_savedBounds.Assign(params.m_complicationTierMaxGamesPlayed);
        params.m_complicationTierMaxGamesPlayed.Free();
        for (u32 bound : {3u, 6u, 9u})
            params.m_complicationTierMaxGamesPlayed.Add(bound);
        // With the mods off and none listed, the episode board opens without its question; a test
        // that wants the question loads mods and sets the flag itself.
        Mods().ClearMods();
        Mods().SetModsInUse(false);
        GetDravonGameDelegate().SetInput(&m_input);
        m_menu = new DravonGameStateMenu();
        GetDravonGameDelegate().SetCurrentState(m_menu);
    }
    void TearDown() override
    {
        // The delegate is moved to the parking state first, so that it no longer has the menu
        // state as its current one when that is deleted. If SetUp stopped before creating it, the
        // pointer is null and the delete does nothing.
        GetDravonGameDelegate().SetCurrentState(&flowtest::TestParking());
        delete m_menu;
        RenderTaskStream::FlushTasks(true);
        GetGame().GetUIScreenStack().Clear(false);
        GetGame().SetAnalogInput(Vector());
        GetPendingClose().Clear();
        GetDravonGameDelegate().CloseProfileList();
        // The delegate was given the address of a member of this fixture, which is gone after the
        // test, so the pointer is taken back here.
        GetDravonGameDelegate().SetInput(nullptr);
        Mods().ClearMods();
        Mods().SetModsInUse(false);
        GetDravonMainParams().m_complicationTierMaxGamesPlayed.Assign(m_savedBounds);
        GetDravonMainParams().m_characterLocalizedNamesDirectory = m_savedNamesDirectory;
        GetDravonScenariosConfig().Reset();
        RestoreStrings();
        SetDravonStoriesMode(false);
        BuiltDataFixture::TearDown();
    }

    static DravonModsManager& Mods() { return GetDravonModsManager(); }

    // The profile logged in without reading files, at the complication tier
    // `tier` (the first count of its range).
    static DravonGamerProfile* LogIn(i32 tier)
    {
        // The checks are EXPECT because an ASSERT cannot be used in a function that returns a
        // value. A failed login therefore still reaches the return, and the result may be null;
        // callers check it before use.
        EXPECT_TRUE(GetDravonGameDelegate().AddProfile(kProfile));
        EXPECT_TRUE(GetDravonGameDelegate().LogIn(kProfile, 1));
        DravonGamerProfile* profile = GetLoggedInDravonProfile();
        // Tier 1 gives 3 games, the count at which the first bound ends tier 0; tier 2 gives 6.
        if (profile != nullptr)
            profile->GetGameHistory().m_relevantGamesCount = tier * 3;
        return profile;
    }
    static void GiveSavedGame(DravonGamerProfile& profile, bool finished)
    {
        auto* save = new DravonSavedGameData();
        // This flag decides what a start does: a finished save is replaced at once, an unfinished
        // one brings up the confirmation question first.
        save->m_finishedGame = finished;
        profile.GetSavedGames().m_save.m_saves.Add(save);
    }
    static void AddPlaythrough(DravonGamerProfile& profile, const char* scenario, u32 days, bool survived,
                               bool finished)
    {
        // Grow's result is the index of the added record, which is then filled in place through
        // the reference.
        DravonPlaythroughInfo& record =
            profile.GetGameLog().m_playthroughs[profile.GetGameLog().m_playthroughs.Grow(1, true)];
        record.m_scenarioName = NameString(scenario);
        record.m_daysSurvived = days;
        record.m_survivedTheWar = survived;
        record.m_finished = finished;
    }

    DravonUIScreenWithPanels& Screen() const { return *m_menu->GetPanelScreen(); }
    // Null when the screen has no controller of that name or when it is of another type, so a null
    // check on the result covers both.
    DravonUIPanelScenarioSelector* Selector(const char* panel = kClassic) const
    {
        return dynamic_cast<DravonUIPanelScenarioSelector*>(Screen().GetPanelController(panel));
    }
    static void Open(const char* name) { GetDravonGameDelegate().OpenUIPanel(name, nullptr, true); }
    // Returned as std::string, so that comparing it with a literal compares the text and not two
    // pointers.
    static std::string Active() { return GetDravonGameDelegate().GetActivePanelName().c_str(); }
    // Null when the panel has no controller or the controller has no root element, so lookups can
    // be chained into Click, which reports the null.
    UIElement* Element(const char* panel, const char* name) const
    {
        DravonUIPanelController* controller = Screen().GetPanelController(panel);
        return controller != nullptr && controller->GetRootElement() != nullptr
                   ? controller->GetRootElement()->FindElementByName(name)
                   : nullptr;
    }
    // The scenario button on pin `pin` of the board, or null.
    UIElement* PinButton(const char* panel, i32 pin) const
    {
        // The two boards name the parent of their pins differently. Pin 1 of the classic board is
        // looked up as "PIN_1" under "PINS_PARENT", and the button is that pin's first child.
        const std::string parent = std::string(panel) == kEpisodes ? "PINS_PARENT_ZK" : "PINS_PARENT";
        UIElement* pins = Element(panel, parent.c_str());
        UIElement* found =
            pins != nullptr ? pins->FindChild(NameString(("PIN_" + std::to_string(pin)).c_str())) : nullptr;
        return found != nullptr ? found->GetFirstChild() : nullptr;
    }
    // An action on the element, as a click reaches its callbacks.
    static void Click(UIElement* element)
    {
        // This ends only the helper: a missing element fails the test, but the lines after the
        // click still run.
        ASSERT_NE(element, nullptr);
        UIEventInfo info;
        info.element = element;
        element->RunEventCallbacks(UIEVENT_ACTION, info);
    }
    void Click(const char* panel, const char* name) const { Click(Element(panel, name)); }
    // The answer button of the open message box.
    void Answer(const char* button) const { Click("MessageBox", button); }
    std::string MessageKey() const
    {
        auto* text = dynamic_cast<UITextBase*>(Element("MessageBox", "MESSAGE"));
        return text != nullptr ? text->GetTextKey().c_str() : "<none>";
    }

    delegatetest::ScriptedInput m_input;
    DravonGameStateMenu* m_menu = nullptr;
    DynarraySafe<u32> m_savedBounds;
    NameString m_savedNamesDirectory;
};
} // namespace scenarioselectortest
