/*
 * Registers the flag entity type with the reflection system.
 */
#include "game/entities/DravonFlagEntity.h"

static const RTTIRegistration<DravonFlagEntity> s_flagEntityRegistration;
