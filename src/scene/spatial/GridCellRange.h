#pragma once
#include "platform/Types.h"

// A rectangle of grid cells: x in [x0, x1), z in [z0, z1). The rectangle an
// entity records while it is in no cell of a list has all four at -1; any
// rectangle with x0 >= x1 or z0 >= z1 holds no cell.
struct GridCellRange
{
    i32 x0 = -1;
    i32 z0 = -1;
    i32 x1 = -1;
    i32 z1 = -1;

    constexpr bool operator==(const GridCellRange&) const = default;
    constexpr bool IsEmpty() const { return x0 >= x1 || z0 >= z1; }
    constexpr bool Contains(i32 x, i32 z) const { return x >= x0 && x < x1 && z >= z0 && z < z1; }
};
