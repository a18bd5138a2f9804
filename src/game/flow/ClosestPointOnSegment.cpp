/*
 * Projects a point onto a line and turns the result into a position along it.
 */
#include "game/flow/ClosestPointOnSegment.h"

#include <algorithm>

Vector GetClosestPointOnSegment(const Vector& point, const Vector& a, const Vector& b, bool clamp,
                                float* outT)
{
    const Vector v = b - a;
    const float lengthSquared = Vector::Dot3(v, v);
    // From (0,0,0) to (10,0,0), the point (15,3,0) gives t = 1.5; clamped to 1, the answer is
    // (10,0,0).
    float t = lengthSquared > 0.0f ? Vector::Dot3(point - a, v) / lengthSquared : 0.0f;
    if (outT != nullptr)
        *outT = t;
    if (clamp)
        t = std::max(std::min(t, 1.0f), 0.0f);
    return a + v * t;
}
