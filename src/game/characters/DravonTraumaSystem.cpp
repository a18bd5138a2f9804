#include "game/characters/DravonTraumaSystem.h"

static const RTTIRegistration<DravonTraumaSystem> s_traumaSystemRegistration;
