/*
 * Builds the one campaign state object and describes to the reflection system which of its
 * members, and which of a scavenge location state's, make up a saved game. The two registration
 * objects come first, the state after them, and other code reaches it through
 * GetDravonGlobalState. A member without an entry in RegisterRTTI, such as m_customEnding or
 * m_dwellerIds, stays out of the saved form.
 */
#include "game/shelter/DravonGlobalState.h"

#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonGlobalState> s_globalStateRegistration;
static const RTTIRegistration<DravonScavengeLocationState> s_scavengeLocationStateRegistration;

namespace
{
// Editor hint of the campaign's tables and story values: kept in the
// record, never tested by the forms.
constexpr u32 kGlobalStateHintAdvanced = 0x2;

// Objects of one source file are constructed in the order they are defined and destroyed in
// reverse, so keep this below the two registrations: the state is then built after them and
// destroyed before them.
DravonGlobalState g_globalState;
} // namespace

// The registration order is the order of the saved form; a property's
// since-version is the class version that brought it.
void DravonGlobalState::RegisterRTTI(RTTIClassBuilder<DravonGlobalState>& builder)
{
    using S = DravonGlobalState;
    constexpr u32 hint = kGlobalStateHintAdvanced;
    // The version is 6, which is also the highest since-version below. A property added later
    // needs kClassVersion raised and that new number as its since-version.
    builder.SetVersion(kClassVersion);
    builder.Add("HomeEntities", &S::m_homeEntities);
    builder.Add("GlobalInventory", &S::m_globalInventory);
    builder.Add("ShelterLocationState", &S::m_shelterLocationState);
    builder.Add("UnlockedScavengeLocations", &S::m_unlockedScavengeLocations);
    builder.Add("WinterLocationsData", &S::m_winterLocationsData);
    builder.Add("CurrentDay", &S::m_currentDay);
    builder.Add("TownName", &S::m_townName);
    // Not the same list as LocationStates below: this one holds the saved scenes of entered
    // locations, that one a state per entry of the set-up's location pack.
    builder.Add("ScavengeLocationStates", &S::m_scavengeLocationStates);
    builder.Add("ScavengeTime", &S::m_scavengeTime);
    builder.Add("Victory", &S::m_victory);
    builder.Add("Escaped", &S::m_escaped).SinceVersion(3);
    builder.Add("ZK1_AlternateVictory", &S::m_zk1AlternateVictory).SinceVersion(4);
    builder.Add("ConstantGlobalItemModifiers", &S::m_constantGlobalItemModifiers);
    builder.Add("LocationStates", &S::m_locationStates);
    builder.Add("Ilness Probability Table", &S::m_illnessProbabilityTable, hint);
    builder.Add("Freeze Probability Table", &S::m_freezeProbabilityTable, hint);
    builder.Add("Temperature Table", &S::m_temperatureTable, hint).SinceVersion(6);
    builder.Add("IsWinter", &S::m_isWinter, hint);
    builder.Add("IsWinterEffects", &S::m_isWinterEffects, hint);
    builder.Add("GameSetup", &S::m_gameSetup, hint);
    // FM comes before AM here, though the members are declared the other way round. Assignment
    // follows the declaration order, the saved form this one.
    builder.Add("FmChannels", &S::m_fmChannels);
    builder.Add("AmChannels", &S::m_amChannels);
    builder.Add("LogCounter", &S::m_logCounter, hint);
    builder.Add("LastUnlockedLocationGroup", &S::m_lastUnlockedLocationGroup, hint);
    builder.Add("LastDayOverallState", &S::m_lastDayOverallState);
    builder.Add("AverageDepression", &S::m_averageDepression);
    builder.Add("Finished", &S::m_finished);
    builder.Add("CombatGamepadUIDisplayed", &S::m_combatGamepadUIDisplayed).SinceVersion(2);
    builder.Add("LayerVisibilityData", &S::m_layerVisibilityData, hint).SinceVersion(4);
    builder.Add("FirstDayAfterMemoryHole", &S::m_firstDayAfterMemoryHole, hint).SinceVersion(4);
    builder.Add("ZK1_VirelleCure", &S::m_zk1VirelleCure, hint).SinceVersion(4);
    builder.Add("ZK1_VirelleFeed", &S::m_zk1VirelleFeed, hint).SinceVersion(4);
    builder.Add("Announcements", &S::m_announcements).SinceVersion(5);
    builder.Add("UsedAnnouncements", &S::m_usedAnnouncements).SinceVersion(5);
    builder.Add("BroadcastRadioFeedback", &S::m_broadcastRadioFeedback).SinceVersion(5);
    // Only the index is saved, because the ending itself is a pointer into the set-up's list.
    // OnPostLoad finds the entry again from it; -1 means no ending.
    builder.Add("CustomEndingIndex", &S::m_customEndingIndex, hint).SinceVersion(5);
    builder.Add("Dilemmas", &S::m_dilemmas).SinceVersion(5);
    builder.Add("LevelSequences", &S::m_levelSequences, kPropertyHintList).SinceVersion(5);
    builder.Add("CurrentCommentTimeline", &S::m_currentCommentTimeline, hint).SinceVersion(5);
    builder.Add("CurrentTriggerTimeline", &S::m_currentTriggerTimeline, hint).SinceVersion(6);
    builder.Add("ZK2_TorvikState", &S::m_zk2TorvikState, hint).SinceVersion(5);
    builder.Add("AdditionalShelters", &S::m_additionalShelters, hint).SinceVersion(6);
    builder.Add("JustShelterChanged", &S::m_justShelterChanged, hint).SinceVersion(6);
    builder.Add("ShelterGfxMoved", &S::m_shelterGfxMoved, hint).SinceVersion(6);
    // The matching m_dwellerIds is run-time and is not registered, so after a load it does not
    // come from the saved game.
    builder.Add("Dwellers", &S::m_dwellers).SinceVersion(6);
    builder.Add("PrologueFinished", &S::m_prologueFinished, hint).SinceVersion(6);
    builder.Add("ShelterChangeInvCapacity", &S::m_shelterChangeInvCapacity, hint).SinceVersion(6);
    builder.Add("HeadquartersSeenEntries", &S::m_headquartersSeenEntries, hint).SinceVersion(6);
    builder.Add("HeadquartersHasNewEntry", &S::m_headquartersHasNewEntry, hint).SinceVersion(6);
}

void DravonScavengeLocationState::RegisterRTTI(RTTIClassBuilder<DravonScavengeLocationState>& builder)
{
    using S = DravonScavengeLocationState;
    builder.Add("LocationId", &S::m_locationId);
    builder.Add("RoomVisibilityFlags", &S::m_roomVisibilityFlags, kGlobalStateHintAdvanced);
    builder.Add("ScavengeProgress", &S::m_scavengeProgress);
    builder.Add("OriginalItemCount", &S::m_originalItemCount);
    builder.Add("VisitedOnDay", &S::m_visitedOnDay);
    builder.Add("VisitCount", &S::m_visitCount);
    builder.Add("Entities", &S::m_entities);
    builder.Add("PreservedAIValues", &S::m_preservedAIValues, kGlobalStateHintAdvanced);
    builder.Add("RemovedEntities", &S::m_removedEntities);
}

DravonGlobalState::DravonGlobalState()
{
    // Everything else starts from its member initialiser, so a newly built state is on day 0,
    // whereas Clear leaves it on day 1.
    m_illnessProbabilityTable.SetCapacity(kIllnessTableReserve);
    m_zk2TorvikState.Clear();
}

// Keep the result as a reference, since the state cannot be copy-constructed. Static initialisers
// in other source files must not call this, as they may run before the state is built.
DravonGlobalState& GetDravonGlobalState()
{
    return g_globalState;
}
