/*
 * Checks how a new game turns a scenario name, or no name at all, into the names and copies a run
 * starts with. The tests fill the global configuration, seed a shared random generator where a
 * choice is drawn, then call SetUpNewGame or one of the picking methods. Scenario and timeline
 * draws use the LCG generator, pack choices the MWC one, so each test seeds the one it depends on.
 * Tests about player tiers use a second fixture with a logged-in profile.
 */
#include "GameSetupTestSupport.h"

#include "../flow/GameHistoryTestSupport.h"
#include "support/LogCapture.h"

#include <string>

namespace gamesetuptest
{
namespace
{
// The set-up tests that need the player's profile: the history fixture's
// logged-in profile with its tier bounds, over the set-up's own globals.
class GameSetupProfileTest : public gamehistorytest::GameHistoryTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and taken down last, so the set-up's own globals are
        // reset while the base's are in place.
        GameHistoryTest::SetUp();
        ResetGameSetupWorld();
        // Tier 0 below 1 relevant game, tier 1 below 3, tier 2 from 3 on.
        SetTierBounds({1, 3});
    }
    void TearDown() override
    {
        ResetGameSetupWorld();
        GameHistoryTest::TearDown();
    }

    // The count is written straight into the history, so no games have to be played. With the
    // bounds above, 0 gives tier 0, 1 gives tier 1 and 3 gives tier 2. Returns null when the login
    // fails, which callers must check.
    DravonGamerProfile* LogInAtTier(i32 relevantGames)
    {
        DravonGamerProfile* profile = LogIn(true);
        if (profile != nullptr)
        {
            profile->GetGameHistory().m_relevantGamesCount = relevantGames;
        }
        return profile;
    }
    // Adds one history entry per game played. The choice of a pack counts these entries, so three
    // calls' worth for one pack makes it "played 3 times".
    static void AddPlayedPack(DravonGamerProfile* profile, const char* pack, int times)
    {
        for (int i = 0; i < times; ++i)
        {
            profile->GetGameHistory().m_gameInfoHistory.Add(gamehistorytest::SetupInfo("Tl", pack));
        }
    }
};

// The LCG state whose first draw is `v`.
u32 LcgSeedFor(u32 v)
{
    // Puts `v` into the upper sixteen bits of the state, so it must stay within 0 to 65535. For
    // example, 32768 gives the state 0x80000000.
    return v << 16;
}

struct TimelineDrawCase
{
    u32 count;
    u32 draw;
    const char* expected;
};

// With three timelines a share is 65536 / 3 = 21845.33 draws wide: 21845 still falls to T0 and
// 21846 to T1. The second edge lies at 43690.67, between 43690 and 43691.
TEST_F(GameSetupTest, TimelineDrawTakesTheFirstIndexWhoseShareReachesTheDraw)
{
    // r = v / 65536 <= (i + 1) / count, exactly at the edges.
    const TimelineDrawCase cases[] = {
        {1, 65535, "T0"}, {2, 32768, "T0"}, {2, 32769, "T1"}, {3, 0, "T0"},     {3, 21845, "T0"},
        {3, 21846, "T1"}, {3, 43690, "T1"}, {3, 43691, "T2"}, {3, 65535, "T2"},
    };
    const char* names[] = {"T0", "T1", "T2"};
    for (const TimelineDrawCase& c : cases)
    {
        // Each case starts from an empty world, otherwise "Frostline" would be added again beside
        // the scenario of the case before.
        ResetGameSetupWorld();
        DravonScenarioDef& scenario = AddScenario("Frostline", 0);
        for (u32 i = 0; i < c.count; ++i)
        {
            // Only the names are listed, with no timeline defined under them: the draw is made
            // among the scenario's names.
            scenario.m_timelineNames.Add(N(names[i]));
        }
        SeedRandomLCG(LcgSeedFor(c.draw));
        DravonGameSetup setup;
        setup.SetUpNewGame(N("Frostline"));
        EXPECT_STREQ(setup.GetTimelineName().c_str(), c.expected) << c.count << " timelines, draw " << c.draw;
        // One draw only: the next one is the seed's second.
        SeedRandomLCG(LcgSeedFor(c.draw));
        // The seed's first draw is thrown away and its second kept. After the same seed, a set-up
        // that draws once leaves the generator just before that second value.
        RandomLCG();
        const u32 second = RandomLCG();
        SeedRandomLCG(LcgSeedFor(c.draw));
        setup.SetUpNewGame(N("Frostline"));
        EXPECT_EQ(RandomLCG(), second);
    }
}

TEST_F(GameSetupTest, NewGameTakesTheScenarioNamesAndBuildsTheCopies)
{
    AddScenario("Frostline", 0, {"TlOnly"}, "PackNorth");
    AddTimeline("TlOnly").m_visitsGroupName = N("NorthVisits");
    AddPack("PackNorth", 0, {"Mill", "Depot"});
    DravonInitialDwellerSet& set = GetDravonScenariosConfig().m_dwellerSets
                                       [GetDravonScenariosConfig().m_dwellerSets.Grow(1, true)];
    set.m_name = N("TrioSet");
    set.m_dwellerTemplates.Add(N("Dwellers/Ana"));
    DravonInitialShelterSetup& shelter = GetDravonScenariosConfig().m_shelterSetups
                                             [GetDravonScenariosConfig().m_shelterSetups.Grow(1, true)];
    shelter.m_name = N("CellarSetup");
    shelter.m_sceneSetupName = N("CellarScene");

    DravonGameSetup setup;
    setup.SetUpNewGame(N("Frostline"));

    // The definition is the configuration's own entry, not a copy, unlike the dweller set and
    // shelter checked below.
    EXPECT_EQ(setup.GetScenarioDefinition(), GetDravonScenariosConfig().FindScenario(N("Frostline")));
    EXPECT_EQ(setup.GetInfo().m_locationPackName, N("PackNorth"));
    EXPECT_EQ(setup.GetInfo().m_initialDwellerSetName, N("TrioSet"));
    EXPECT_EQ(setup.GetInfo().m_initialShelterSetupName, N("CellarSetup"));
    EXPECT_EQ(setup.GetTimelineName(), N("TlOnly"));
    EXPECT_EQ(setup.GetLocationCount(), 2u);
    ASSERT_EQ(setup.GetInitialDwellerSet().m_dwellerTemplates.Size(), 1);
    EXPECT_EQ(setup.GetInitialDwellerSet().m_dwellerTemplates[0], N("Dwellers/Ana"));
    EXPECT_EQ(setup.GetInitialShelterSetup().m_sceneSetupName, N("CellarScene"));
    EXPECT_EQ(setup.GetVisitsGroupName(), N("NorthVisits"));
    EXPECT_EQ(setup.GetTimelineDefinitionName(), N("TlOnly"));
    EXPECT_FALSE(IsDravonStoriesMode());
}

TEST_F(GameSetupTest, StoryScenariosSwitchTheStoriesModeOnAndUnknownOnesLeaveTheSetupEmpty)
{
    AddScenario("ZK_Story2", 0, {"TlStory"});
    DravonGameSetup setup;
    setup.SetUpNewGame(N("ZK_Story2"));
    EXPECT_TRUE(IsDravonStoriesMode());

    // Switched off by hand, so that the next check shows an unknown scenario does not switch it
    // on.
    SetDravonStoriesMode(false);
    setup.SetUpNewGame(N("NoSuchScenario"));
    EXPECT_FALSE(IsDravonStoriesMode());
    EXPECT_EQ(setup.GetScenarioDefinition(), nullptr);
    // The requested name stays in the set-up even though no definition was found for it.
    EXPECT_EQ(setup.GetScenarioName(), N("NoSuchScenario"));
    EXPECT_TRUE(setup.GetTimelineName().IsEmpty());
    EXPECT_TRUE(setup.GetInfo().m_initialDwellerSetName.IsEmpty());
    EXPECT_TRUE(setup.GetTimeline().m_majorEvents.IsEmpty());
}

TEST_F(GameSetupTest, ResetKeepsTheTogglesAndTheWarLength)
{
    AddScenario("Frostline", 0, {"TlOnly"}, "PackNorth");
    AddTimeline("TlOnly").m_warDurationInDays = 12;
    DravonGameSetup setup;
    setup.SetForceEditionContent(true);
    setup.SetUpNewGame(N("Frostline"));
    // Clears the names and the scenario the new game chose, but not the toggle set before it or
    // the 12 days taken from the timeline.
    setup.Reset();
    EXPECT_TRUE(setup.IsForceEditionContent());
    EXPECT_EQ(setup.GetTimeline().m_warDurationInDays, 12u);
    EXPECT_TRUE(setup.GetInfo().IsEmpty());
    EXPECT_TRUE(setup.GetTimelineDefinitionName().IsEmpty());
    EXPECT_EQ(setup.GetScenarioDefinition(), nullptr);
}

TEST_F(GameSetupProfileTest, RandomScenariosComeFromThePlayersTierAndNeverFromTheStories)
{
    AddScenario("Alpha", 0);
    AddScenario("ZK_Story1", 0);
    AddScenario("Bravo", 1);
    AddScenario("Charlie", 2);
    // One relevant game is not below 1 but is below 3, so the player is at tier 1. That rules out
    // Charlie, and the story scenario is left out in spite of its tier 0.
    ASSERT_NE(LogInAtTier(1), nullptr);
    DravonGameSetup setup;
    // Two candidates, Alpha and Bravo: draws up to half pick Alpha.
    SeedRandomLCG(LcgSeedFor(32768));
    EXPECT_EQ(setup.PickRandomScenarioName()->m_name, N("Alpha"));
    SeedRandomLCG(LcgSeedFor(32769));
    EXPECT_EQ(setup.PickRandomScenarioName()->m_name, N("Bravo"));
    SeedRandomLCG(LcgSeedFor(65535));
    LogCapture log;
    // An empty name asks for a random scenario. The highest draw, 65535, lands on the last
    // candidate, Bravo.
    setup.SetUpNewGame(NameString());
    EXPECT_EQ(setup.GetScenarioName(), N("Bravo"));
    EXPECT_TRUE(log.Contains("\tINITIAL SETUP Player Complication Tier:\t[1]"));
    EXPECT_TRUE(log.Contains("\tINITIAL SETUP Scenario:\t\t[Bravo][1]"));
}

TEST_F(GameSetupProfileTest, WithoutAnEligibleScenarioANewGameHasNoneAndStillPicksAPack)
{
    AddScenario("Bravo", 1);
    AddScenario("ZK_Story3", 0);
    AddPack("PackNorth", 0);
    // At tier 0 Bravo is too high and the other scenario is a story, which leaves no candidate.
    // The pack is chosen separately and is found all the same.
    ASSERT_NE(LogInAtTier(0), nullptr);
    DravonGameSetup setup;
    SeedRandomLCG(77);
    EXPECT_EQ(setup.PickRandomScenarioName(), nullptr);
    const u32 untouched = RandomLCG();
    SeedRandomLCG(77);
    setup.SetUpNewGame(NameString());
    EXPECT_EQ(RandomLCG(), untouched); // no draw was made
    EXPECT_TRUE(setup.GetScenarioName().IsEmpty());
    EXPECT_EQ(setup.GetScenarioDefinition(), nullptr);
    EXPECT_EQ(setup.GetInfo().m_locationPackName, N("PackNorth"));
}

TEST_F(GameSetupTest, WithoutAProfileRandomScenariosUseTierZeroAndNoPackIsBest)
{
    AddScenario("Bravo", 1);
    AddScenario("Alpha", 0);
    AddPack("PackNorth", 0);
    DravonGameSetup setup;
    EXPECT_EQ(setup.PickRandomScenarioName()->m_name, N("Alpha"));
    // PackNorth is open to tier 0, yet no pack is chosen without a profile, while the scenario
    // above falls back to tier 0.
    EXPECT_TRUE(setup.GetBestLocationPackName().IsEmpty());
}

TEST_F(GameSetupProfileTest, ContentTogglesChooseTheirPacksWhateverTheProfile)
{
    AddPack("PackNorth", 0);
    ASSERT_NE(LogInAtTier(0), nullptr);
    DravonGameSetup setup;
    // The test adds only PackNorth, so the names expected below come from the toggles and not from
    // the configured packs.
    setup.SetForceNewContent(true);
    // The parity of the new w decides: w = 18000 * (w & 0xFFFF) + (w >> 16).
    SeedRandomMWC(1, 1); // w becomes 18000: even
    EXPECT_EQ(setup.GetBestLocationPackName(), N("MapPack_05"));
    SeedRandomMWC(1, 0x10000); // w becomes 1: odd
    EXPECT_EQ(setup.GetBestLocationPackName(), N("MapPack_04"));
    // Switched off first, so that the edition toggle is tested on its own.
    setup.SetForceNewContent(false);
    setup.SetForceEditionContent(true);
    EXPECT_EQ(setup.GetBestLocationPackName(), N("MapPack_06"));
}

TEST_F(GameSetupProfileTest, TheLeastPlayedOpenPackWinsAndTiesAreDrawn)
{
    AddPack("PackNorth", 0);
    AddPack("PackSouth", 0);
    AddPack("PackHigh", 2);
    AddPack("ZK_Story1", 0);
    DravonGamerProfile* profile = LogInAtTier(1);
    ASSERT_NE(profile, nullptr);
    AddPlayedPack(profile, "PackNorth", 3);
    AddPlayedPack(profile, "PackSouth", 1);
    DravonGameSetup setup;
    // PackSouth leads with 1 game against 3, so the result has to be the same for different seeds.
    for (u32 seed = 1; seed < 6; ++seed)
    {
        SeedRandomMWC(seed, seed * 7);
        EXPECT_EQ(setup.GetBestLocationPackName(), N("PackSouth"));
    }
    LogCapture log;
    // Brings PackSouth from 1 to 3 games, level with PackNorth. The log capture begins only now,
    // so the wins above are not in it.
    AddPlayedPack(profile, "PackSouth", 2);
    // Tied at 3: the draw x picks x mod 2 in walk order. z = 1, w = 1 draws
    // (36969 << 16) + 18000, which is even.
    SeedRandomMWC(1, 1);
    EXPECT_EQ(setup.GetBestLocationPackName(), N("PackNorth"));
    // Here w becomes 1 and the z part is even, so the draw is odd and takes the second tied pack.
    SeedRandomMWC(1, 0x10000);
    EXPECT_EQ(setup.GetBestLocationPackName(), N("PackSouth"));
    EXPECT_TRUE(log.Contains("DravonGameSetup - GetBestLocationPackName, we have a winner! PackNorth : 3"));
    EXPECT_TRUE(log.Contains("DravonGameSetup - GetBestLocationPackName, we have a winner! PackSouth : 3"));
    EXPECT_FALSE(log.Contains("PackHigh"));
    EXPECT_FALSE(log.Contains("ZK_Story1"));

    // In the stories mode the never-played story pack is the least played.
    SetDravonStoriesMode(true);
    // It has 0 games against 3 for the other two. PackHigh was never played either, but stays
    // closed to a tier 1 player.
    EXPECT_EQ(setup.GetBestLocationPackName(), N("ZK_Story1"));
}

TEST_F(GameSetupProfileTest, NoOpenPackGivesTheEmptyName)
{
    AddPack("PackHigh", 2);
    ASSERT_NE(LogInAtTier(0), nullptr);
    DravonGameSetup setup;
    EXPECT_TRUE(setup.GetBestLocationPackName().IsEmpty());
}
} // namespace
} // namespace gamesetuptest
