// The item entity's part of the game entity's lifecycle.
//
// Its set-up so far: the first set-up's plain multipliers and inventory
// size, the game entity's own set-up, the construction flag, the template's
// forced parameter values and the first dependency solve. Its starting
// equipment, the scripted action tree and the scene's item lists join it
// with the action icons. Its day begin is whole.
#include "core/log/GameConsole.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/VCDravonItemAction.h"
#include "game/shelter/DravonScene.h"

void DravonItemEntity::Init()
{
    const bool firstSetUp = !IsInitializedInThePast();
    const DravonItemEntityTemplate* itemTemplate = GetItemTemplate();
    if (firstSetUp)
    {
        WriteParameterValue(NameString("ShotProbabilityMult"), 1.0f);
        WriteParameterValue(NameString("WeaponCooldownMult"), 1.0f);
        if (itemTemplate != nullptr)
            m_equipmentContainer.m_slotCount = itemTemplate->m_inventorySlots;
    }
    DravonGameEntity::Init();
    if (itemTemplate != nullptr)
    {
        m_collidingWithConstruction = itemTemplate->m_collidesWithConstruction;
        if (firstSetUp)
        {
            for (const DravonItemEntityForcedParameterValueEntry& forced : itemTemplate->m_forcedParameters)
                WriteParameterValue(forced.m_parameterName, forced.m_parameterValue);
        }
    }
    SolveParameterDependency(false);
    SendGameEvent(DRAVON_EVENT_UPDATEMORALE, nullptr, true);
}

void DravonItemEntity::OnDayBegin()
{
    const SafePointer<DravonItemEntity> alive(this);
    DravonGameEntity::OnDayBegin();
    for (i32 i = 0; alive && i < m_itemActions.Size(); ++i)
    {
        if (VCDravonItemAction* action = m_itemActions[i])
            action->CallHook("OnDayBegin", 0, 0);
    }
    if (!alive)
        return;
    m_iconMask = -1;
    RefreshContextMenu(true, true);
    SendGameEvent(DRAVON_EVENT_DAYBEGIN, nullptr, false);
    if (GetDravonMainParams().m_godMode && GetRunningDravonScene() != nullptr && IsInGroups(DRAVON_GROUP_DWELLER))
    {
        GameConsole::PrintMessage(0, 0, "GodMode Enabled");
        for (const char* state : {"Hungry", "Sick", "Wounded", "Depressed", "Tired"})
            WriteParameterValue(NameString(state), 0.0f);
        SolveParameterDependency(false);
    }
    m_usedDevices.Clear();
}

void DravonItemEntity::OnAfterDayBegin()
{
    DravonGameEntity::OnAfterDayBegin();
    StoreParametersOnDayBegin();
}
