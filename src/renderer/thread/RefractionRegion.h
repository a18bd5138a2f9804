#pragma once
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "platform/Types.h"

// A rectangle of target pixels, rows from the top.
struct RefractionRect
{
    i32 left = 0;
    i32 top = 0;
    i32 right = 0;
    i32 bottom = 0;
    bool operator==(const RefractionRect&) const = default;
};

// The pixels a refracting object may sample behind itself: its box's
// corners under `world` and the camera's `viewProjection` taken to screen
// space (the whole screen when a corner lies behind the camera), widened by
// 0.01 of the screen on every side and clamped to it, scaled to a
// `width` x `height` viewport and widened by 10 more pixels on every side.
// The caller clamps the result to its target.
RefractionRect ComputeRefractionRect(const BoundingBox4& box, const Matrix& world,
                                     const Matrix& viewProjection, u32 width, u32 height);
