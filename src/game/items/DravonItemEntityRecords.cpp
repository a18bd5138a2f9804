/*
 * Makes the item entity's small record types known to the run-time type system. Each type has a
 * static registration object, set up during static initialization, and a RegisterRTTI() that ties
 * a field's name to its member pointer. The records hold no logic here; the item entity's own code
 * fills and reads them. A field left out of its RegisterRTTI() still works in C++ but is not
 * described to the type system.
 */
#include "game/items/DravonItemEntityRecords.h"

// Nothing reads these objects by name; they are here for what their construction does. A new
// record type needs its own object as well as its RegisterRTTI().
static const RTTIRegistration<DravonActionProgressEntry> s_actionProgressEntryRegistration;
static const RTTIRegistration<DravonItemEntityConsumptionMarker> s_consumptionMarkerRegistration;
static const RTTIRegistration<DravonItemEntityForcedParameterValueEntry> s_forcedParameterValueRegistration;
static const RTTIRegistration<DravonItemWorkerModifierMultiplierEntry> s_workerModifierMultiplierRegistration;
static const RTTIRegistration<DravonItemStateEntry> s_itemStateEntryRegistration;
static const RTTIRegistration<DravonItemParameterEntry> s_itemParameterEntryRegistration;
static const RTTIRegistration<DravonItemParameterModifierEntry> s_itemParameterModifierEntryRegistration;

namespace
{
// An editor hint: the game keeps these fields itself.
constexpr u32 kItemRecordMaintainedByTheGame = 0x2;
} // namespace

void DravonActionProgressEntry::RegisterRTTI(RTTIClassBuilder<DravonActionProgressEntry>& builder)
{
    // The string is separate from the member's name: renaming the member changes nothing for code
    // that looks fields up by name, changing the string does.
    builder.Add("ActionName", &DravonActionProgressEntry::m_actionName);
    builder.Add("Progress", &DravonActionProgressEntry::m_progress);
}

void DravonItemEntityConsumptionMarker::RegisterRTTI(RTTIClassBuilder<DravonItemEntityConsumptionMarker>& builder)
{
    builder.Add("ItemName", &DravonItemEntityConsumptionMarker::m_itemName);
    builder.Add("Day", &DravonItemEntityConsumptionMarker::m_day);
    builder.Add("Night", &DravonItemEntityConsumptionMarker::m_night);
}

void DravonItemEntityForcedParameterValueEntry::RegisterRTTI(
    RTTIClassBuilder<DravonItemEntityForcedParameterValueEntry>& builder)
{
    // Init() writes these pairs into the item's parameters at the first set-up only.
    builder.Add("ParameterName", &DravonItemEntityForcedParameterValueEntry::m_parameterName);
    builder.Add("ParameterValue", &DravonItemEntityForcedParameterValueEntry::m_parameterValue);
}

void DravonItemWorkerModifierMultiplierEntry::RegisterRTTI(
    RTTIClassBuilder<DravonItemWorkerModifierMultiplierEntry>& builder)
{
    builder.Add("ParameterName", &DravonItemWorkerModifierMultiplierEntry::m_parameterName);
    builder.Add("Multiplier", &DravonItemWorkerModifierMultiplierEntry::m_multiplier);
}

void DravonItemStateEntry::RegisterRTTI(RTTIClassBuilder<DravonItemStateEntry>& builder)
{
    // The whole record carries the hint, so none of its fields is presented as one to fill in by
    // hand.
    builder.Add("Influences", &DravonItemStateEntry::m_influences, kItemRecordMaintainedByTheGame);
    builder.Add("LevelInfluences", &DravonItemStateEntry::m_levelInfluences, kItemRecordMaintainedByTheGame);
    builder.Add("ItemName", &DravonItemStateEntry::m_itemName, kItemRecordMaintainedByTheGame);
}

void DravonItemParameterEntry::RegisterRTTI(RTTIClassBuilder<DravonItemParameterEntry>& builder)
{
    using P = DravonItemParameterEntry;
    // Name and value go without the hint, unlike the fields below. SetParameterValue() changes the
    // level, its predecessor, the change id and the day together, and a level edited alone would
    // no longer agree with the other three.
    builder.Add("Name", &P::m_name);
    builder.Add("Value", &P::m_value);
    builder.Add("Level", &P::m_level, kItemRecordMaintainedByTheGame);
    builder.Add("PreviousLevel", &P::m_previousLevel, kItemRecordMaintainedByTheGame);
    builder.Add("LevelChangeId", &P::m_levelChangeId, kItemRecordMaintainedByTheGame);
    builder.Add("LevelChangeDay", &P::m_levelChangeDay, kItemRecordMaintainedByTheGame);
    builder.Add("FragmentedState", &P::m_fragmentedState, kItemRecordMaintainedByTheGame);
}

void DravonItemParameterModifierEntry::RegisterRTTI(RTTIClassBuilder<DravonItemParameterModifierEntry>& builder)
{
    // None of this record's fields carries the hint, not even the running ones such as the timer
    // and the cumulated value.
    builder.Add("ModifierIndex", &DravonItemParameterModifierEntry::m_modifierIndex);
    builder.Add("Timer", &DravonItemParameterModifierEntry::m_timer);
    builder.Add("TurnedOn", &DravonItemParameterModifierEntry::m_turnedOn);
    builder.Add("CumulatedValue", &DravonItemParameterModifierEntry::m_cumulatedValue);
}
