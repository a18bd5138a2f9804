/*
 * Checks the history's indexed reads and its insertion at a given position, including indices
 * outside the list.
 */
#include "reflection/config/ConfigRecords.h"

#include <gtest/gtest.h>

#include <string>

// Lines are added at the front, so "two" has index 0. The largest u32 must also give null and not
// wrap to a valid index.
TEST(StringHistoryContainer, ItemsReadByIndexAndNullPastTheEnd)
{
    StringHistoryContainer history;
    EXPECT_EQ(history.GetItem(0), nullptr);
    history.Add("one");
    history.Add("two");
    EXPECT_STREQ(history.GetItem(0), "two");
    EXPECT_STREQ(history.GetItem(1), "one");
    EXPECT_EQ(history.GetItem(2), nullptr);
    EXPECT_EQ(history.GetItem(0xFFFFFFFFu), nullptr);
}

// The steps give b, bd, abd, abcd; position 5 is beyond the count of 4 and changes nothing.
TEST(StringHistoryContainer, InsertMovesLaterLinesUpAndRefusesPositionsPastTheEnd)
{
    StringHistoryContainer history;
    EXPECT_TRUE(history.Insert(NameString("b"), 0));
    EXPECT_TRUE(history.Insert(NameString("d"), 1)); // at the count: appends
    EXPECT_TRUE(history.Insert(NameString("a"), 0));
    EXPECT_TRUE(history.Insert(NameString("c"), 2));
    EXPECT_FALSE(history.Insert(NameString("z"), 5));
    ASSERT_EQ(history.m_history.CurrentSize, 4);
    EXPECT_EQ(history.m_history.MaxSize, 4) << "capacity doubles from 2";
    for (u32 i = 0; i < 4; ++i)
        EXPECT_STREQ(history.GetItem(i), std::string(1, static_cast<char>('a' + i)).c_str());
}
