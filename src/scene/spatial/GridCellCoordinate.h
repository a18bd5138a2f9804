#pragma once
#include "platform/Types.h"

// floor(value) as a 32-bit integer. A value with no 32-bit integer floor (NaN,
// an infinity, or a magnitude beyond the 32-bit range) gives the most negative
// integer, so that the cell range clamps it to the first cell row instead of
// relying on a float-to-int cast, whose result is undefined there.
i32 FloorToCellCoordinate(float value);
