#pragma once
#include "game/bt/DravonTaskBlock.h"

// The room-by-room search.
