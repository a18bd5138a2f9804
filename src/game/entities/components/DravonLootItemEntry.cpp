/*
 * Registers the loot entry's three fields as named properties, so the strings, not the member
 * names, identify them.
 */
#include "game/entities/components/DravonLootItemEntry.h"

static const RTTIRegistration<DravonLootItemEntry> s_lootItemEntryRegistration;

void DravonLootItemEntry::RegisterRTTI(RTTIClassBuilder<DravonLootItemEntry>& builder)
{
    builder.Add("Name", &DravonLootItemEntry::m_name);
    builder.Add("Tag", &DravonLootItemEntry::m_tag);
    builder.Add("Weight", &DravonLootItemEntry::m_weight);
}
