#include "game/shelter/DravonGlobalState.h"

#include "game/flow/GameSystemCallLog.h"

namespace
{
DravonGlobalState g_globalState;
} // namespace

DravonGlobalState& GetDravonGlobalState()
{
    return g_globalState;
}

void DravonGlobalState::Clear()
{
    RecordGameSystemCall("DravonGlobalState::Clear");
    m_gameSetup.Clear();
    m_globalInventory = DravonInventoryContainer();
    m_unlockedLocations.Clear();
}

void DravonGlobalState::UnlockLocation(const NameString& location)
{
    for (const NameString& unlocked : m_unlockedLocations)
    {
        if (unlocked == location)
            return;
    }
    m_unlockedLocations.Add(location);
}

void DravonGlobalState::ResetLocationStates(bool rebuild)
{
    RecordGameSystemCall("DravonGlobalState::ResetLocationStates");
    m_unlockedLocations.Clear();
    (void)rebuild;
}
