#pragma once
#include "game/bt/DravonTaskBlock.h"

// Remembered enemies.
