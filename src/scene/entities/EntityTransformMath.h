#pragma once
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"

#include <cmath>

// Small inline products of the entity location update, which runs for every
// entity of a moved subtree.

// out = a x b (row-vector convention: a acts first). `out` must not alias
// `a` or `b`.
inline void MultiplyRows(Matrix& out, const Matrix& a, const Matrix& b)
{
    for (int i = 0; i < 4; ++i)
    {
        const Vector& r = a.rows[i];
        out.rows[i] = b.rows[0] * r.x + b.rows[1] * r.y + b.rows[2] * r.z + b.rows[3] * r.w;
    }
}

// Scales x, y, z to unit length; a zero row stays zero instead of becoming
// NaN.
inline void NormalizeRow(Vector& row)
{
    const float length = std::sqrt(row.x * row.x + row.y * row.y + row.z * row.z);
    if (length > 0.0f)
        row = Vector(row.x / length, row.y / length, row.z / length, 0.0f);
}

// The smallest axis-aligned box holding the eight corners of `local`
// transformed as points by `m`: the transformed centre plus the extent each
// axis row contributes at its absolute value.
inline BoundingBox4 TransformBoundsToWorld(const BoundingBox4& local, const Matrix& m)
{
    const Vector centre = (local.min + local.max) * 0.5f;
    const Vector half = (local.max - local.min) * 0.5f;
    const Vector worldCentre = m.rows[0] * centre.x + m.rows[1] * centre.y + m.rows[2] * centre.z + m.rows[3];
    Vector extent;
    for (int axis = 0; axis < 3; ++axis)
    {
        extent[axis] = std::fabs(m.rows[0][axis]) * half.x + std::fabs(m.rows[1][axis]) * half.y +
                       std::fabs(m.rows[2][axis]) * half.z;
    }
    BoundingBox4 box;
    box.min = Vector(worldCentre.x - extent.x, worldCentre.y - extent.y, worldCentre.z - extent.z, 1.0f);
    box.max = Vector(worldCentre.x + extent.x, worldCentre.y + extent.y, worldCentre.z + extent.z, 1.0f);
    return box;
}

// Whether the global matrix mirrors space. Affine matrices (the entity case)
// take the 3 x 3 determinant of the axes; others the full one.
inline bool IsMirrored(const Matrix& m)
{
    if (m.rows[0].w != 0.0f || m.rows[1].w != 0.0f || m.rows[2].w != 0.0f || m.rows[3].w != 1.0f)
        return m.Det() < 0.0f;
    const Vector& a = m.rows[0];
    const Vector& b = m.rows[1];
    const Vector& c = m.rows[2];
    const float det =
        a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x);
    return det < 0.0f;
}
