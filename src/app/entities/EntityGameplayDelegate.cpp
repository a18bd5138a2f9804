/*
 * Holds the static RTTI registration object for EntityGameplayDelegate.
 */
#include "app/entities/EntityGameplayDelegate.h"

static const RTTIRegistration<EntityGameplayDelegate> s_entityGameplayDelegateRegistration;
