#include "game/entities/components/DravonLootComponent.h"

static const RTTIRegistration<DravonLootComponent> s_lootComponentRegistration;
