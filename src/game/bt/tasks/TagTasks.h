#pragma once
#include "game/bt/DravonTaskBlock.h"

// Tasks that tag the agent or its target, around a branch or once, test
// tags, and gates on what the diary recorded recently.
