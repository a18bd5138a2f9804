/*
 * Fills the set of seen event pairs without a board, watches the bucket count as it grows, and
 * reads the pairs back through WriteTo. The steps build on one another, since later counts include
 * the pairs inserted earlier.
 */
#include "game/ui/panels/DravonHeadquartersSeenSet.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
DravonEventDef Pair(const std::string& group, const std::string& event)
{
    return DravonEventDef::Of(NameString(group.c_str()), NameString(event.c_str()));
}
} // namespace

TEST(HeadquartersPanelSeenSet, PairsAreKeptOnceInInsertionOrderAndTheTableGrowsPastThreeQuarters)
{
    DravonHeadquartersSeenSet seen;
    EXPECT_EQ(seen.GetBucketCount(), 100u);
    for (int i = 0; i < 75; ++i)
        ASSERT_TRUE(seen.Insert(Pair("G", "E" + std::to_string(i))));
    EXPECT_EQ(seen.GetBucketCount(), 100u) << "75 is the threshold";
    EXPECT_FALSE(seen.Insert(Pair("G", "E3"))) << "stored once";
    // The 76th stored pair passes three quarters of 100 and doubles the table; the refused repeat
    // before it did not count.
    ASSERT_TRUE(seen.Insert(Pair("G", "E75")));
    EXPECT_EQ(seen.GetBucketCount(), 200u);
    for (int i = 76; i < 151; ++i)
        ASSERT_TRUE(seen.Insert(Pair("G", "E" + std::to_string(i))));
    // 151 pairs exceed 150, three quarters of 200, so the table doubles again.
    EXPECT_EQ(seen.GetBucketCount(), 400u);
    for (int i = 0; i < 151; ++i)
        EXPECT_TRUE(seen.Contains(Pair("G", "E" + std::to_string(i)))) << i;
    EXPECT_FALSE(seen.Contains(Pair("E1", "G"))) << "the names keep their places";
    EXPECT_FALSE(seen.Contains(DravonEventDef()));

    DynarraySafe<DravonEventDef> list;
    seen.WriteTo(list);
    ASSERT_EQ(list.Size(), 151);
    for (int i = 0; i < 151; ++i)
        EXPECT_EQ(list[i], Pair("G", "E" + std::to_string(i)));

    // Filling from a list with repeats keeps the first of each.
    DynarraySafe<DravonEventDef> repeated;
    for (const char* event : {"B", "A", "B", "", "C", ""})
        repeated.Add(Pair(event[0] != 0 ? "G" : "", event));
    // Fill drops the 151 pairs held so far, and WriteTo below likewise replaces the list's old
    // contents, so both end at 4.
    seen.Fill(repeated);
    EXPECT_EQ(seen.GetCount(), 4);
    seen.WriteTo(list);
    ASSERT_EQ(list.Size(), 4);
    EXPECT_EQ(list[0], Pair("G", "B"));
    EXPECT_EQ(list[1], Pair("G", "A"));
    EXPECT_EQ(list[2], DravonEventDef());
    EXPECT_EQ(list[3], Pair("G", "C"));
}
