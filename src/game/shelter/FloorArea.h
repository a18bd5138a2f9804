#pragma once
#include "core/math/BoundingBox4.h"
#include "platform/Types.h"

// One walkable stretch of a storey of the running location, as an axis-
// aligned box (x along the building, z up, y the depth), the index of its
// storey, and whether the player has seen it or it is lit. Paths that keep
// to known ground walk only through areas with either flag set.
struct FloorArea
{
    BoundingBox4 Box;
    i32 Level = 0;
    bool Seen = false;
    bool Lit = false;
};
