/*
 * Registers the piece class for reflection; m_isEquipped gets no key here, so it stays out of the
 * properties.
 */
#include "game/items/DravonInventoryElementEntry.h"

static const RTTIRegistration<DravonInventoryElementEntry> s_inventoryElementEntryRegistration;

void DravonInventoryElementEntry::RegisterRTTI(RTTIClassBuilder<DravonInventoryElementEntry>& builder)
{
    builder.Add("HP", &DravonInventoryElementEntry::m_hp);
    builder.Add("Equipped", &DravonInventoryElementEntry::m_equipped);
}
