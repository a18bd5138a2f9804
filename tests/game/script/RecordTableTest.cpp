// Every record type of the game's configurations, campaign state, diary and
// heritage as one table (RecordRows*.cpp): registered keys in order, the
// defaults of a new element, reset and copy.
#include "RecordTableCheck.h"

#include <gtest/gtest.h>

namespace recordtabletest
{
TEST(RecordTable, EveryRecordHasItsKeysDefaultsResetAndCopy)
{
    for (const auto* family : {&ScenarioRecordRows(), &StoryRecordRows(), &CampaignRecordRows(),
                               &HeritageRecordRows(), &DiaryRecordRows()})
    {
        for (const RecordRow& row : *family)
            EXPECT_EQ(row.check(row), "");
    }
}
} // namespace recordtabletest
