#pragma once
#include "game/bt/DravonTaskBlock.h"

// Distance to the target.
