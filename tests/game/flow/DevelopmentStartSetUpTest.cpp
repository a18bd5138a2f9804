#include "DelegateTestSupport.h"
#include "SampleRunSetUp.h"
#include "game/config/DravonWinterConfig.h"
#include "game/config/ScratchCommonMount.h"
#include "game/content/GameSetupTestSupport.h"
#include "game/flow/DravonGameStateGame.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The run a development build starts when its first state is the game state,
// and the set-ups PrepareRun gives the campaign state, over the sample's own
// scenarios, scavenge locations, radio and winter.
namespace
{
using namespace delegatetest;
using gamesetuptest::N;

class DevelopmentStartSetUp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadSampleRunSetUp(m_common));
        m_delegate.CreateGameStates();
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        m_delegate.DeleteGameStates();
        ClearGameSystemCalls();
        ResetSampleRunSetUp();
    }

    DravonGameStateGame& GameState()
    {
        return *static_cast<DravonGameStateGame*>(m_delegate.GetGameStates()[0]);
    }

    ScratchCommonMount m_common;
    TestDelegate m_delegate;
};

TEST_F(DevelopmentStartSetUp, TheFirstGameStateSetsTheSampleScenarioUpAndLogsItsNames)
{
    LogCapture log;
    {
        ScopedFinalBuild build(false);
        m_delegate.SetCurrentState(m_delegate.GetGameStates()[0]);
    }
    const std::vector<std::string> calls = CallsSince();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
              (std::vector<std::string>{"DravonGameStateGame::PrepareRun", "DravonGlobalState::StartCampaign",
                                        "DravonGlobalState::Reset"}))
        << "a new run, the campaign first";

    // The one scenario of the first tier, drawn without a name, with what it
    // names copied in.
    const DravonGameSetup& setup = GetDravonGlobalState().GetGameSetup();
    EXPECT_STREQ(setup.GetScenarioName().GetText(), "SampleClassic");
    EXPECT_STREQ(setup.GetTimelineName().GetText(), "SampleTimeline");
    EXPECT_EQ(setup.GetTimeline().m_warDurationInDays, 15u);
    EXPECT_EQ(setup.GetTimeline().m_majorEvents.Size(), 2);
    EXPECT_FALSE(setup.GetTimeline().m_temperatureSet.IsEmpty()) << "the winter entry's temperatures";
    // The war's two places: the scrappers' store and the quiet house.
    EXPECT_EQ(setup.GetLocationCount(), 2u);
    EXPECT_NE(setup.FindLocationEntry(N("Warehouse")), nullptr);
    EXPECT_NE(setup.FindLocationEntry(N("Ruins")), nullptr);
    ASSERT_EQ(setup.GetInitialDwellerSet().m_dwellerTemplates.Size(), 1)
        << "the boy joins the scene's two adults";
    EXPECT_STREQ(setup.GetInitialDwellerSet().m_dwellerTemplates[0].GetText(), "Characters/MattisEntity");
    EXPECT_STREQ(setup.GetInitialShelterSetup().m_lootGeneratorName.GetText(), "ShelterStock");
    EXPECT_STREQ(setup.GetShelterAttackRuleSet().m_name.GetText(), "SampleRaids");
    EXPECT_STREQ(setup.GetVisitsGroupName().GetText(), "SampleVisits");
    const DravonRadioChannelEvents* news = setup.FindRadioChannelEvents(N("NewsChannel"));
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->m_events.Size(), 8) << "the opening bulletin, the warehouse news and the war's six";

    // The block, nine warning lines on the script console's channel; the
    // player's tier is the logged-in profile's, -1 without one.
    std::vector<std::string> block;
    for (const LogCapture::Line& line : log.Snapshot())
    {
        if (line.text.find("INITIAL SETUP") == std::string::npos && line.text.rfind("=== ===", 0) != 0)
            continue;
        EXPECT_EQ(line.severity, kLogWarning) << line.text;
        EXPECT_EQ(line.channel, kChannelScriptConsole) << line.text;
        block.push_back(line.text);
    }
    const DravonGamerProfile* profile = GetLoggedInDravonProfile();
    const i32 playerTier = profile != nullptr ? profile->GetGameHistory().GetComplicationTier() : -1;
    const std::string rule = "=== === === === === === === === === === === === === === ===";
    const std::vector<std::string> expected = {
        rule,
        "INITIAL SETUP:",
        "\tINITIAL SETUP Player Complication Tier:\t[" + std::to_string(playerTier) + "]",
        "\tINITIAL SETUP LocationPack:\t[SamplePack][0]",
        "\tINITIAL SETUP Scenario:\t\t[SampleClassic][0]",
        "\tINITIAL SETUP Timeline:\t\t[SampleTimeline]",
        "\tINITIAL SETUP ShelterSetup:\t[ShelterStart] SceneSetup: [Default]",
        "\tINITIAL SETUP DwellerSet:\t[WarHousehold]",
        rule,
    };
    EXPECT_EQ(block, expected);
}

TEST_F(DevelopmentStartSetUp, ARunStartedWithASetUpKeepsIt)
{
    DravonGameSetup chosen;
    chosen.SetUpNewGame(N("SampleClassic"));
    chosen.SetTimelineName(N("ChosenElsewhere"));

    LogCapture log;
    GameState().PrepareRun(true, &chosen);
    DravonGameSetup& running = GetDravonGlobalState().GetGameSetup();
    EXPECT_STREQ(running.GetTimelineName().GetText(), "ChosenElsewhere");
    EXPECT_EQ(running.GetLocationCount(), 2u);
    EXPECT_EQ(log.Count("INITIAL SETUP:"), 0) << "a given set-up is copied, not set up again";

    // Handing the campaign's own set-up back copies nothing over itself.
    GameState().PrepareRun(true, &running);
    EXPECT_STREQ(running.GetTimelineName().GetText(), "ChosenElsewhere");
    EXPECT_EQ(running.GetLocationCount(), 2u);
    EXPECT_EQ(log.Count("INITIAL SETUP:"), 0);
}
} // namespace
