#pragma once
#include "platform/Types.h"

// One point of a planned route: a world position and the walk-map tile it
// stands for (x | y << 16).
struct TilePathPoint
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    u32 tile = 0xFFFFFFFF;
};
