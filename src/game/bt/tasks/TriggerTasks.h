#pragma once
#include "game/bt/DravonTaskBlock.h"

// Trigger decorators.
