// The records of the campaign state.
#include "RecordTableCheck.h"

#include "game/shelter/DravonGameStateCompomenetState.h"
#include "game/shelter/DravonGameStateEntityContainer.h"
#include "game/shelter/DravonGameStateEntityState.h"
#include "game/shelter/DravonGlobalStateRecords.h"
#include "game/shelter/DravonScavengeLocationState.h"

// Supplies a fixed table in which each row ties a record's class name to its keys, to values for
// some of those keys written as text, and to the CheckRecordType instantiation for the same type.
// Names, keys and values are plain strings that the compiler cannot check against the record; only
// the template argument is. A change to a record's keys therefore has to be repeated here by hand.
const std::vector<RecordRow>& CampaignRecordRows()
{
    // The table is built on the first call and lives until the program ends, so callers may keep
    // the returned reference. Empty braces in third place mean that a row pairs no key with a
    // value, while a pair such as Layer with 255 repeats a key from the row's own key list.
    static const std::vector<RecordRow> rows = {
        {"DravonScavengeLocationState",
         {"LocationId", "RoomVisibilityFlags", "ScavengeProgress", "OriginalItemCount", "VisitedOnDay",
          "VisitCount", "Entities", "PreservedAIValues", "RemovedEntities"},
         {},
         &CheckRecordType<DravonScavengeLocationState>},
        {"DravonGameStateEntityContainer",
         {"Entitites", "DisabledEntities", "Empty"},
         {{"Empty", "1"}},
         &CheckRecordType<DravonGameStateEntityContainer>},
        {"DravonGameStateEntityState",
         {"GUID", "TemplateGUID", "StateData", "ComponentData", "Flags", "Layer"},
         {{"Layer", "255"}},
         &CheckRecordType<DravonGameStateEntityState>},
        {"DravonGameStateCompomenetState",
         {"ClassName", "StateData"},
         {},
         &CheckRecordType<DravonGameStateCompomenetState>},
        {"DravonUnlockLocationData",
         {"Location", "UnlockedOnDay", "IsShelterToChange"},
         {},
         &CheckRecordType<DravonUnlockLocationData>},
        {"DravonWinterLocationData",
         {"Location", "RemovedChoppingComponents"},
         {},
         &CheckRecordType<DravonWinterLocationData>},
        {"DravonLayerVisibilityData",
         {"LayerName", "Visibility"},
         {},
         &CheckRecordType<DravonLayerVisibilityData>},
        {"DravonRadioChannelData", {"Events"}, {}, &CheckRecordType<DravonRadioChannelData>},
        {"DravonRadioEventData", {"Day", "Log"}, {}, &CheckRecordType<DravonRadioEventData>},
    };
    return rows;
}
