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
}
