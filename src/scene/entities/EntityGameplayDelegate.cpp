/*
 * Registers EntityGameplayDelegate with the reflection system during static initialization.
 */
#include "scene/entities/EntityGameplayDelegate.h"

static const RTTIRegistration<EntityGameplayDelegate> s_entityGameplayDelegateRegistration;
