// The records of scenario timelines, the game set-up and locations.
#include "RecordTableCheck.h"

#include "game/content/DravonTimelineDayRules.h"

// Supplies a one-row table for a timeline record with twelve keys. Three of them are paired with
// text: a name, a number with six decimals and a whole number, each written in its own form.
const std::vector<RecordRow>& ScenarioRecordRows()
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
