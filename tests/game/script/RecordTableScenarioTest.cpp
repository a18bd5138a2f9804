// The records of scenario timelines, the game set-up and locations, as one
// table: registered keys in order, the defaults of a new element, reset and
// copy.
#include "RecordTableCheck.h"

#include "game/content/DravonTimelineDayRules.h"

#include <gtest/gtest.h>

namespace recordtablescenariotest
{
const std::vector<RecordRow>& Rows()
{
    static const std::vector<RecordRow> rows = {
        {"DravonTimelineMemoryHoleDef",
         {"LayerToShow", "LayerToHide", "EventGroupID", "EventID", "ParameterChangeSchemeName", "DwellerTag",
          "VanishItem", "SpawnPoint", "RadioFrequency", "DayFrom", "DayTo", "CustomStartHour"},
         {{"EventID", "default"}, {"RadioFrequency", "-1.000000"}, {"CustomStartHour", "-1"}},
         &CheckRecordType<DravonTimelineMemoryHoleDef>},
    };
    return rows;
}

TEST(RecordTableScenario, EveryRecordHasItsKeysDefaultsResetAndCopy)
{
    for (const RecordRow& row : Rows())
        EXPECT_EQ(row.check(row), "");
}
} // namespace recordtablescenariotest
