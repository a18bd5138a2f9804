#pragma once
#include "platform/Types.h"

// One x/z rectangle of the running scene that blocks sight or walking (x
// along the building, z up): the collision box of a static mesh, a box a
// game entity switches on and off, or a mesh that expands the walkable
// area. The owning entity reports its state as a key; the counter restarts
// whenever that key changes.
struct OccluderRect
{
    float MinX = 0.0f;
    float MinZ = 0.0f;
    float MaxX = 0.0f;
    float MaxZ = 0.0f;
    // 1 while the rectangle blocks.
    u8 Enabled = 1;
    u8 StateKey = 0;
    i32 Counter = 0;
};
