/*
 * Registers the mod kind with the reflection system at static initialisation.
 */
#include "game/content/DravonCustomContentMod.h"

static const RTTIRegistration<DravonCustomContentMod> s_customContentModRegistration;
