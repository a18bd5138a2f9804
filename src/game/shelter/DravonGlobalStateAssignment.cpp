#include "game/shelter/DravonGlobalState.h"

#include "core/containers/DynarrayPlainAssign.h"
#include "game/content/DravonCustomEndingDef.h"
#include "game/content/DravonTimelineDayRules.h"

namespace DravonGlobalStateAssignment
{
// The element of `ownList` at the index `sourceEntry` has in `sourceList`,
// or null when the source pointer is null or lies outside its list. The
// campaign's run-time pointers refer into its own set-up's lists: a copy must
// refer into the destination's set-up, never into the source's, which may be
// destroyed first.
template <typename T>
const T* SameEntryOf(const DynarraySafe<T>& ownList, const DynarraySafe<T>& sourceList, const T* sourceEntry)
{
    if (sourceEntry == nullptr || !sourceList.Contains(sourceEntry))
        return nullptr;
    const i32 index = static_cast<i32>(sourceEntry - sourceList.Data);
    return index < ownList.Size() ? &ownList[index] : nullptr;
}
} // namespace DravonGlobalStateAssignment

DravonGlobalState& DravonGlobalState::operator=(const DravonGlobalState& other)
{
    using namespace DravonGlobalStateAssignment;
    if (this == &other)
        return *this;

    // 1-6: the home's saved entities, the locations' saved states, the
    // shelter's seen areas, the shared stock (its weak-pointer identity
    // kept), the running timelines.
    m_homeEntities = other.m_homeEntities;
    m_scavengeLocationStates.Assign(other.m_scavengeLocationStates);
    m_shelterLocationState = other.m_shelterLocationState;
    m_globalInventory = other.m_globalInventory;
    m_currentCommentTimeline = other.m_currentCommentTimeline;
    m_currentTriggerTimeline = other.m_currentTriggerTimeline;

    // 7: the day, the night's length, the end flags, the run-time flags and
    // the names of the home and of the requested scene change.
    m_currentDay = other.m_currentDay;
    m_scavengeTime = other.m_scavengeTime;
    m_victory = other.m_victory;
    m_escaped = other.m_escaped;
    m_zk1AlternateVictory = other.m_zk1AlternateVictory;
    m_finished = other.m_finished;
    m_scavengeSceneChangeRequested = other.m_scavengeSceneChangeRequested;
    m_gameClockPaused = other.m_gameClockPaused;
    m_radioRepairInProgress = other.m_radioRepairInProgress;
    m_townName = other.m_townName;
    m_scavengeSceneName = other.m_scavengeSceneName;
    m_scavengeSceneDwellerName = other.m_scavengeSceneDwellerName;

    // 8: the set-up, before anything that points into it.
    m_gameSetup = other.m_gameSetup;

    // 9: unlocks, winter records, modifiers, location states, the tables.
    m_unlockedScavengeLocations.Assign(other.m_unlockedScavengeLocations);
    m_winterLocationsData.Assign(other.m_winterLocationsData);
    m_constantGlobalItemModifiers.Assign(other.m_constantGlobalItemModifiers);
    m_locationStates.Assign(other.m_locationStates);
    AssignPlainValues(m_illnessProbabilityTable, other.m_illnessProbabilityTable);
    AssignPlainValues(m_freezeProbabilityTable, other.m_freezeProbabilityTable);
    AssignPlainValues(m_temperatureTable, other.m_temperatureTable);

    // 10: the season, the ending. The stories-mode switch is the profile's,
    // one for every state, so there is nothing to copy; the ending reached
    // is the same entry of this state's own (just copied) set-up.
    m_isWinter = other.m_isWinter;
    m_isWinterEffects = other.m_isWinterEffects;
    m_customEnding =
        SameEntryOf(m_gameSetup.m_customEndings, other.m_gameSetup.m_customEndings, other.m_customEnding);
    m_customEndingIndex = other.m_customEndingIndex;
    m_lastUnlockedLocationGroup = other.m_lastUnlockedLocationGroup;

    // 11: the radio channels and the layer visibility entries.
    m_amChannels.Assign(other.m_amChannels);
    m_fmChannels.Assign(other.m_fmChannels);
    m_logCounter = other.m_logCounter;
    m_layerVisibilityData.Assign(other.m_layerVisibilityData);

    // 12: the dwellers' state values and the shelter-change bookkeeping.
    m_lastDayOverallState = other.m_lastDayOverallState;
    m_averageDepression = other.m_averageDepression;
    m_combatGamepadUIDisplayed = other.m_combatGamepadUIDisplayed;
    m_continuedGame = other.m_continuedGame;
    m_justShelterChanged = other.m_justShelterChanged;
    m_shelterGfxMoved = other.m_shelterGfxMoved;
    m_firstDayAfterMemoryHole = other.m_firstDayAfterMemoryHole;
    m_zk1VirelleCure = other.m_zk1VirelleCure;
    m_zk1VirelleFeed = other.m_zk1VirelleFeed;
    m_shelterChangeInvCapacity = other.m_shelterChangeInvCapacity;

    // 13: the headquarters, and the memory hole being played (again an
    // entry of this state's own set-up).
    m_headquartersSeenEntries.Assign(other.m_headquartersSeenEntries);
    m_headquartersHasNewEntry = other.m_headquartersHasNewEntry;
    m_currentMemoryHole =
        SameEntryOf(m_gameSetup.m_memoryHoles, other.m_gameSetup.m_memoryHoles, other.m_currentMemoryHole);

    // 14: broadcast radio and dilemmas.
    m_announcements.Assign(other.m_announcements);
    m_usedAnnouncements.Assign(other.m_usedAnnouncements);
    m_broadcastRadioFeedback.Assign(other.m_broadcastRadioFeedback);
    m_levelSequences.Assign(other.m_levelSequences);
    m_dilemmas.Assign(other.m_dilemmas);

    // 15-17: the carried dwellers' identities, the second episode's special
    // character, the other shelters, the carried dwellers, the prologue and
    // the day a saved game was entered.
    m_dwellerIds.Assign(other.m_dwellerIds);
    m_zk2TorvikState = other.m_zk2TorvikState;
    m_additionalShelters.Assign(other.m_additionalShelters);
    m_dwellers.Assign(other.m_dwellers);
    m_prologueFinished = other.m_prologueFinished;
    m_loadedOnDay = other.m_loadedOnDay;

    // Not copied: the devices standing in the live shelter scene (the copy
    // changes no scene) and the load step's own mark.
    return *this;
}
