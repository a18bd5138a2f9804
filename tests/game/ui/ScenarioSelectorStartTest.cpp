// Starting from the selector: a chosen scenario through the delegate's real
// "Game" state, the question before an unfinished saved game is replaced,
// the random start, and the episode board's question whether to switch the
// mods off, answered through the real message box and the real mods
// manager writing "Mods.list" in the test's user folder.
#include "../flow/SampleRunSetUp.h"
#include "ScenarioSelectorFixture.h"
#include "game/story/DravonDiary.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

namespace scenarioselectortest
{
namespace ScenarioSelectorStartTest
{
// Adds the delegate's own game states for the tests that need a run really prepared. Such a test
// calls CreateGameStates first; the flag it sets makes TearDown delete the states and clear the
// run's global state and diary before the base fixture's own clean-up.
class ScenarioSelectorStart : public ScenarioSelectorTest
{
protected:
    void TearDown() override
    {
        if (m_createdStates)
        {
            // The current state may be one of the delegate's own by now, so it is parked before
            // those are deleted.
            GetDravonGameDelegate().SetCurrentState(&flowtest::TestParking());
            GetDravonGameDelegate().DeleteGameStates();
            GetDravonGameDelegate().SetCurrentState(&flowtest::TestParking());
            delegatetest::ResetSampleRunSetUp();
            GetDravonGlobalState().Clear();
            GetDravonDiary().Clear();
        }
        ScenarioSelectorTest::TearDown();
    }
    // The delegate's own states, so that a start prepares a real run.
    void CreateGameStates()
    {
        // States already in the list would not be this test's to delete. If this fails, the flag
        // stays false and TearDown leaves them alone.
        ASSERT_TRUE(GetDravonGameDelegate().GetGameStates().IsEmpty());
        GetDravonGameDelegate().CreateGameStates();
        m_createdStates = true;
    }
    static bool SceneSwitchPending()
    {
        // Both flags are needed: switching the mods off also leaves a close pending, so Pending
        // alone would not show that a run starts.
        const PendingClose& pending = GetPendingClose();
        return pending.Pending && pending.SwitchScene;
    }
    std::string ModsListPath() const { return m_home.Path() + "/locals/Mods/Mods.list"; }

    bool m_createdStates = false;
};
} // namespace ScenarioSelectorStartTest
using ScenarioSelectorStartTest::ScenarioSelectorStart;

TEST_F(ScenarioSelectorStart, AnOpenScenarioStartsItsRunInTheHouse)
{
    CreateGameStates();
    // Tier 1 means 3 relevant games; the click below takes pin 1, the second scenario,
    // "SampleRiver".
    DravonGamerProfile* profile = LogIn(1);
    ASSERT_NE(profile, nullptr);
    GiveSavedGame(*profile, true);
    Open(kClassic);
    Click(PinButton(kClassic, 1));

    // A finished save is replaced without a question.
    EXPECT_EQ(Active(), kClassic);
    EXPECT_FALSE(profile->HasSavedGame());
    EXPECT_STREQ(GetDravonGlobalState().GetGameSetup().GetScenarioName().GetText(), "SampleRiver");
    EXPECT_STREQ(GetDravonGlobalState().GetGameSetup().GetInitialDwellerSet().m_name.GetText(),
                 "SquareNeighbours");
    EXPECT_TRUE(SceneSwitchPending());
    EXPECT_STREQ(GetPendingClose().SceneName.GetText(), "Shelter");
    // The choice is held only until the start has used it.
    EXPECT_TRUE(Selector()->GetSelectedScenario().IsEmpty());
}

TEST_F(ScenarioSelectorStart, AnUnfinishedSaveIsOnlyReplacedAfterAYes)
{
    struct Case
    {
        const char* answer;
        bool started;
    };
    for (const Case c : {Case{"BUTTON_NO", false}, Case{"BUTTON_YES", true}})
    {
        SCOPED_TRACE(c.answer);
        // The second round logs the same profile name in again, so the pending close and the
        // profile list of the round before are dropped first.
        GetPendingClose().Clear();
        GetDravonGameDelegate().CloseProfileList();
        DravonGamerProfile* profile = LogIn(0);
        ASSERT_NE(profile, nullptr);
        GiveSavedGame(*profile, false);
        Open(kClassic);
        Click(PinButton(kClassic, 0));

        ASSERT_EQ(Active(), "MessageBox");
        EXPECT_EQ(MessageKey(), "UI/MessageBox/StartNewGameConfirm");
        EXPECT_TRUE(Element(kClassic, "PINS_PARENT")->IsVisibleFlag())
            << "the board stays under the question";
        // The chosen name waits in the selector while the question is open, and either answer
        // empties it.
        EXPECT_STREQ(Selector()->GetSelectedScenario().GetText(), "SampleClassic");
        EXPECT_FALSE(SceneSwitchPending());

        Answer(c.answer);
        // No game loop runs in the test, so the screen is updated by hand after the answer, before
        // its effects are checked.
        Screen().UpdateActivePanel();
        EXPECT_TRUE(Selector()->GetSelectedScenario().IsEmpty());
        EXPECT_EQ(profile->HasSavedGame(), !c.started);
        EXPECT_EQ(SceneSwitchPending(), c.started);
        if (!c.started)
            EXPECT_EQ(Active(), kClassic);
        Screen().ClosePanel(true);
    }
}

TEST_F(ScenarioSelectorStart, TheRandomStartLetsTheSetUpDrawAScenarioOfThePlayersTier)
{
    CreateGameStates();
    // No relevant games means tier 0, which has a single scenario, so the draw has one possible
    // result and can be checked by name.
    DravonGamerProfile* profile = LogIn(0);
    ASSERT_NE(profile, nullptr);
    GiveSavedGame(*profile, false);
    Open(kClassic);

    Click(kClassic, "BUTTON_RANDOM");
    ASSERT_EQ(Active(), "MessageBox") << "the unfinished save is asked about first";
    // Unlike a click on a pin, the random start leaves no chosen name behind while the question is
    // open.
    EXPECT_TRUE(Selector()->GetSelectedScenario().IsEmpty());
    Answer("BUTTON_YES");
    Screen().UpdateActivePanel();

    EXPECT_FALSE(profile->HasSavedGame());
    EXPECT_TRUE(SceneSwitchPending());
    // Only the first scenario is of tier 0.
    EXPECT_STREQ(GetDravonGlobalState().GetGameSetup().GetScenarioName().GetText(), "SampleClassic");
}

TEST_F(ScenarioSelectorStart, AnIndexPastTheScenariosStartsWithTheEmptyName)
{
    Open(kClassic);
    DravonUIPanelScenarioSelector* selector = Selector();
    ASSERT_NE(selector, nullptr);
    // The configuration holds three scenarios, so 99 is far out of range; the start still goes
    // ahead, with an empty name.
    selector->OnScenarioChosen(99);
    EXPECT_TRUE(selector->GetSelectedScenario().IsEmpty());
    EXPECT_TRUE(SceneSwitchPending()) << "no profile: nothing to ask";
}

TEST_F(ScenarioSelectorStart, TheEpisodeBoardAsksToSwitchTheModsOffEveryTimeItOpens)
{
    std::filesystem::create_directories(m_home.Path() + "/locals/Mods");
    ASSERT_TRUE(testsupport::WriteFileBytes(
        ModsListPath(), "LanternRow|Lantern Row|Lamp oil for the long nights.|enabled|local\n"));
    struct Case
    {
        const char* answer;
        bool switchedOff;
    };
    // The order of the answers matters. "No" leaves the file saying enabled, so the second round
    // can load it again; after "Yes" it says disabled, and a further round would stop at the check
    // of m_enabled.
    for (const Case c : {Case{"BUTTON_NO", false}, Case{"BUTTON_YES", true}})
    {
        SCOPED_TRACE(c.answer);
        Mods().ClearMods();
        Mods().LoadModsList();
        ASSERT_EQ(Mods().GetMods().Size(), 1);
        ASSERT_TRUE(Mods().GetMods()[0]->m_enabled);
        // Set by hand after loading, as this is the state in which the board asks.
        Mods().SetModsInUse(true);

        Open(kEpisodes);
        ASSERT_EQ(Active(), "MessageBox");
        EXPECT_EQ(MessageKey(), "UI/Menu/DisableMods");
        // Capturing starts once the question is open, so the count below covers only what the
        // answer logs.
        LogCapture log;
        Answer(c.answer);
        Screen().UpdateActivePanel();
        ASSERT_EQ(Active(), kEpisodes);

        EXPECT_EQ(Mods().IsModsInUse(), !c.switchedOff);
        EXPECT_EQ(Mods().GetMods()[0]->m_enabled, !c.switchedOff);
        // The file is read back to show that the answer reached the disk: after "Yes" the entry
        // holds "|disabled|", after "No" it does not.
        const std::string list = testsupport::ReadFileBytes(ModsListPath());
        EXPECT_EQ(list.find("|disabled|") != std::string::npos, c.switchedOff) << list;
        EXPECT_EQ(log.Count("Mounting internal file system: 0x88A"), c.switchedOff ? 1 : 0) << log.All();

        // The close waits for the selector's next input step.
        EXPECT_FALSE(GetPendingClose().Pending);
        // The selector's input step is called directly; after "Yes" it raises the pending close,
        // after "No" it leaves none.
        Screen().GetPanelController(kEpisodes)->ProcessInput();
        EXPECT_EQ(GetPendingClose().Pending, c.switchedOff);
        GetPendingClose().Clear();
        Screen().ClosePanel(true);
    }
    // Without mods in use the board opens without asking.
    Open(kEpisodes);
    // This relies on the last round having answered "Yes", which left the mods out of use.
    EXPECT_EQ(Active(), kEpisodes);
}
} // namespace scenarioselectortest
