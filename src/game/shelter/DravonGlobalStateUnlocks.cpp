// Unlocked scavenge locations and the shelter change.

#include "game/shelter/DravonGlobalState.h"


void DravonGlobalState::UnlockLocation(const NameString& location, u8 daysAgo, bool isShelterToChange)
{
    for (DravonUnlockLocationData& unlocked : m_unlockedScavengeLocations)
    {
        if (unlocked.m_location == location)
        {
            if (isShelterToChange)
                unlocked.m_isShelterToChange = true;
            return;
        }
    }
    const i32 index = m_unlockedScavengeLocations.Grow(1, true);
    if (index < 0)
        return;
    DravonUnlockLocationData& added = m_unlockedScavengeLocations[index];
    added.m_location = location;
    added.m_unlockedOnDay = m_currentDay - daysAgo;
    added.m_isShelterToChange = isShelterToChange;
}

bool DravonGlobalState::IsLocationUnlocked(const NameString& location, u32* unlockedOnDay,
                                           bool* isShelterToChange) const
{
    if (unlockedOnDay != nullptr)
        *unlockedOnDay = 0;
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
            return;
        }
    }
}

void DravonGlobalState::ResetUnlockedLocations(bool unlockInitial)
{
    m_unlockedScavengeLocations.Free();
    (void)unlockInitial;
}

void DravonGlobalState::UnlockLocationGroup(u8 group)
{
    (void)group;
}

void DravonGlobalState::CheckShelterChangeConditions()
{
}
