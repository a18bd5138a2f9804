/*
 * Registers the record's three properties and builds entries from a name and a count. The index is
 * looked up once, at construction, so changing m_name later leaves m_index as it was.
 */
#include "game/flow/DravonSimpleItemListEntry.h"

#include "game/items/DravonItemConfig.h"

static const RTTIRegistration<DravonSimpleItemListEntry> s_simpleItemListEntryRegistration;

void DravonSimpleItemListEntry::RegisterRTTI(RTTIClassBuilder<DravonSimpleItemListEntry>& builder)
{
    builder.Add("Name", &DravonSimpleItemListEntry::m_name);
    builder.Add("Index", &DravonSimpleItemListEntry::m_index, kIndexFlags);
    builder.Add("Count", &DravonSimpleItemListEntry::m_count);
}

DravonSimpleItemListEntry::DravonSimpleItemListEntry(const NameString& name, u32 count)
    : m_name(name), m_index(GetDravonItemConfig().FindEntryIndex(name)), m_count(count)
{
}
