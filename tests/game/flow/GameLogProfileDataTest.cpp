/*
 * Exercises the log of playthroughs: how records are started and updated, which one leaves a full
 * log, which is the best of a scenario, and how the story three endings are gathered.
 * StartNewPlaythrough appends a record from the running set-up, and SetDaysSurvived, SetFinished
 * and CheckStoryThreeEndings then write into the last record. The logs are local objects and need
 * no logged-in profile. The running set-up, the diary and the achievement list are global, so they
 * are prepared before the call that reads them.
 */
#include "core/log/GameConsole.h"
#include "RecordingStore.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/profile/DravonGameLogProfileData.h"
#include "support/LogCapture.h"

#include "GameHistoryTestSupport.h"

#include <string>
#include <vector>

namespace
{
using gamehistorytest::GameHistoryTest;
using gamehistorytest::SetupInfo;

// Holds plain pointers, so the strings must live until AddGameLogRecord has made names of them.
struct GameLogTestRecord
{
    const char* scenario;
    u32 days;
    bool finished;
    bool won;
    const char* pack = "";
};

// Appends directly instead of through StartNewPlaythrough, so neither the running set-up nor the
// limit of 100 plays a part and a test can build the log it wants.
DravonPlaythroughInfo& AddGameLogRecord(DravonGameLogProfileData& log, const GameLogTestRecord& r)
{
    const i32 index = log.m_playthroughs.Grow(1, true);
    EXPECT_GE(index, 0);
    DravonPlaythroughInfo& record = log.m_playthroughs[index];
    record.m_scenarioName = NameString(r.scenario);
    record.m_locationPackName = NameString(r.pack);
    record.m_daysSurvived = r.days;
    record.m_finished = r.finished;
    record.m_survivedTheWar = r.won;
    return record;
}

// Which record of `log` `found` is: its index, or -1 for none.
i32 GameLogIndexOf(const DravonGameLogProfileData& log, const DravonPlaythroughInfo* found)
{
    // Compares addresses and not contents, since one case holds two records equal in every field,
    // where only the position tells which was chosen. A null pointer matches no record and gives
    // -1.
    for (i32 i = 0; i < log.m_playthroughs.Size(); ++i)
        if (&log.m_playthroughs[i] == found)
            return i;
    return -1;
}

// Writes the same key that CheckStoryThreeEndings uses, so the record looks as if its ending had
// been noted in an earlier game.
void NoteGameLogEnding(DravonPlaythroughInfo& record, const char* shortName)
{
    DravonKeyValueNameString note;
    note.m_key = NameString("ZK3_Victory");
    note.m_value = NameString(shortName);
    ASSERT_GE(record.m_additionalData.Add(note), 0);
}
} // namespace

TEST_F(GameHistoryTest, NewPlaythroughTakesTheRunningScenarioAndPack)
{
    SetRunningSetup(SetupInfo("Winter", "PackEast", "Cellar", "Duo", "Siege"));
    DravonGameLogProfileData log;
    log.SetFinished(true);
    EXPECT_TRUE(log.m_playthroughs.IsEmpty()) << "an empty log records no ending";
    log.SetDaysSurvived(6);
    ASSERT_EQ(log.m_playthroughs.Size(), 1) << "the days start a playthrough of an empty log";
    log.StartNewPlaythrough();
    ASSERT_EQ(log.m_playthroughs.Size(), 2);
    const DravonPlaythroughInfo& first = log.m_playthroughs[0];
    EXPECT_EQ(first.m_daysSurvived, 6u);
    const DravonPlaythroughInfo& fresh = log.m_playthroughs[1];
    EXPECT_STREQ(fresh.m_scenarioName.c_str(), "Siege");
    EXPECT_STREQ(fresh.m_locationPackName.c_str(), "PackEast");
    EXPECT_EQ(fresh.m_daysSurvived, 0u);
    EXPECT_FALSE(fresh.m_finished);
    EXPECT_FALSE(fresh.m_survivedTheWar);
    EXPECT_TRUE(fresh.m_additionalData.IsEmpty());

    log.SetDaysSurvived(12);
    // The argument tells whether the war was survived, not whether the game is over: false still
    // sets m_finished, and the later true adds the win.
    log.SetFinished(false);
    EXPECT_EQ(log.m_playthroughs[0].m_daysSurvived, 6u) << "only the last record changes";
    EXPECT_EQ(log.m_playthroughs[1].m_daysSurvived, 12u);
    EXPECT_TRUE(log.m_playthroughs[1].m_finished);
    EXPECT_FALSE(log.m_playthroughs[1].m_survivedTheWar);
    log.SetFinished(true);
    EXPECT_TRUE(log.m_playthroughs[1].m_survivedTheWar);
}

// At 100 records StartNewPlaythrough looks for a scenario that occurs twice and drops the weaker
// of the pair. A finished record beats an unfinished one whatever the days; if both are alike,
// more days win, and on a tie the earlier stays. So 1 finished day at position 10 outlives 50
// unfinished days at 20.
TEST_F(GameHistoryTest, FullLogDropsTheWeakerOfTheFirstRepeatedScenario)
{
    struct Repeat
    {
        i32 index;
        const char* scenario;
        u32 days;
        bool finished;
    };
    struct Case
    {
        const char* what;
        i32 records;
        std::vector<Repeat> repeats; // records renamed to share a scenario
        i32 expectedRemoved;         // -1: nothing leaves
    };
    // Y repeats at position 30, before X repeats at 50, so the Y pair decides and its record of 1
    // day at 30 leaves. With Z at 10, 20 and 30, the repeat at 20 comes first: 5 days beat 1, so
    // 10 leaves.
    const Case cases[] = {
        {"no scenario repeats: the log passes 100", 100, {}, -1},
        {"below 100 nothing leaves", 99, {{10, "X", 1, false}, {20, "X", 1, false}}, -1},
        {"only the earlier finished: the later leaves", 100, {{10, "X", 1, true}, {20, "X", 50, false}}, 20},
        {"only the later finished: the earlier leaves", 100, {{10, "X", 50, false}, {20, "X", 1, true}}, 10},
        {"both finished, earlier as long: the later leaves",
         100,
         {{10, "X", 7, true}, {20, "X", 7, true}},
         20},
        {"neither finished, later longer: the earlier leaves",
         100,
         {{10, "X", 7, false}, {20, "X", 8, false}},
         10},
        {"the first repeat by position decides",
         100,
         {{5, "X", 1, false}, {50, "X", 9, false}, {20, "Y", 9, false}, {30, "Y", 1, false}},
         30},
        {"a third record is weighed against the first",
         100,
         {{10, "Z", 1, false}, {20, "Z", 5, false}, {30, "Z", 0, false}},
         10},
    };
    SetRunningSetup(SetupInfo("Winter", "NewPack", "Cellar", "Duo", "Newcomer"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonGameLogProfileData log;
        for (i32 i = 0; i < c.records; ++i)
        {
            const std::string name = "Scenario" + std::to_string(i);
            const std::string pack = "Pack" + std::to_string(i);
            // The repeats below change the scenario but not the pack, so the pack name keeps
            // telling the original position.
            AddGameLogRecord(log, {name.c_str(), static_cast<u32>(i), false, false, pack.c_str()});
        }
        for (const Repeat& r : c.repeats)
        {
            DravonPlaythroughInfo& record = log.m_playthroughs[r.index];
            record.m_scenarioName = NameString(r.scenario);
            record.m_daysSurvived = r.days;
            record.m_finished = r.finished;
        }
        log.StartNewPlaythrough();
        // With a removal one record leaves and one comes, so the size stays. Without one the log
        // grows, even past 100.
        const i32 expectedSize = c.expectedRemoved < 0 ? c.records + 1 : c.records;
        ASSERT_EQ(log.m_playthroughs.Size(), expectedSize);
        EXPECT_STREQ(log.m_playthroughs.Last().m_scenarioName.c_str(), "Newcomer");
        EXPECT_STREQ(log.m_playthroughs.Last().m_locationPackName.c_str(), "NewPack");
        // The survivors keep their order; only the removed pack is missing.
        i32 next = 0;
        // Here next is the original position expected at index i. With 20 removed, index 19 holds
        // Pack19 and index 20 holds Pack21; with -1 nothing is skipped. The bound leaves out the
        // new record at the end.
        for (i32 i = 0; i < expectedSize - 1; ++i, ++next)
        {
            if (next == c.expectedRemoved)
                ++next;
            EXPECT_EQ(log.m_playthroughs[i].m_locationPackName.c_str(), "Pack" + std::to_string(next)) << i;
        }
    }
}

// A won record is taken as soon as it is met. Otherwise a finished record replaces an unfinished
// best whatever the days, so 3 finished days beat 40 unfinished ones. Between records that are
// alike, the later needs at least as many days as the best, so of two with 6 days the second is
// chosen.
TEST_F(GameHistoryTest, BestPlaythroughRules)
{
    struct Case
    {
        const char* what;
        std::vector<GameLogTestRecord> records;
        i32 expected; // index, -1 none
    };
    const Case cases[] = {
        {"no record of the scenario", {{"Other", 30, true, true}}, -1},
        {"a won record beats a longer lost one", {{"Siege", 40, true, false}, {"Siege", 3, true, true}}, 1},
        {"the first won one is taken at once", {{"Siege", 5, true, true}, {"Siege", 9, true, true}}, 0},
        {"equal days, neither finished: the later",
         {{"Siege", 6, false, false}, {"Siege", 6, false, false}},
         1},
        {"more days win", {{"Siege", 9, true, false}, {"Siege", 4, true, false}}, 0},
        {"a finished record beats an unfinished best",
         {{"Siege", 40, false, false}, {"Siege", 3, true, false}},
         1},
        {"an unfinished record needs the days", {{"Siege", 40, true, false}, {"Siege", 3, false, false}}, 0},
        {"other scenarios are passed over",
         {{"Other", 90, true, true}, {"Siege", 2, false, false}, {"Other", 95, true, false}},
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonGameLogProfileData byScenario;
        DravonGameLogProfileData byPack;
        for (const GameLogTestRecord& r : c.records)
        {
            // Both searches must answer the same index, which shows that they rank alike and
            // differ only in the name they match. The scenario is left empty here so that only the
            // pack can match.
            AddGameLogRecord(byScenario, r);
            // The same records with the names moved to the location pack.
            AddGameLogRecord(byPack, {"", r.days, r.finished, r.won, r.scenario});
        }
        EXPECT_EQ(GameLogIndexOf(byScenario, byScenario.FindBestPlaythrough(NameString("Siege"))),
                  c.expected);
        EXPECT_EQ(GameLogIndexOf(byPack, byPack.FindBestPlaythroughByLocationPack(NameString("Siege"))),
                  c.expected);
    }
}

// CheckStoryThreeEndings first notes the ending found in the diary on the last record, then looks
// through the notes of the records for V1 to V4. It answers true once all four are present,
// whichever records hold them.
TEST_F(GameHistoryTest, StoryThreeEndingsAreNotedAndAllFourAreNeeded)
{
    const NameString group("ZK_Story3_Backbone");
    DravonGameLogProfileData log;
    GetDravonDiary().LogQuestEvent(group, NameString("ZK_Story3_Backbone_EndingV1"), false, 0);
    EXPECT_FALSE(log.CheckStoryThreeEndings());
    EXPECT_TRUE(log.m_playthroughs.IsEmpty()) << "an empty log notes nothing";

    AddGameLogRecord(log, {"Story3", 20, true, true});
    NoteGameLogEnding(log.m_playthroughs[0], "V4");
    AddGameLogRecord(log, {"Story3", 21, true, true});
    NoteGameLogEnding(log.m_playthroughs[1], "V1");
    // V5 is not among the four, so this record yields one find, V1. With V4 from the record
    // before, that makes the 2 lines counted below.
    NoteGameLogEnding(log.m_playthroughs[1], "V5");
    AddGameLogRecord(log, {"Story3", 22, true, true});
    // Takes away the V1 entry logged at the start, so that the last record gets no note.
    GetDravonDiary().Clear();
    {
        LogCapture capture;
        EXPECT_FALSE(log.CheckStoryThreeEndings()) << "V2 and V3 missing";
        EXPECT_TRUE(log.m_playthroughs[2].m_additionalData.IsEmpty()) << "no ending entry in the diary";
        EXPECT_EQ(capture.Count("Checking STORIES_ALL_ZK3_ENDINGS - ending"), 2);
    }

    // The first ending entry the diary holds decides: V3 before V2 is not
    // looked for.
    GetDravonDiary().LogQuestEvent(group, NameString("ZK_Story3_Backbone_EndingV3"), false, 0);
    // V2 is logged after V3 and is still the one noted, and the check adds a single note. The V1
    // entry below belongs to another group and is not taken.
    GetDravonDiary().LogQuestEvent(group, NameString("ZK_Story3_Backbone_EndingV2"), false, 0);
    GetDravonDiary().LogQuestEvent(NameString("OtherGroup"), NameString("ZK_Story3_Backbone_EndingV1"), false, 0);
    {
        LogCapture capture;
        EXPECT_FALSE(log.CheckStoryThreeEndings());
        ASSERT_EQ(log.m_playthroughs[2].m_additionalData.Size(), 1);
        EXPECT_STREQ(log.m_playthroughs[2].m_additionalData[0].m_key.c_str(), "ZK3_Victory");
        EXPECT_STREQ(log.m_playthroughs[2].m_additionalData[0].m_value.c_str(), "V2");
    }

    // The game's achievement list, on a store that records what it is told.
    achievementtest::RecordingStore store;
    // The list is global but the store is local to this test, so the list must let go of it before
    // the test ends. The checks from here on are EXPECT ones, so a failure does not skip that
    // clean-up.
    DravonAchievementList& achievements = GetDravonAchievementList();
    achievements.SetStoreService(&store);
    achievements.BuildList();
    EXPECT_FALSE(achievements.IsUnlocked(kStoryThreeAllEndingsAchievement)) << "three endings are not all four";

    // The check writes only into the last record, so V3 needs a record of its own here while V2
    // stays on the one before.
    AddGameLogRecord(log, {"Story3", 23, true, true});
    GetDravonDiary().Clear();
    GetDravonDiary().LogQuestEvent(group, NameString("ZK_Story3_Backbone_EndingV3"), false, 0);
    LogCapture capture;
    EXPECT_TRUE(log.CheckStoryThreeEndings());
    EXPECT_TRUE(achievements.IsUnlocked(kStoryThreeAllEndingsAchievement));
    achievements.DestroyList();
    achievements.SetStoreService(nullptr);
    std::vector<std::string> lines;
    for (const LogCapture::Line& line : capture.Snapshot())
    {
        // Searching backwards from position 0 tests whether the text starts with "Checking", which
        // leaves out other lines logged during the check.
        if (line.text.rfind("Checking", 0) == 0)
        {
            EXPECT_EQ(line.severity, kLogDefault);
            EXPECT_EQ(line.channel, kChannelGeneral);
            lines.push_back(line.text);
        }
    }
    // The lines follow the order of the records and not the numbers of the endings: V4 and V1 come
    // from the notes added by hand, V2 and V3 from those the two checks wrote.
    EXPECT_EQ(lines, (std::vector<std::string>{"Checking STORIES_ALL_ZK3_ENDINGS - ending V4 found",
                                               "Checking STORIES_ALL_ZK3_ENDINGS - ending V1 found",
                                               "Checking STORIES_ALL_ZK3_ENDINGS - ending V2 found",
                                               "Checking STORIES_ALL_ZK3_ENDINGS - ending V3 found"}));
}
