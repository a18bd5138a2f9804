// The item entity's part of the game entity's lifecycle.
//
// Its set-up so far: the first set-up's plain multipliers and inventory
// size, the game entity's own set-up, the construction flag, the template's
// forced parameter values and the first dependency solve. Its starting
// equipment, the scripted action tree and the scene's item lists join it
// with the item actions.
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"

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

void DravonItemEntity::OnAfterDayBegin()
{
    DravonGameEntity::OnAfterDayBegin();
    StoreParametersOnDayBegin();
}
