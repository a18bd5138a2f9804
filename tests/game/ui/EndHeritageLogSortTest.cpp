// The heritage log's list operations: the sort by Value over orders that
// break simple quicksorts, ranges of part of a list, and the resize.
#include "game/config/DravonHeritageRecords.h"
#include "game/ui/menus/DravonUIPanelEndHeritageLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

namespace
{
// Builds records from plain Values and owns the entries they point to, so a list must outlive
// every use of its records.
class HeritageRecordList
{
public:
    explicit HeritageRecordList(const std::vector<float>& values)
    {
        for (float value : values)
        {
            DravonHeritageEntry& entry = m_entries.emplace_back();
            entry.m_value = value;
            DravonEndHeritageRecord record;
            // States count from 1 in the order given, so no record made here has the 0 of an empty
            // one.
            record.state = static_cast<i32>(m_entries.size());
            record.entry = &entry;
            records.Add(record);
        }
    }
    // Reads the Values back in record order. A missing entry gives -1, which looks the same as a
    // real Value of -1.
    std::vector<float> Values() const
    {
        std::vector<float> values;
        for (const DravonEndHeritageRecord& record : records)
            values.push_back(record.entry != nullptr ? record.entry->m_value : -1.0f);
        return values;
    }

    Dynarray<DravonEndHeritageRecord> records;

private:
    // A deque, because emplace_back leaves earlier elements where they are; a vector could move
    // them and leave the records' entry pointers dangling.
    std::deque<DravonHeritageEntry> m_entries;
};
} // namespace

TEST(EndHeritageLogSort, RecordsEndInAscendingValue)
{
    const std::vector<std::vector<float>> cases = {
        {}, {7}, {2, 1}, {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, {3, 3, 1, 3, 2, 3}, {0.5f, -2, 10, -2, 0.5f, 4},
    };
    for (const std::vector<float>& values : cases)
    {
        HeritageRecordList list(values);
        // Both bounds are inclusive, so the empty case passes the range 0 to -1.
        SortHeritagesByValue(list.records, 0, list.records.Size() - 1);
        std::vector<float> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(list.Values(), sorted) << values.size() << " values";
    }
}

TEST(EndHeritageLogSort, PartOfAListAndRangesBeyondItAreSafe)
{
    HeritageRecordList part({9, 5, 4, 3, 0});
    // Indices 1 to 3 hold 5, 4, 3 and become 3, 4, 5. The 9 and 0 around them are out of order on
    // purpose: a sort reaching too far would move them.
    SortHeritagesByValue(part.records, 1, 3);
    EXPECT_EQ(part.Values(), (std::vector<float>{9, 3, 4, 5, 0}));

    HeritageRecordList wide({3, 1, 2});
    SortHeritagesByValue(wide.records, -4, 40);
    EXPECT_EQ(wide.Values(), (std::vector<float>{1, 2, 3}));

    // A record without an entry sorts as Value 0.
    HeritageRecordList withHole({2, -1});
    // The list is now 2, -1, empty; sorting gives -1, empty, 2, which puts the empty record in the
    // middle.
    withHole.records.Grow(1, true);
    SortHeritagesByValue(withHole.records, 0, 2);
    EXPECT_EQ(withHole.records[0].entry->m_value, -1.0f);
    EXPECT_EQ(withHole.records[1].entry, nullptr);
}

TEST(EndHeritageLogSort, ResizeGrowsWithEmptyRecordsAndShrinks)
{
    HeritageRecordList list({1, 2, 3});
    ResizeHeritageRecords(list.records, 5);
    ASSERT_EQ(list.records.Size(), 5);
    EXPECT_EQ(list.records[4].entry, nullptr);
    EXPECT_EQ(list.records[4].state, 0);
    ResizeHeritageRecords(list.records, 2);
    EXPECT_EQ(list.Values(), (std::vector<float>{1, 2}));
    // A negative size empties the list.
    ResizeHeritageRecords(list.records, -3);
    EXPECT_TRUE(list.records.IsEmpty());
}
