/*
 * Registers the entry's class and its three stored keys with reflection, so that a record is read
 * and written by key name.
 */
#include "game/items/equipment/DravonItemEntityEquipmentEntry.h"

static const RTTIRegistration<DravonItemEntityEquipmentEntry> s_itemEntityEquipmentEntryRegistration;

void DravonItemEntityEquipmentEntry::RegisterRTTI(RTTIClassBuilder<DravonItemEntityEquipmentEntry>& builder)
{
    using E = DravonItemEntityEquipmentEntry;
    builder.Add("Name", &E::m_name);
    builder.Add("Class", &E::m_class);
    builder.Add("Count", &E::m_count);
}
