// What the emotions read from the diary: each added entry's own GUID and
// time, and the entries since a moment, newest first, with the flag filters.
#include "game/config/DravonMainParams.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/story/DravonDiary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class DiaryEntriesSince : public ::testing::Test
{
protected:
    void SetUp() override { GetDravonDiary().Clear(); }
    void TearDown() override
    {
        GetDravonDiary().Clear();
        GetDravonCurrentDateTime().m_time = DravonTime();
    }

    // Adds a quiet entry of `type` on `day` at hh:mm with `flags`, the
    // event id naming it.
    static void Add(const char* name, u32 day, u32 hours, u32 minutes, u32 flags = 0)
    {
        DravonOldDiaryEntry entry;
        entry.m_type = 1;
        entry.m_eventId = NameString(name);
        entry.m_day = day;
        entry.m_flags = flags;
        GetDravonCurrentDateTime().m_time = DravonTime(hours, minutes);
        GetDravonDiary().AddEntry(entry, true);
    }

    static std::string Since(i32 day, u32 hours, u32 mask)
    {
        DynarraySafe<DravonOldDiaryEntry> out;
        GetDravonDiary().GetEntriesSince(day, DravonTime(hours, 0), out, mask);
        std::string names;
        for (i32 i = 0; i < out.Size(); ++i)
            names += std::string(names.empty() ? "" : ",") + out[i].GetEventId();
        return names;
    }
};

TEST_F(DiaryEntriesSince, AddedEntriesGetDistinctGUIDsAndTheClocksTime)
{
    Add("a", 1, 10, 30);
    Add("b", 1, 11, 0);
    const auto& entries = GetDravonDiary().GetEntries();
    ASSERT_EQ(entries.Size(), 2);
    EXPECT_FALSE(entries[0].m_guid.IsNull());
    EXPECT_FALSE(entries[0].m_guid == entries[1].m_guid);
    EXPECT_EQ(entries[0].m_time, DravonTime(10, 30));

    // A GUID the caller gave is kept; a Clear does not reuse numbers.
    DravonOldDiaryEntry given;
    given.m_guid.m_bytes[3] = 7;
    GetDravonDiary().AddEntry(given, true);
    EXPECT_TRUE(GetDravonDiary().GetEntries()[2].m_guid == given.m_guid);
    const SimpleGUID before = entries[1].m_guid;
    GetDravonDiary().Clear();
    Add("c", 1, 10, 0);
    EXPECT_FALSE(GetDravonDiary().GetEntries()[0].m_guid == before);
}

TEST_F(DiaryEntriesSince, LaterEntriesComeNewestFirstAndFlagsFilter)
{
    const u32 dayBegin = GetDravonMainParams().m_dayBeginHour;
    ASSERT_LT(dayBegin, 20u);
    Add("earlyDay2", 2, 20, 0);
    Add("lateDay2", 2, 22, 0);
    Add("afterMidnight", 2, dayBegin > 0 ? dayBegin - 1 : 0, 0);
    Add("day3", 3, 12, 0);
    Add("ignored", 3, 13, 0, DravonOldDiaryEntry::kFlagIgnored);
    Add("scavenge", 3, 14, 0, DravonOldDiaryEntry::kFlagScavenge);

    // After midnight still belongs to day 2's end.
    EXPECT_EQ(Since(2, 21, 0), "scavenge,day3,afterMidnight,lateDay2");
    EXPECT_EQ(Since(2, 21, DravonOldDiaryEntry::kFlagScavenge), "day3,afterMidnight,lateDay2");
    EXPECT_EQ(Since(3, 12, 0), "scavenge");
    EXPECT_EQ(Since(-1, 0, DravonOldDiaryEntry::kFlagScavenge), "day3,afterMidnight,lateDay2,earlyDay2");
}
} // namespace
