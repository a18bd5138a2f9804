#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"

// Small four-wide helpers of the pool's passes and the spawners.
namespace particlemath
{
// v x M with all four components of v (a point with w = 1, a direction
// with w = 0).
inline Vector Times(const Vector& v, const Matrix& m)
{
    return m.rows[0] * v.x + m.rows[1] * v.y + m.rows[2] * v.z + m.rows[3] * v.w;
}

inline Vector Splat(float value)
{
    return {value, value, value, value};
}
} // namespace particlemath
