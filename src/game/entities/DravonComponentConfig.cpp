#include "game/entities/DravonComponentConfig.h"

static const RTTIRegistration<DravonComponentConfig> s_componentConfigRegistration;
