// The diary's questions on a fixture diary: day counts oldest or newest
// first, names by identity, disabled entries counted, the location default,
// the collections and their bounds, masks and quiet flags.
#include "app/game/Game.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DiaryTestEntries.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "game/story/entries/DravonDiaryScavengeEntries.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace diaryqueries
{
// Fills the global diary with a few dated entries, sets today to day 10, and checks what the
// diary's queries answer. An expected count is thus mostly 10 minus the entry's day, and -1 stands
// for nothing found. The helpers build entries, Keep dates them and hands them over, and the tests
// read them back through counts, collections or the log. The diary is shared by the tests, so it
// is cleared before and after; otherwise entries of one test would turn up in the counts of the
// next.
class DiaryQueries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetDravonDiary().Clear();
        GetDravonGlobalState().SetCurrentDay(10);
    }
    void TearDown() override
    {
        GetDravonDiary().Clear();
        GetDravonGlobalState().Clear();
    }
    // Keeps `entry` dated `day` at hh:mm, silently.
    static DravonDiaryEntry* Keep(std::unique_ptr<DravonDiaryEntry> entry, u32 day, u32 hours = 12,
                                  u32 minutes = 0)
    {
        // Date and time are written first, so the diary receives the entry complete. The raw
        // pointer has to be taken before release(), which leaves the unique_ptr empty. Callers may
        // compare or edit through it until the diary is cleared, but must not delete it.
        entry->m_day = day;
        entry->m_time = DravonTime(hours, minutes);
        DravonDiaryEntry* kept = entry.get();
        GetDravonDiary().AddEntry(entry.release(), true);
        return kept;
    }
    static std::unique_ptr<DravonDiaryEntry> Visit(const char* location)
    {
        auto visit = std::make_unique<DravonDiaryEntryLocationVisited>(nullptr, 0);
        visit->m_locationName = NameString(location);
        return visit;
    }
    // `initiated` decides which question finds the fight: true makes the opponent the attacked
    // one, false the dweller.
    static std::unique_ptr<DravonDiaryEntry> Fight(const char* dweller, const char* opponent, bool initiated)
    {
        auto fight = std::make_unique<DravonDiaryEntryCombat>(nullptr, 0);
        fight->m_dwellerName = NameString(dweller);
        fight->m_opponentName = NameString(opponent);
        fight->m_dwellerInitiated = initiated;
        return fight;
    }
    // Joins the event ids in the order given, so one string comparison checks content, order and
    // size. An entry without an id shows as "-".
    static std::string Names(const DynarraySafe<const DravonDiaryEntry*>& entries)
    {
        std::string names;
        for (const DravonDiaryEntry* entry : entries)
            names +=
                std::string(names.empty() ? "" : ",") + (entry->GetEventID() ? entry->GetEventID() : "-");
        return names;
    }
};

TEST_F(DiaryQueries, EventCountsTakeTheOldestEntryByItsNamesAndKeepDisabledOnes)
{
    // Two entries match Story/Radio, on days 4 and 7. The answer 6 is 10 - 4, the older one; 3
    // would mean the newer one was taken.
    Keep(diarytest::EventEntry("Story", "Radio", "", DRAVON_DIARYFLAG_DISABLED), 4);
    Keep(diarytest::EventEntry("Story", "Radio"), 7);
    Keep(diarytest::DeathEntry("Mara", "Shot"), 8);
    // 10 - 12 would be -2; the count is held at 0, which keeps it apart from the -1 of a missing
    // event.
    Keep(diarytest::EventEntry("Story", "Later"), 12);
    EXPECT_EQ(GetDravonDiary().GetDaysFromEvent(NameString("Story"), NameString("Radio")), 6)
        << "disabled counts";
    EXPECT_EQ(GetDravonDiary().GetDaysFromEvent(NameString("Story"), NameString("Door")), -1);
    EXPECT_EQ(GetDravonDiary().GetDaysFromEvent(NameString("Story"), NameString("Later")), 0)
        << "a day after today counts as today's";
    // A fixed-text group is not a name stored in the entry: never found.
    EXPECT_EQ(GetDravonDiary().GetDaysFromEvent(NameString("DwellerDied"), NameString("Shot")), -1);
    EXPECT_TRUE(GetDravonDiary().HasDwellerDied(NameString("Mara")));
    EXPECT_FALSE(GetDravonDiary().HasDwellerDied(NameString("Ivo")));
}

TEST_F(DiaryQueries, LocationCountsDefaultToTheLoadedSceneAndKeepANegativeDay)
{
    Keep(Visit("Mill"), 2);
    Keep(Visit("Mill"), 6);
    // Keep takes an unsigned day, so -3 arrives as 4294967293. The query gives back -3 itself and
    // not a difference, which would be 10 - (-3) = 13.
    Keep(Visit("Depot"), static_cast<u32>(-3));
    // Visits on days 2 and 6: the first gives 10 - 2 = 8, the last 10 - 6 = 4. The two questions
    // after these return the day numbers unsubtracted.
    EXPECT_EQ(GetDravonDiary().GetDaysSinceLocationFirstVisited(NameString("Mill")), 8);
    EXPECT_EQ(GetDravonDiary().GetDaysSinceLocationLastVisited(NameString("Mill")), 4);
    EXPECT_EQ(GetDravonDiary().GetLocationFirstVisitedDay(NameString("Mill")), 2);
    EXPECT_EQ(GetDravonDiary().GetLocationLastVisitedDay(NameString("Mill")), 6);
    EXPECT_EQ(GetDravonDiary().GetDaysSinceLocationLastVisited(NameString("Depot")), -3);
    EXPECT_EQ(GetDravonDiary().GetLocationFirstVisitedDay(NameString("Church")), -1);
    // Without a name the query asks about the loaded scene, and both outcomes are covered: with a
    // scene, a visit on day 9 gives 10 - 9 = 1.
    const char* scene = GetGame().GetCurrentSceneName();
    if (scene != nullptr && *scene != '\0')
    {
        Keep(Visit(scene), 9);
        EXPECT_EQ(GetDravonDiary().GetDaysSinceLocationFirstVisited(), 1) << scene;
    }
    else
    {
        EXPECT_EQ(GetDravonDiary().GetDaysSinceLocationFirstVisited(), -1) << "no scene, no location";
    }
}

TEST_F(DiaryQueries, FightAndTriggerCountsTakeTheNewestFittingEntry)
{
    Keep(Fight("Mara", "Raider", true), 3);
    Keep(Fight("Mara", "Thug", false), 5);
    Keep(Fight("Ivo", "Raider", true), 8);
    auto trigger = std::make_unique<DravonDiaryEntryCharacterEnterTrigger>(nullptr, 0);
    trigger->m_characterName = NameString("Mara");
    trigger->m_triggerName = NameString("Porch");
    trigger->m_isDweller = true;
    Keep(std::move(trigger), 9);

    DravonDiary& diary = GetDravonDiary();
    EXPECT_EQ(diary.GetDaysSinceCombat(NameString("Mara")), 5);
    EXPECT_EQ(diary.GetDaysSinceCombat(NameString("Mara"), NameString("Raider")), 7);
    EXPECT_EQ(diary.GetDaysSinceCombat(NameString("Nobody")), -1);
    // Both Raider fights were begun by the dweller, on days 3 and 8, so the newest gives 10 - 8 =
    // 2. For the same reason they do not count as a dweller being attacked, hence the -1 for
    // Raider below.
    EXPECT_EQ(diary.GetDaysSinceCharacterWasAttacked(NameString("Raider")), 2)
        << "the newest aggression on it";
    EXPECT_EQ(diary.GetDaysSinceCharacterWasAttacked(), 2);
    EXPECT_EQ(diary.GetDaysSinceDwellerWasAttacked(NameString("Thug")), 5);
    EXPECT_EQ(diary.GetDaysSinceDwellerWasAttacked(NameString("Raider")), -1);
    EXPECT_EQ(diary.GetDaysSinceCharacterEnteredTrigger(NameString("Mara"), NameString("Porch")), 1);
    EXPECT_EQ(diary.GetDaysSinceCharacterEnteredTrigger(NameString("Ivo"), NameString("Porch")), -1);
    EXPECT_EQ(diary.GetDaysSinceDwellerEnteredTrigger(NameString("Porch")), 1);
}

TEST_F(DiaryQueries, EntriesSinceAreStrictlyLaterNewestFirstMaskedAndLoggedUnlessQuiet)
{
    // The entries of day 5 lie at 14:30 and a minute to either side, with the earlier one added
    // after the later one. In order of adding, a backward walk that stopped at the first entry too
    // early would miss aMinuteLater.
    Keep(diarytest::EventEntry("Q", "atTheMoment"), 5, 14, 30);
    Keep(diarytest::EventEntry("Q", "aMinuteLater"), 5, 14, 31);
    Keep(diarytest::EventEntry("Q", "earlier"), 5, 14, 29);
    Keep(diarytest::EventEntry("Q", "nextDay"), 6, 9, 0);
    Keep(diarytest::EventEntry("Q", "scavenge", "", DRAVON_DIARYFLAG_SCAVENGE), 6, 10, 0);
    Keep(diarytest::EventEntry("Q", "disabled", "", DRAVON_DIARYFLAG_DISABLED), 6, 11, 0);

    DynarraySafe<const DravonDiaryEntry*> out;
    LogCapture quiet;
    GetDravonDiary().GetEntriesSince(5, DravonTime(14, 30), out, 0, true, false);
    EXPECT_EQ(Names(out), "scavenge,nextDay,aMinuteLater");
    EXPECT_EQ(quiet.Count("[DIARY]"), 0) << "one quiet flag is enough";

    out.Clear();
    LogCapture loud;
    // The mask names flags to leave out, so the scavenge entry disappears. It does not add to the
    // SKIPPED count: those 2 are atTheMoment and earlier.
    GetDravonDiary().GetEntriesSince(5, DravonTime(14, 30), out, DRAVON_DIARYFLAG_SCAVENGE, false, false);
    EXPECT_EQ(Names(out), "nextDay,aMinuteLater");
    EXPECT_EQ(loud.Count("[DIARY] COMPARING Day = 5 hour = 14 minutes = 30"), 1) << loud.All();
    EXPECT_EQ(
        loud.Count(
            "[DIARY] Event Added Day = 6 hour = 9 minutes = 0, Type = Q SubId = [nextDay] Dweller = []"),
        1);
    EXPECT_EQ(
        loud.Count("[DIARY] Event SKIPPED Day = 5 hour = 14, minutes = 30, Type = Q SubId = [atTheMoment]"),
        1);
    EXPECT_EQ(loud.Count("[DIARY] Event SKIPPED"), 2) << "the walk goes past the first earlier entry";
    EXPECT_EQ(loud.Count("disabled"), 0) << "a disabled entry is skipped unlogged";

    out.Clear();
    GetDravonDiary().GetEntriesLaterThan(5, DravonTime(14, 30), out);
    EXPECT_EQ(Names(out), "scavenge,nextDay,aMinuteLater");
}

TEST_F(DiaryQueries, CollectionsByTypeClassEndingAndGUID)
{
    Keep(diarytest::StampEntry(22, "Mara"), 1);
    DravonDiaryEntry* death = Keep(diarytest::DeathEntry("Ivo", "Shot"), 2);
    DravonDiaryEntry* invalid = Keep(diarytest::DeathEntry("Pip", "Sick"), 3);
    invalid->m_invalidated = true;
    Keep(diarytest::StampEntry(48, "Mara"), 4);
    // Being disabled hides this entry from the type and GUID queries, yet it still appears among
    // the endings.
    DravonDiaryEntry* disabled = Keep(diarytest::StampEntry(22, "Ivo", DRAVON_DIARYFLAG_DISABLED), 5);

    DynarraySafe<const DravonDiaryEntry*> out;
    GetDravonDiary().GetEntriesOfType(out, 22);
    EXPECT_EQ(out.Size(), 1) << "enabled only";
    out.Clear();
    GetDravonDiary().GetEntriesOfClass(out, "DravonDiaryEntryDwellerDied");
    ASSERT_EQ(out.Size(), 2);
    EXPECT_EQ(out[0], death) << "oldest first";

    DynarraySafe<DravonDiaryEntry*> endings;
    GetDravonDiary().GetEndingEntries(endings);
    // Endings come grouped by kind, not by date: type 22 of days 1 and 5, the death of day 2, then
    // type 48 of day 4.
    ASSERT_EQ(endings.Size(), 4);
    EXPECT_EQ(endings[0]->GetEntryType(), 22u);
    EXPECT_EQ(endings[1]->GetEntryType(), 22u) << "war-ended entries whatever their flags";
    EXPECT_EQ(endings[2], death) << "the invalidated death is left out";
    EXPECT_EQ(endings[3]->GetEntryType(), 48u);

    EXPECT_EQ(GetDravonDiary().FindEntryByEventGUID(death->m_eventGUID), death);
    EXPECT_EQ(GetDravonDiary().FindEntryIndexByEventGUID(death->m_eventGUID), 1);
    EXPECT_EQ(GetDravonDiary().FindEntryByEventGUID(disabled->m_eventGUID), nullptr);
    EXPECT_EQ(GetDravonDiary().FindEntryIndexByEventGUID(SimpleGUID()), -1);
}

TEST_F(DiaryQueries, SortingOrdersByDayThenTimeOfTheGameDay)
{
    // The latest clock time, 23:00, sits on the earliest day, so sorting by time alone would put a
    // last. b and c share day 3 and are told apart by 10:00 and 12:00.
    Keep(diarytest::EventEntry("Q", "c"), 3, 12, 0);
    Keep(diarytest::EventEntry("Q", "a"), 2, 23, 0);
    Keep(diarytest::EventEntry("Q", "b"), 3, 10, 0);
    GetDravonDiary().SortEntries();
    DynarraySafe<const DravonDiaryEntry*> all;
    for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
        all.Add(entry);
    EXPECT_EQ(Names(all), "a,b,c");

    LogCapture log;
    GetDravonDiary().PrintEntries();
    EXPECT_EQ(log.Count("[DRAVON DIARY] DIARY HOLDS 3 ENTRIES"), 1) << log.All();
    EXPECT_EQ(log.Count("] Q a, dweller: NULL, "), 1) << log.All();
}
} // namespace diaryqueries
