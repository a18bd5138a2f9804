#pragma once
#include "game/bt/DravonTaskBlock.h"

// Enemy patrols.
