/*
 * Registers the inventory class record with the reflection system and lists its name and same-day
 * use flag as properties.
 */
#include "game/items/DravonInventoryClassConfig.h"

static const RTTIRegistration<DravonInventoryClassConfig> s_inventoryClassRegistration;

void DravonInventoryClassConfig::RegisterRTTI(RTTIClassBuilder<DravonInventoryClassConfig>& builder)
{
    builder.Add("Name", &DravonInventoryClassConfig::m_name);
    builder.Add("MultipleUseSameDay", &DravonInventoryClassConfig::m_multipleUseSameDay);
}
