#pragma once
#include "game/bt/DravonTaskBlock.h"

// Forced target, targeting and the group test.
