#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

// So many pieces of one item: what pools generate and loot and trade hand
// on. A plain record held by value in lists.
struct DravonItemCountEntry
{
    DravonItemCountEntry() = default;
    // Looks the definition's index up in the game's item configuration
    // (DravonItemConfig::FindEntryIndex, which logs an unknown name).
    DravonItemCountEntry(const NameString& name, u32 count);

    NameString m_name;
    // The index of the item's definition in the item configuration's
    // entries when the entry was made; -1 when it had none.
    i32 m_index = -1;
    u32 m_count = 0;
};
