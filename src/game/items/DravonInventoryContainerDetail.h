#pragma once
// Small helpers the container's operations share across their files.
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonCarriedItemQuery.h"

#include <cstdint>

namespace InventoryContainerDetail
{
inline i32 InventoryClampToI32(i64 value)
{
    return value > INT32_MAX ? INT32_MAX : (value < INT32_MIN ? INT32_MIN : static_cast<i32>(value));
}

inline i64 InventoryCeilDiv(i64 value, i64 divisor)
{
    return value <= 0 ? 0 : (value + divisor - 1) / divisor;
}

// What the owner is holding, asked once before equipped pieces leave.
inline void InventoryAskCarried(DravonItemEntity& owner, DravonCarriedItemQuery& carried)
{
    owner.SendGameEvent(DRAVON_EVENT_GETCARRIEDITEM, &carried, true);
}

// The owner puts an equipped piece of `name` away before it leaves: drops
// it from its hands when it holds it for its slot, else takes it off as a
// tool, else unequips it.
inline void InventoryPutAwayPiece(DravonItemEntity& owner, const DravonCarriedItemQuery& carried,
                                  const NameString& name, const DravonItemElementConfig* definition)
{
    if (definition != nullptr && definition->m_slot < static_cast<u32>(DravonCarriedItemQuery::kSlotCount) &&
        carried.slotItems[definition->m_slot] == definition)
    {
        owner.CarryItem(NameString(), static_cast<i32>(definition->m_slot));
    }
    else if (owner.IsToolEquipped(name))
    {
        owner.UnEquipTool(name);
    }
    else
    {
        owner.UnEquipItem(name, false);
    }
}

inline bool InventoryNameListed(const DynarraySafe<NameString>& names, const NameString& name)
{
    for (const NameString& listed : names)
    {
        if (listed == name)
            return true;
    }
    return false;
}
} // namespace InventoryContainerDetail
