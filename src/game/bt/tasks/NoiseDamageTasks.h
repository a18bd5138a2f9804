#pragma once
#include "game/bt/DravonTaskBlock.h"

// Noise, nearby characters, damage and searches.
