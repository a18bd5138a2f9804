#pragma once
#include "core/math/Vector.h"

// The point A + t (B - A) of the segment from `a` to `b` nearest to `point`,
// t measured over x, y and z. With `clamp` t is kept to 0..1 (the segment
// itself), otherwise the point may lie on the line beyond either end.
// `outT`, when given, receives t before any clamping. A segment of no
// length has no direction: t is 0 and the answer is its start.
Vector GetClosestPointOnSegment(const Vector& point, const Vector& a, const Vector& b, bool clamp,
                                float* outT = nullptr);
