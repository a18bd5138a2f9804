/*
 * Exercises the stored history of played games: which save mornings raise the count of relevant
 * games, which set-ups stay in the list, how the count maps to a complication tier, and how a game
 * log raises the count at login. The rule tests drive a local DravonGameHistoryProfileData
 * directly, while the storing, home-scene and dump tests reach it through the profile that the
 * fixture logs in. The threshold, tier bounds, scenarios and running set-up are global, so a test
 * sets them before the call that reads them. Tests that depend on random draws seed the generator
 * twice, once to predict and once for the real run.
 */
#include "core/log/GameConsole.h"
#include "core/random/RandomMWC.h"
#include "game/flow/ProfileGameHistory.h"
#include "game/flow/profile/DravonGameHistoryProfileData.h"
#include "game/flow/profile/DravonGameLogProfileData.h"
#include "support/LogCapture.h"

#include "GameHistoryTestSupport.h"

#include <string>
#include <vector>

namespace
{
using gamehistorytest::GameHistoryTest;
using gamehistorytest::SetupInfo;

// The location packs of the list, in order: each test entry carries its own
// so that the survivors can be told apart.
std::vector<std::string> GameHistoryPacks(const DravonGameHistoryProfileData& history)
{
    std::vector<std::string> packs;
    for (const DravonGameSetupInfo& info : history.m_gameInfoHistory)
        packs.push_back(info.m_locationPackName.c_str());
    return packs;
}

// ASSERT_GE returns from this helper alone, not from the test that called it, so a refused Add is
// reported as a failure while the test goes on.
void AddGameHistoryEntry(DravonGameHistoryProfileData& history, const char* timeline, const char* pack)
{
    ASSERT_GE(history.m_gameInfoHistory.Add(SetupInfo(timeline, pack)), 0);
}

// Picks the script-console lines in the order of the snapshot and lets lines of other channels
// pass unchecked. A picked line of another severity than kLogSuccess is reported but still
// returned, so the caller's comparison shows the whole output.
std::vector<std::string> GameHistoryLinesOnChannel4(const LogCapture& log)
{
    std::vector<std::string> lines;
    for (const LogCapture::Line& line : log.Snapshot())
    {
        if (line.channel == kChannelScriptConsole)
        {
            EXPECT_EQ(line.severity, kLogSuccess) << line.text;
            lines.push_back(line.text);
        }
    }
    return lines;
}
} // namespace

// The rule needs two mornings of one run: day threshold - 1 sets m_relevantDayPending, and the
// threshold day counts a game only if that mark is set. With threshold 10, the days 8, 9, 10 set
// the mark on 9 and count on 10, which gives 1; day 10 alone gives 0.
TEST_F(GameHistoryTest, MorningRuleCountsAGameWhoseEveAndThresholdMorningsPassInOneRun)
{
    struct Case
    {
        const char* what;
        i32 minDays;
        bool storiesMode;
        bool loggedIn;
        // Fed to OnSaveBeforeDay one by one in this order; the expected values hold after the last
        // of them.
        std::vector<u32> days;
        i32 expectedCount;
        bool expectedPending;
    };
    // Counting clears the mark, so in 9, 10, 10, 11 the second 10 finds nothing pending and the
    // count stays 1. A day that is neither the eve nor the threshold leaves the mark alone, so
    // after 9, 11 it is still set. Threshold 0 has no eve, since days are unsigned and none comes
    // before day 0.
    const Case cases[] = {
        {"eve then threshold", 10, false, true, {8, 9, 10}, 1, false},
        {"threshold without its eve", 10, false, true, {10}, 0, false},
        {"the pair counts once", 10, false, true, {9, 10, 10, 11}, 1, false},
        {"a later day leaves the mark waiting", 10, false, true, {9, 11}, 0, true},
        {"the stories mode keeps the mark and counts nothing", 10, true, true, {9, 10}, 0, true},
        {"threshold 1: day 0 is the eve", 1, false, true, {0, 1}, 1, false},
        {"threshold 0 never fires", 0, false, true, {0, 1, 0, 0}, 0, false},
        {"no logged-in profile: nothing counted, mark cleared", 10, false, false, {9, 10}, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetMinDays(c.minDays);
        SetDravonStoriesMode(c.storiesMode);
        // The other branch needs no code: LogOut at the end of each case leaves the next one
        // without a profile, and the last case relies on that.
        if (c.loggedIn)
            LogIn(true);
        // Fresh for each case, because both the count and the mark carry over from one call to the
        // next.
        DravonGameHistoryProfileData history;
        for (const u32 day : c.days)
            history.OnSaveBeforeDay(day);
        EXPECT_EQ(history.m_relevantGamesCount, c.expectedCount);
        EXPECT_EQ(history.m_relevantDayPending, c.expectedPending);
        LogOut();
        SetDravonStoriesMode(false);
    }
}

TEST_F(GameHistoryTest, DayZeroKeepsTheRunningSetupAmongTheLastHundred)
{
    // Nobody is logged in during this test, so keeping set-ups does not depend on a login, unlike
    // counting a game.
    DravonGameHistoryProfileData history;
    SetRunningSetup(SetupInfo("", "", "", "", "OnlyScenarioName"));
    history.OnSaveBeforeDay(0);
    ASSERT_EQ(history.m_gameInfoHistory.Size(), 1) << "one set name is enough";
    SetRunningSetup(DravonGameSetupInfo());
    history.OnSaveBeforeDay(0);
    EXPECT_EQ(history.m_gameInfoHistory.Size(), 1) << "an all-empty set-up adds nothing";

    // Starts at 1 because the list already holds the entry with only a scenario name. Pack1 to
    // Pack99 then fill it to exactly 100, with nothing dropped yet.
    for (i32 i = 1; i < DravonGameHistoryProfileData::kMostGameInfoEntries; ++i)
        AddGameHistoryEntry(history, "TimelineA", ("Pack" + std::to_string(i)).c_str());
    SetRunningSetup(SetupInfo("TimelineB", "NewestPack", "Bunker", "Pair"));
    history.OnSaveBeforeDay(3);
    EXPECT_EQ(history.m_gameInfoHistory.Size(), 100) << "only day 0 adds";
    // This would be entry 101, so the one with only a scenario name leaves and Pack1 moves to
    // index 0.
    history.OnSaveBeforeDay(0);
    ASSERT_EQ(history.m_gameInfoHistory.Size(), 100);
    EXPECT_STREQ(history.m_gameInfoHistory[0].m_locationPackName.c_str(), "Pack1") << "the oldest left";
    const DravonGameSetupInfo& newest = history.m_gameInfoHistory.Last();
    EXPECT_STREQ(newest.m_timelineName.c_str(), "TimelineB");
    EXPECT_STREQ(newest.m_locationPackName.c_str(), "NewestPack");
    EXPECT_STREQ(newest.m_initialShelterSetupName.c_str(), "Bunker");
    EXPECT_STREQ(newest.m_initialDwellerSetName.c_str(), "Pair");

    // A list read from a file past the limit comes back to it, oldest first.
    for (i32 i = 0; i < 50; ++i)
        AddGameHistoryEntry(history, "TimelineA", "Extra");
    // The list now holds Pack1 to Pack99, NewestPack and 50 times Extra, 150 in all. The save
    // appends the running set-up, which makes 151, so 51 must go to reach 100: Pack1 to Pack51.
    // Dropping a single entry per save would leave the list at 150.
    history.OnSaveBeforeDay(0);
    ASSERT_EQ(history.m_gameInfoHistory.Size(), 100);
    EXPECT_STREQ(history.m_gameInfoHistory.Last().m_locationPackName.c_str(), "NewestPack");
    EXPECT_STREQ(history.m_gameInfoHistory[0].m_locationPackName.c_str(), "Pack52") << "the 51 oldest left";
}

// When CountRelevantGame moves the count into another tier, the list is cut to one entry per
// timeline, and the survivor of a repeated timeline is drawn at random. In P Q P R P, timeline P
// holds positions 0, 2 and 4; a draw that gives 1 modulo 3 keeps P2, and the list becomes Q1, P2,
// R3.
TEST_F(GameHistoryTest, TierChangeKeepsOneDrawnEntryPerTimelineInListOrder)
{
    LogIn(true);
    // Going from 0 to 1 leaves tier 0, because bound 1 is then no longer above the count and 5 is
    // the next that is. A single counted game is therefore enough to start the compaction.
    SetTierBounds({1, 5});
    struct Case
    {
        const char* what;
        std::vector<const char*> timelines;
        u32 seedZ;
        u32 seedW;
    };
    const Case cases[] = {
        {"P Q P R P", {"P", "Q", "P", "R", "P"}, 1u, 2u},
        {"P Q P R P, another seed", {"P", "Q", "P", "R", "P"}, 0x2468ACE0u, 0x13579BDFu},
        {"P Q P R P, a third seed", {"P", "Q", "P", "R", "P"}, 77u, 0xFFFF0001u},
        {"two groups draw in order of first appearance", {"Q", "P", "Q", "P", "P", "S"}, 5u, 9u},
        {"two groups, another seed", {"Q", "P", "Q", "P", "P", "S"}, 0xDEADBEEFu, 0x0BADF00Du},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonGameHistoryProfileData history;
        std::vector<std::string> expectedOrder;
        // The position goes into the pack name, as in P0, Q1, P2, so that entries of one timeline
        // can be told apart after the cut.
        for (size_t i = 0; i < c.timelines.size(); ++i)
            AddGameHistoryEntry(history, c.timelines[i],
                                (std::string(c.timelines[i]) + std::to_string(i)).c_str());

        // The draws the compaction will take: one per timeline with two or
        // more entries, in order of first appearance.
        SeedRandomMWC(c.seedZ, c.seedW);
        std::vector<std::string> kept;
        {
            std::vector<std::string> groupNames;
            for (const char* timeline : c.timelines)
            {
                bool known = false;
                for (const std::string& name : groupNames)
                    known = known || name == timeline;
                if (!known)
                    groupNames.push_back(timeline);
            }
            // The order of the groups matters because all draws come from one generator. In Q P Q
            // P P S, Q draws first, modulo 2, and P second, modulo 3; swapped, each group would
            // get the other's number.
            for (const std::string& name : groupNames)
            {
                std::vector<size_t> indices;
                for (size_t i = 0; i < c.timelines.size(); ++i)
                    if (name == c.timelines[i])
                        indices.push_back(i);
                // A lone entry takes no draw. Drawing for it would keep the same entry but shift
                // the numbers that later groups get.
                const size_t keep = indices.size() >= 2 ? RandomMWC() % indices.size() : 0;
                kept.push_back(name + std::to_string(indices[keep]));
            }
        }
        // The number that follows the predicted draws. The real run must leave the generator at
        // this same point, which reveals a draw too many or too few even when the right entries
        // survive.
        const u32 nextAfterDraws = RandomMWC();
        // The kept names stand in group order, but the list keeps its own order, so the
        // expectation is rebuilt by walking the positions. With Q2 and P1 kept out of Q P Q P P S,
        // the expected list is P1, Q2, S5.
        for (size_t i = 0; i < c.timelines.size(); ++i)
        {
            const std::string pack = std::string(c.timelines[i]) + std::to_string(i);
            for (const std::string& k : kept)
                if (k == pack)
                    expectedOrder.push_back(pack);
        }

        // Seeded again with the same values, so that the compaction meets the very numbers used
        // for the prediction.
        SeedRandomMWC(c.seedZ, c.seedW);
        history.m_relevantGamesCount = 0;
        history.CountRelevantGame();
        EXPECT_EQ(history.m_relevantGamesCount, 1);
        EXPECT_EQ(GameHistoryPacks(history), expectedOrder);
        EXPECT_EQ(RandomMWC(), nextAfterDraws) << "exactly the draws of the groups";
    }
}

// With bounds 3 and 6, the counts 3 and 4 both belong to tier 1, so this step must not cut the
// list. The two entries share timeline P on purpose: a compaction started here would remove one of
// them and take a draw, and both would show.
TEST_F(GameHistoryTest, CountWithinOneTierLeavesTheListAndTheGeneratorAlone)
{
    LogIn(true);
    SetTierBounds({3, 6});
    DravonGameHistoryProfileData history;
    AddGameHistoryEntry(history, "P", "P0");
    AddGameHistoryEntry(history, "P", "P1");
    history.m_relevantGamesCount = 3;
    SeedRandomMWC(3u, 4u);
    const u32 firstDraw = RandomMWC();
    SeedRandomMWC(3u, 4u);
    history.CountRelevantGame();
    EXPECT_EQ(history.m_relevantGamesCount, 4);
    EXPECT_EQ(GameHistoryPacks(history), (std::vector<std::string>{"P0", "P1"}));
    EXPECT_EQ(RandomMWC(), firstDraw);

    LogOut();
    history.CountRelevantGame();
    EXPECT_EQ(history.m_relevantGamesCount, 4) << "no logged-in profile";
}

TEST_F(GameHistoryTest, ComplicationTierIsTheFirstBoundAboveTheCount)
{
    DravonGameHistoryProfileData history;
    history.m_relevantGamesCount = 50;
    EXPECT_EQ(history.GetComplicationTier(), 0) << "no bounds";
    SetTierBounds({3, 6});
    // A bound must be strictly above the count: 2 gives tier 0 and 3 gives tier 1. Past the last
    // bound the tier is the number of bounds, here 2. A count of -1 gives 2 as well, just as it
    // would if compared as u32, where it becomes 4294967295.
    const std::pair<i32, i32> countsAndTiers[] = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {1000, 2}, {-1, 2}};
    for (const auto& [count, tier] : countsAndTiers)
    {
        history.m_relevantGamesCount = count;
        EXPECT_EQ(history.GetComplicationTier(), tier) << "count " << count;
    }
}

// A played scenario lifts the count to one below the bound of its tier: with bounds 3, 6, 9, tier
// 2 gives 9 - 1 = 8 and tier 1 gives 6 - 1 = 5. A survived day, a finished record or a won one is
// play enough for that. When the tier lies past the bounds, the count rises instead to the number
// of scenarios played long enough, if that is more.
TEST_F(GameHistoryTest, LoginRuleRaisesTheCountToTheLoggedTier)
{
    struct Record
    {
        const char* scenario;
        u32 days;
        bool finished;
        bool won;
    };
    struct Case
    {
        const char* what;
        i32 minDays;
        std::vector<u32> bounds;
        std::vector<std::pair<const char*, i32>> scenarios;
        std::vector<Record> records;
        i32 countBefore;
        i32 expectedCount;
    };
    // In the case past the bounds the threshold is 10, and A with 9 days and B with 12 qualify
    // while C with 8 does not. Long enough therefore means threshold - 1 days, which is also why
    // threshold 1 accepts a record of 0 days.
    const Case cases[] = {
        {"play at tier 2 lifts the count below its bound",
         10,
         {3, 6, 9},
         {{"Calm", 0}, {"Siege", 2}},
         {{"Siege", 4, false, false}},
         0,
         8},
        {"a record without any play does not count",
         10,
         {3, 6, 9},
         {{"Siege", 2}},
         {{"Siege", 0, false, false}},
         0,
         0},
        {"a finished record of 0 days counts",
         10,
         {3, 6, 9},
         {{"Siege", 2}},
         {{"Siege", 0, true, false}},
         0,
         8},
        {"a won record counts", 10, {3, 6, 9}, {{"Siege", 1}}, {{"Siege", 0, false, true}}, 1, 5},
        {"no higher tier than the count's: nothing",
         10,
         {3, 6, 9},
         {{"Siege", 2}},
         {{"Siege", 30, true, true}},
         7,
         7},
        {"past the bounds: scenarios played long enough",
         10,
         {3},
         {{"A", 5}, {"B", 5}, {"C", 5}},
         {{"A", 9, false, false}, {"B", 12, true, false}, {"C", 8, true, false}},
         0,
         2},
        {"never lowered", 10, {3}, {{"A", 2}}, {{"A", 40, true, false}}, 5, 5},
        {"threshold 0 qualifies nobody", 0, {}, {{"A", 5}}, {{"A", 40, true, false}}, 0, 0},
        {"threshold 1 qualifies any play", 1, {}, {{"A", 5}}, {{"A", 0, true, false}}, 0, 1},
        {"a scenario of a negative tier lifts nothing", 10, {3}, {{"A", -2}}, {{"A", 40, true, false}}, 0, 0},
        {"an unlisted scenario is not looked at",
         10,
         {3, 6, 9},
         {{"Calm", 0}},
         {{"Siege", 40, true, true}},
         0,
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ResetWorld();
        SetMinDays(c.minDays);
        // Filled by hand because SetTierBounds takes an initializer list, which cannot be made
        // from the case's vector. Free comes first so that no bound of the previous case remains.
        DynarraySafe<u32>& bounds = GetDravonMainParams().m_complicationTierMaxGamesPlayed;
        bounds.Free();
        for (const u32 bound : c.bounds)
            bounds.Add(bound);
        for (const auto& [name, tier] : c.scenarios)
            AddScenario(name, tier);
        DravonGameLogProfileData log;
        for (const Record& r : c.records)
        {
            const i32 index = log.m_playthroughs.Grow(1, true);
            ASSERT_GE(index, 0);
            log.m_playthroughs[index].m_scenarioName = NameString(r.scenario);
            log.m_playthroughs[index].m_daysSurvived = r.days;
            log.m_playthroughs[index].m_finished = r.finished;
            log.m_playthroughs[index].m_survivedTheWar = r.won;
        }
        DravonGameHistoryProfileData history;
        history.m_relevantGamesCount = c.countBefore;
        // Opened just before the call, so that no earlier output enters the comparison. A changed
        // count must log exactly one line and an unchanged one none.
        LogCapture capture;
        history.RaiseRelevantGamesFromLog(log);
        EXPECT_EQ(history.m_relevantGamesCount, c.expectedCount);
        const std::string line = "SetRelevantGamesCount: " + std::to_string(c.countBefore) + " -> " +
                                 std::to_string(c.expectedCount);
        EXPECT_EQ(GameHistoryLinesOnChannel4(capture), c.expectedCount != c.countBefore
                                                           ? std::vector<std::string>{line}
                                                           : std::vector<std::string>{});
    }
}

TEST_F(GameHistoryTest, StoredHistoryAndLogReadBackAtTheNextLoginWhichRaisesTheCount)
{
    DravonGamerProfile* profile = LogIn(true);
    ASSERT_NE(profile, nullptr);
    DravonGameHistoryProfileData& history = profile->GetGameHistory();
    ASSERT_GE(history.m_gameInfoHistory.Add(SetupInfo("Winter", "PackEast", "Cellar", "Duo", "Siege")), 0);
    history.m_anniversaryInfo = true;
    history.m_seenSequelPanel = 3;
    SetRunningSetup(SetupInfo("Winter", "PackEast", "Cellar", "Duo", "Siege"));
    DravonGameLogProfileData& log = profile->GetGameLog();
    log.StartNewPlaythrough();
    log.SetDaysSurvived(4);
    DravonKeyValueNameString note;
    // An extra note on the record, to check that key and value pairs come back from storage too.
    note.m_key = NameString("ZK3_Victory");
    note.m_value = NameString("V2");
    ASSERT_GE(log.m_playthroughs.Last().m_additionalData.Add(note), 0);
    ASSERT_TRUE(profile->StoreGameHistory());
    ASSERT_TRUE(profile->StoreGameLog());
    // LogOut waits for the queued writes, so both records are written before the next login reads
    // them. It also releases the profile, so the references taken from it above must not be used
    // after this line.
    LogOut();

    // Set only now, so that the raise comes from the second login. The log read back holds 4 days
    // of Siege, whose tier 2 has bound 9, so the stored count of 0 becomes 8. Those 4 days are
    // below the threshold of 10, but for the tier a single day is enough.
    SetTierBounds({3, 6, 9});
    AddScenario("Siege", 2);
    LogCapture capture;
    profile = LogIn(false);
    ASSERT_NE(profile, nullptr);
    const DravonGameHistoryProfileData& readHistory = profile->GetGameHistory();
    ASSERT_EQ(readHistory.m_gameInfoHistory.Size(), 1);
    const DravonGameSetupInfo& info = readHistory.m_gameInfoHistory[0];
    EXPECT_TRUE(info.m_scenarioName.IsEmpty()) << "the scenario name is not stored";
    EXPECT_STREQ(info.m_timelineName.c_str(), "Winter");
    EXPECT_STREQ(info.m_locationPackName.c_str(), "PackEast");
    EXPECT_STREQ(info.m_initialShelterSetupName.c_str(), "Cellar");
    EXPECT_STREQ(info.m_initialDwellerSetName.c_str(), "Duo");
    EXPECT_TRUE(readHistory.m_anniversaryInfo);
    EXPECT_EQ(readHistory.m_seenSequelPanel, 3u);
    EXPECT_EQ(readHistory.m_relevantGamesCount, 8) << "raised from the log that was read";
    EXPECT_TRUE(capture.Contains("SetRelevantGamesCount: 0 -> 8"));

    const DravonGameLogProfileData& readLog = profile->GetGameLog();
    ASSERT_EQ(readLog.m_playthroughs.Size(), 1);
    const DravonPlaythroughInfo& record = readLog.m_playthroughs[0];
    EXPECT_STREQ(record.m_scenarioName.c_str(), "Siege");
    EXPECT_STREQ(record.m_locationPackName.c_str(), "PackEast");
    EXPECT_EQ(record.m_daysSurvived, 4u);
    EXPECT_FALSE(record.m_finished);
    ASSERT_EQ(record.m_additionalData.Size(), 1);
    EXPECT_TRUE(record.m_additionalData[0] == note);

    u32 gamesPlayed = 0;
    // The answer is the number of entries in the list, 1, and not the relevant games count, which
    // is 8 by now.
    EXPECT_TRUE(GetLoggedInProfileGamesPlayed(gamesPlayed));
    EXPECT_EQ(gamesPlayed, 1u) << "the home-scene query reads the logged-in history";
    EXPECT_EQ(readHistory.CountGamesWithLocationPack(NameString("PackEast")), 1u);
    EXPECT_EQ(readHistory.CountGamesWithLocationPack(NameString("PackWest")), 0u);
}

TEST_F(GameHistoryTest, HomeSceneQueryAnswersNoProfileWhenNoneIsLoggedIn)
{
    // A marker value: finding 77 again after the false answer shows that the output is left alone
    // without a profile. The login then makes the query overwrite it with 0.
    u32 gamesPlayed = 77;
    EXPECT_FALSE(GetLoggedInProfileGamesPlayed(gamesPlayed));
    EXPECT_EQ(gamesPlayed, 77u);
    LogIn(true);
    EXPECT_TRUE(GetLoggedInProfileGamesPlayed(gamesPlayed));
    EXPECT_EQ(gamesPlayed, 0u);
}

TEST_F(GameHistoryTest, DumpListsEveryEntryBetweenSeparators)
{
    DravonGamerProfile* profile = LogIn(true);
    ASSERT_NE(profile, nullptr);
    DravonGameHistoryProfileData& history = profile->GetGameHistory();
    ASSERT_GE(history.m_gameInfoHistory.Add(SetupInfo("Winter", "PackEast", "Cellar", "Duo")), 0);
    ASSERT_GE(history.m_gameInfoHistory.Add(SetupInfo("Summer", "", "Attic", "Trio")), 0);
    // Opened after the login, so that only the output of PrintGameHistory is compared.
    LogCapture capture;
    profile->PrintGameHistory();
    const std::string separator = "=== === === === === === === ==== === === === === === === ===";
    // Header, count and a separator come first, then four lines and a separator for each entry in
    // list order. An empty name still gets its line, printed as [], and the scenario name has no
    // line at all.
    const std::vector<std::string> expected = {
        "=== === === === === === GAME HISTORY === === === === === ===",
        "Played [2] Games",
        separator,
        "Location Pack: [PackEast]",
        "Timeline:      [Winter]",
        "ShelterSetup:  [Cellar]",
        "DwellerSet:    [Duo]",
        separator,
        "Location Pack: []",
        "Timeline:      [Summer]",
        "ShelterSetup:  [Attic]",
        "DwellerSet:    [Trio]",
        separator,
    };
    EXPECT_EQ(GameHistoryLinesOnChannel4(capture), expected);

    capture.Clear();
    DravonGameHistoryProfileData().Print();
    EXPECT_EQ(GameHistoryLinesOnChannel4(capture),
              (std::vector<std::string>{expected[0], "Played [0] Games", separator}));
}
