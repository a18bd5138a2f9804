// What the emotions read from the diary: each added entry's own GUID and
// time, and the entries since a moment, newest first, with the flag filters.
#include "game/config/DravonMainParams.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/story/DravonDiary.h"
#include "game/story/DiaryTestEntries.h"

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
        GetDravonCurrentDateTime().m_time = DravonTime(hours, minutes);
        auto entry = diarytest::EventEntry("Quest", name, "", flags);
        entry->m_day = day;
        GetDravonDiary().AddEntry(entry.release(), true);
    }

    static std::string Since(u32 day, u32 hours, u32 mask)
    {
        DynarraySafe<const DravonDiaryEntry*> out;
        GetDravonDiary().GetEntriesSince(day, DravonTime(hours, 0), out, mask, true, true);
        std::string names;
        for (i32 i = 0; i < out.Size(); ++i)
            names += std::string(names.empty() ? "" : ",") + out[i]->GetEventID();
        return names;
    }
};

TEST_F(DiaryEntriesSince, AddedEntriesKeepTheirDistinctGUIDsAndTheClocksTime)
{
    Add("a", 1, 10, 30);
    Add("b", 1, 11, 0);
    const auto& entries = GetDravonDiary().GetEntries();
    ASSERT_EQ(entries.Size(), 2);
    EXPECT_FALSE(entries[0]->m_eventGUID.IsNull());
    EXPECT_FALSE(entries[0]->m_eventGUID == entries[1]->m_eventGUID);
    EXPECT_EQ(entries[0]->m_time, DravonTime(10, 30));
}

TEST_F(DiaryEntriesSince, LaterEntriesComeNewestFirstAndFlagsFilter)
{
    const u32 dayBegin = GetDravonMainParams().m_dayBeginHour;
    ASSERT_LT(dayBegin, 20u);
    Add("earlyDay2", 2, 20, 0);
    Add("lateDay2", 2, 22, 0);
    Add("afterMidnight", 2, dayBegin > 0 ? dayBegin - 1 : 0, 0);
    Add("day3", 3, 12, 0);
    Add("ignored", 3, 13, 0, DRAVON_DIARYFLAG_DISABLED);
    Add("scavenge", 3, 14, 0, DRAVON_DIARYFLAG_SCAVENGE);

    // After midnight still belongs to day 2's end.
    EXPECT_EQ(Since(2, 21, 0), "scavenge,day3,afterMidnight,lateDay2");
    EXPECT_EQ(Since(2, 21, DRAVON_DIARYFLAG_SCAVENGE), "day3,afterMidnight,lateDay2");
    EXPECT_EQ(Since(3, 12, 0), "scavenge");
    EXPECT_EQ(Since(0, 0, DRAVON_DIARYFLAG_SCAVENGE), "day3,afterMidnight,lateDay2,earlyDay2");
}
} // namespace
