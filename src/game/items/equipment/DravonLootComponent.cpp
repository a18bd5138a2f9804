/*
 * Registers the loot component's class with the reflection system through one static object.
 */
#include "game/items/equipment/DravonLootComponent.h"

static const RTTIRegistration<DravonLootComponent> s_lootComponentRegistration;
