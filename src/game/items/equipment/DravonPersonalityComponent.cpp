/*
 * Registers the personality component's class; its constructor and empty property list stand in
 * the class itself.
 */
#include "game/items/equipment/DravonPersonalityComponent.h"

static const RTTIRegistration<DravonPersonalityComponent> s_personalityComponentRegistration;
