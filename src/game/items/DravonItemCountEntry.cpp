/*
 * Resolves an item's name to its definition's index once, when the entry is made.
 */
#include "game/items/DravonItemCountEntry.h"

#include "game/items/DravonItemConfig.h"

DravonItemCountEntry::DravonItemCountEntry(const NameString& name, u32 count)
    : m_name(name), m_index(GetDravonItemConfig().FindEntryIndex(name)), m_count(count)
{
}
