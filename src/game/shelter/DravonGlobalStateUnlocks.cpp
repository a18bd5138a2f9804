// Unlocked scavenge locations and the shelter change.
#include "game/shelter/DravonGlobalState.h"

#include "core/log/GameConsole.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"

namespace
{
// Compares by name only; the day and the shelter mark play no part.
bool UnlocksListLocation(const DynarraySafe<DravonUnlockLocationData>& unlocked, const NameString& location)
{
    for (const DravonUnlockLocationData& entry : unlocked)
    {
        if (entry.m_location == location)
            return true;
    }
    return false;
}

// Does not look for an existing entry, so callers check first. That check keeps the list to one
// entry per location, which LockLocation relies on when it stops at the first match.
void UnlocksAppend(DynarraySafe<DravonUnlockLocationData>& unlocked, const NameString& location, u32 day,
                   bool isShelterToChange)
{
    const i32 index = unlocked.Grow(1, true);
    // When the list cannot grow, the location simply stays locked; the caller is not told.
    if (index < 0)
        return;
    DravonUnlockLocationData& added = unlocked[index];
    added.m_location = location;
    added.m_unlockedOnDay = day;
    added.m_isShelterToChange = isShelterToChange;
}
} // namespace

// The entry's day is counted back from the current one: on day 5 with daysAgo 2 it is 3. On day 1
// with daysAgo 3 the u32 result is 4294967294, not a negative number.
void DravonGlobalState::UnlockLocation(const NameString& location, u8 daysAgo, bool isShelterToChange)
{
    for (DravonUnlockLocationData& unlocked : m_unlockedScavengeLocations)
    {
        if (unlocked.m_location == location)
        {
            // Unlocking again only ever adds the shelter mark; the day stays.
            if (isShelterToChange)
                unlocked.m_isShelterToChange = true;
            return;
        }
    }
    // Days before the war's first day wrap around (u32), as saved games
    // keep them.
    UnlocksAppend(m_unlockedScavengeLocations, location, m_currentDay - static_cast<u32>(daysAgo),
                  isShelterToChange);
}

// The result parameters may be null. unlockedOnDay is set to 0 before the search, but
// isShelterToChange is written only when a list entry matches, so a caller gives it a starting
// value.
bool DravonGlobalState::IsLocationUnlocked(const NameString& location, u32* unlockedOnDay,
                                           bool* isShelterToChange) const
{
    if (unlockedOnDay != nullptr)
        *unlockedOnDay = 0;
    // This setting answers for every name before the list is searched, so the day then reads 0
    // even for a listed location.
    if (GetDravonScavengeLocationsConfig().m_allUnlocked)
        return true;
    for (const DravonUnlockLocationData& unlocked : m_unlockedScavengeLocations)
    {
        if (unlocked.m_location == location)
        {
            if (unlockedOnDay != nullptr)
                *unlockedOnDay = unlocked.m_unlockedOnDay;
            if (isShelterToChange != nullptr)
                *isShelterToChange = unlocked.m_isShelterToChange;
            return true;
        }
    }
    return false;
}

void DravonGlobalState::LockLocation(const NameString& location)
{
    for (i32 i = 0; i < m_unlockedScavengeLocations.Size(); ++i)
    {
        if (m_unlockedScavengeLocations[i].m_location == location)
        {
            m_unlockedScavengeLocations.RemoveAt(i);
            // Leaving at once matters: RemoveAt has changed the list under the loop, and the index
            // no longer stands for the same entry.
            return;
        }
    }
}

// Starts the list afresh. With unlockInitial the locations of group 0 come back, dated to the
// current day and without the shelter mark.
void DravonGlobalState::ResetUnlockedLocations(bool unlockInitial)
{
    m_unlockedScavengeLocations.Clear();
    if (!unlockInitial)
        return;
    const u32 count = m_gameSetup.GetLocationCount();
    for (u32 i = 0; i < count; ++i)
    {
        const DravonScavengeLocationEntry* entry = m_gameSetup.GetLocationEntry(static_cast<i32>(i));
        // Going through UnlockLocation rather than appending directly means that a name found
        // twice in the set-up still gives one entry.
        if (entry != nullptr && entry->m_group == 0)
            UnlockLocation(entry->m_name, 0, false);
    }
}

// The highest group is noted even if no location belongs to it. Locations already in the list are
// passed over, so they keep their day and their shelter mark.
void DravonGlobalState::UnlockLocationGroup(u8 group)
{
    // Compared unsigned: a stored negative group counts as above every group.
    if (static_cast<u32>(group) > static_cast<u32>(m_lastUnlockedLocationGroup))
        m_lastUnlockedLocationGroup = group;
    const u32 count = m_gameSetup.GetLocationCount();
    for (u32 i = 0; i < count; ++i)
    {
        const DravonScavengeLocationEntry* entry = m_gameSetup.GetLocationEntry(static_cast<i32>(i));
        if (entry == nullptr || entry->m_group != group || UnlocksListLocation(m_unlockedScavengeLocations, entry->m_name))
            continue;
        UnlocksAppend(m_unlockedScavengeLocations, entry->m_name, m_currentDay, false);
    }
}

// Handles at most one shelter per call: the first unused one whose event has happened ends the
// loop on every path. Further shelters that are due wait for later calls.
void DravonGlobalState::CheckShelterChangeConditions()
{
    for (DravonAdditionalSheltersDef& shelter : m_additionalShelters)
    {
        // A negative day count means that the required event has not happened yet; 0 is an event
        // of today and already qualifies.
        if (shelter.m_wasUsed || shelter.m_reqEvent.GetDaysSince() < 0)
            continue;
        GameConsole::PrintMessage(0, 0, "[CheckShelterChangeConditions] Shelter change to %s",
                                  shelter.m_homeSceneName.c_str());
        // Marked before the outcome is known, so a shelter that turns out to be the current home
        // is reported once and not on every later call.
        shelter.m_wasUsed = true;
        if (shelter.m_homeSceneName == m_townName)
        {
            GameConsole::PrintErrorMessage(0, "[CheckShelterChangeConditions] Gameplay logic error: we already are in %s",
                                           shelter.m_homeSceneName.c_str());
            return;
        }
        if (shelter.m_choiceOnScavengeMap)
        {
            // Offered on the scavenge map: the move waits for the night's
            // scavenger to be sent there.
            UnlockLocation(shelter.m_homeSceneName, 0, true);
            m_shelterChangeInvCapacity = shelter.m_invSlotCount;
            return;
        }
        // Without a choice on the map the move is immediate: the home scene's name is replaced
        // here and the flag records that it has just changed.
        m_townName = shelter.m_homeSceneName;
        m_justShelterChanged = true;
        return;
    }
}
