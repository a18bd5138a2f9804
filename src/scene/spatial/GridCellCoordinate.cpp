#include "scene/spatial/GridCellCoordinate.h"

#include <cmath>
#include <limits>

i32 FloorToCellCoordinate(float value)
{
    const float floored = std::floor(value);
    // 2^31 is exact in float; every float below it and at or above -2^31
    // converts without overflow. NaN fails both comparisons.
    constexpr float kLimit = 2147483648.0f;
    if (!(floored >= -kLimit && floored < kLimit))
        return std::numeric_limits<i32>::min();
    return static_cast<i32>(floored);
}
