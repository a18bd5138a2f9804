// PrepareRun over the sample's scenarios, locations, radio and winter, with
// the game delegate's logged-in profile: the order of the systems' steps for
// a new and a continued run, the opening diary entry, the stories-mode switch
// and the day-length check.
#include "DelegateTestSupport.h"
#include "SampleRunSetUp.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonWinterConfig.h"
#include "game/config/ScratchCommonMount.h"
#include "game/content/GameSetupTestSupport.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonGameStateGame.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/flow/profile/DravonProfileBlobs.h"
#include "game/shelter/DravonShelterAttackSystem.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace
{
using namespace delegatetest;
using gamesetuptest::N;

constexpr const char* kPrepareRunProfile = "RunPreparer";

// GoogleTest makes a new fixture object for each test, but the delegate, the global state, the
// diary and the main parameters outlive it. SetUp and TearDown therefore bring these shared
// objects to a known state by hand.
class GameStatePrepareRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadSampleRunSetUp(m_common));
        // Read before the next line overwrites it, since TearDown puts this value back. 600
        // seconds is a length PrepareRun accepts without an error, as the last test confirms.
        m_savedDayDuration = GetDravonMainParams().m_dayDurationInSeconds;
        GetDravonMainParams().m_dayDurationInSeconds = 600.0f;

        const std::string project = m_common.Folder() + "/../project";
        std::filesystem::create_directories(project);
        ASSERT_TRUE(FileSystem::Get().MountDirectory("project", project.c_str()));
        ASSERT_TRUE(GetDravonGameDelegate().AddProfile(kPrepareRunProfile));
        // Bit 0: no files read; the test gives the profile what it holds.
        ASSERT_TRUE(GetDravonGameDelegate().LogIn(kPrepareRunProfile, 1));
        ASSERT_NE(GetLoggedInDravonProfile(), nullptr);

        GetDravonCurrentDateTime() = DravonCurrentDateTime();
        // This flag decides whether a new run gets the opening diary entry. Off is the default
        // here; the test at a location turns it on.
        GetDravonGameDelegate().SetScavengeForTesting(false);
        // Comes last, so that calls recorded while the profile is added and logged in don't show
        // up in the lists the tests compare.
        ClearGameSystemCalls();
    }
    // Runs after a failed assertion in a test's body too, so a day length such as infinity doesn't
    // leak into the next test.
    void TearDown() override
    {
        GetDravonGameDelegate().CloseProfileList();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonMainParams().m_dayDurationInSeconds = m_savedDayDuration;
        GetDravonCurrentDateTime() = DravonCurrentDateTime();
        ResetSampleRunSetUp();
        GetDravonGlobalState().Clear();
        ClearGameSystemCalls();
    }

    // The running game, as the profile's morning save would keep it, put in
    // the profile's first place.
    static void SaveRunningGame()
    {
        // Not deleted here: the raw pointer goes into the profile's list. FillFromGame reads the
        // game as it stands at this moment, so later changes to the global state don't belong to
        // the save.
        auto* save = new DravonSavedGameData();
        save->FillFromGame();
        GetLoggedInDravonProfile()->GetSavedGames().m_save.m_saves.Add(save);
    }

    ScratchCommonMount m_common;
    DravonGameStateGame m_state{"Game"};
    float m_savedDayDuration = 0.0f;
};

TEST_F(GameStatePrepareRun, ANewRunStartsEverySystemInOrderAndForgetsTheLastRun)
{
    // What the last run left: a diary entry, a saved game, a calendar.
    GetDravonDiary().LogStamp(nullptr, 7, 0);
    SaveRunningGame();
    // Day 9 and progress 0.25 differ from the 0 and 1.0 expected below, so a calendar that was
    // left alone would fail the checks.
    GetDravonCurrentDateTime().SetDayOfWar(9);
    GetDravonCurrentDateTime().SetProgress(0.25f);
    ClearGameSystemCalls();

    m_state.PrepareRun(true, nullptr);

    // The whole vectors are compared: a missing, extra or moved call fails the test. A step added
    // to PrepareRun that records its call has to be added here and in the continued run's list.
    EXPECT_EQ(CallsSince(),
              (std::vector<std::string>{
                  "DravonGameStateGame::PrepareRun", "DravonGlobalState::StartCampaign",
                  "DravonGlobalState::Reset", "DravonVisitsSystem::StartNewGame", "DravonVisitsSystem::Clear",
                  "DravonDiary::LogPlainText", "DravonDiary::AddEntry", "DravonHeadquartersUI::HasNewEntries",
                  "DravonScavengeReturnSystem::Clear", "DravonGlobalState::CreateLocationStates",
                  "DravonShelterAttackSystem::SetRuleSet", "DravonSoundGroupPlayer::StopAll"}));
    EXPECT_EQ(GetDravonCurrentDateTime().m_dayOfWar, 0u);
    EXPECT_FLOAT_EQ(GetDravonCurrentDateTime().m_progress, 1.0f);

    // The diary holds the opening entry alone.
    const DravonDiary& diary = GetDravonDiary();
    // The stamp logged before the run must be gone; with it still there the size would be 2.
    ASSERT_EQ(diary.GetEntries().Size(), 1);
    EXPECT_EQ(diary.GetEntries()[0]->GetEntryType(), 0u);
    EXPECT_EQ(diary.GetEntries()[0]->m_flags, 2u);
    const auto* intro = dynamic_cast<const DravonDiaryEntryPlainText*>(diary.GetEntries()[0]);
    ASSERT_NE(intro, nullptr);
    EXPECT_STREQ(intro->m_title.c_str(), "DailyLog/IntroTitle");
    EXPECT_STREQ(intro->m_description.c_str(), "DailyLog/IntroMessage");
    EXPECT_TRUE(intro->m_showInDayLog);
    EXPECT_TRUE(intro->m_dwellerName.IsEmpty()) << "about no character";

    EXPECT_FALSE(GetLoggedInDravonProfile()->HasSavedGame()) << "a new run deletes the saved games";
    // Compares addresses, not contents: the raid system has to point into the running game's own
    // set-up, and an equal rule set elsewhere would fail.
    EXPECT_EQ(GetDravonShelterAttackSystem().GetRuleSet(), &GetDravonGlobalState().GetGameSetup().GetShelterAttackRuleSet())
        << "the run's raids follow its set-up's rule set";
    // The sample's radio: the channel lists follow the configuration.
    EXPECT_GT(GetDravonRadioConfig().m_fmChannels.Size(), 0);
    EXPECT_EQ(GetDravonGlobalState().m_fmChannels.Size(), GetDravonRadioConfig().m_fmChannels.Size());
}

TEST_F(GameStatePrepareRun, AContinuedRunLoadsTheSavedGameAndRemembersItsDay)
{
    // This first run only provides a game to save; the run under test is the second call.
    m_state.PrepareRun(true, nullptr);
    GetDravonGlobalState().SetCurrentDay(7);
    SaveRunningGame();
    // The program goes on elsewhere: the menu shows another day.
    GetDravonGlobalState().SetCurrentDay(2);
    // Cleared so that the 7 expected at the end can come only from the continued run.
    GetDravonGlobalState().m_loadedOnDay = 0;
    ClearGameSystemCalls();

    m_state.PrepareRun(false, nullptr);

    const std::vector<std::string> calls = CallsSince();
    // The opening entry is still logged on this path, before the diary is loaded from the save.
    // OnPostLoad and the two loads stand where a new run has CreateLocationStates.
    EXPECT_EQ(calls,
              (std::vector<std::string>{
                  "DravonGameStateGame::PrepareRun", "DravonGlobalState::StartCampaign",
                  "DravonGlobalState::Reset", "DravonVisitsSystem::StartNewGame", "DravonVisitsSystem::Clear",
                  "DravonDiary::LogPlainText", "DravonDiary::AddEntry", "DravonHeadquartersUI::HasNewEntries",
                  "DravonScavengeReturnSystem::Clear", "DravonGlobalState::OnPostLoad",
                  "DravonDiary::LoadFromGameBuffer", "DravonVisitsSystem::LoadFromGameBuffer",
                  "DravonShelterAttackSystem::SetRuleSet", "DravonSoundGroupPlayer::StopAll"}))
        << "the saved game applied where the new run makes its location states";
    // The load came before the day was remembered.
    EXPECT_EQ(GetDravonGlobalState().GetCurrentDay(), 7u);
    EXPECT_EQ(GetDravonGlobalState().m_loadedOnDay, 7u);
    EXPECT_TRUE(GetLoggedInDravonProfile()->HasSavedGame()) << "continuing keeps the saved game";
    EXPECT_STREQ(GetDravonGlobalState().GetGameSetup().GetTimelineName().GetText(), "SampleTimeline");
}

TEST_F(GameStatePrepareRun, AtALocationTheRunGetsNoOpeningEntry)
{
    GetDravonGameDelegate().SetScavengeForTesting(true);
    m_state.PrepareRun(true, nullptr);
    EXPECT_TRUE(GetDravonDiary().GetEntries().IsEmpty());
    // An empty diary alone could also mean an entry that was logged and then removed; this shows
    // that none was logged.
    EXPECT_TRUE(CallsSince("DravonDiary::LogPlainText").empty());
}

TEST_F(GameStatePrepareRun, AStoryTimelineSwitchesStoriesModeOnAndNoTimelineSwitchesItOff)
{
    struct Case
    {
        const char* timeline;
        bool newGame;
        bool modeBefore;
        bool modeAfter;
    };
    // "ZK_Story" without a number leaves the mode off, and the new "SampleTimeline" run that
    // begins with the mode on keeps it on: an ordinary timeline doesn't reset it.
    const Case cases[] = {
        {"ZK_Story2", false, false, true},    {"ZK_Story1", true, false, true},
        {"ZK_Story3", true, false, true},     {"SampleTimeline", false, false, false},
        {"SampleTimeline", true, true, true}, {"ZK_Story", true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.timeline) + (c.newGame ? " new" : " continued"));
        DravonGameSetup setup;
        setup.SetUpNewGame(N("SampleClassic"));
        setup.SetTimelineName(N(c.timeline));
        m_state.PrepareRun(true, &setup);
        // For "ZK_Story2" the save holds that name while the running set-up is changed to
        // "SampleTimeline", so finding "ZK_Story2" afterwards proves that it was loaded.
        if (!c.newGame)
        {
            // The timeline comes from the saved game.
            SaveRunningGame();
            GetDravonGlobalState().GetGameSetup().SetTimelineName(N("SampleTimeline"));
        }
        // Set after the first PrepareRun, which may already have switched the mode for this
        // timeline; otherwise the check below could pass without the second call doing anything.
        SetDravonStoriesMode(c.modeBefore);
        m_state.PrepareRun(c.newGame, c.newGame ? &setup : nullptr);
        EXPECT_EQ(IsDravonStoriesMode(), c.modeAfter);
        EXPECT_STREQ(GetDravonGlobalState().GetGameSetup().GetTimelineName().GetText(), c.timeline);
        // Leaves the next case without saves, so the one it adds takes the first place.
        GetLoggedInDravonProfile()->ClearSavedGames();
    }
}

TEST_F(GameStatePrepareRun, ADayLengthTheClockCannotRunOnIsReportedOnceByItsKey)
{
    // A plain "not above zero" test would catch only the first two: comparisons with a NaN are
    // false, and infinity is above zero.
    const float lengths[] = {0.0f, -30.0f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity()};
    for (float length : lengths)
    {
        SCOPED_TRACE(length);
        GetDravonMainParams().m_dayDurationInSeconds = length;
        // Made anew on each pass, so the count covers this length's run alone.
        LogCapture log;
        m_state.PrepareRun(true, nullptr);
        int errors = 0;
        for (const LogCapture::Line& line : log.Snapshot())
        {
            // Lines of other severities are ignored, but every error must name the key, so an
            // unrelated error fails the test as well.
            if (line.severity == kLogError)
            {
                ++errors;
                EXPECT_NE(line.text.find("DayDurationInSeconds"), std::string::npos) << line.text;
            }
        }
        EXPECT_EQ(errors, 1) << log.All();
        EXPECT_EQ(GetDravonCurrentDateTime().m_dayOfWar, 0u) << "the run is still prepared";
    }
    // The counter-check: the same call with a usable length must not mention the key, which ties
    // the error to the length and not to preparing a run.
    GetDravonMainParams().m_dayDurationInSeconds = 600.0f;
    LogCapture log;
    m_state.PrepareRun(true, nullptr);
    EXPECT_EQ(log.Count("DayDurationInSeconds"), 0);
}
} // namespace
