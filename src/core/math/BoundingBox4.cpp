// The box helpers that property values, scripts and envelopes share.
#include "core/math/BoundingBox4.h"

#include "core/math/Matrix.h"
#include "core/math/OBBox4.h"

#include <algorithm>

namespace
{
Vector ComponentMin(const Vector& a, const Vector& b)
{
    // std::min returns its first argument when a comparison with NaN fails, so with the box passed
    // first a NaN coordinate in the added point leaves the bound as it was.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

Vector ComponentMax(const Vector& a, const Vector& b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}
} // namespace

bool BoundingBox4::Equals(const BoundingBox4& other) const
{
    // Compares floats exactly and includes w, so two boxes with the same x, y and z bounds but
    // different w are unequal.
    return *this == other;
}

bool BoundingBox4::IsValid() const
{
    // Equal bounds pass, so a flat box or a single point is valid, while INVALID is not.
    return !(min.x > max.x || min.y > max.y || min.z > max.z);
}

void BoundingBox4::GetCenter(Vector& out) const
{
    out = (min + max) * 0.5f;
}

void BoundingBox4::GetSize(Vector& out) const
{
    out = max - min;
}

void BoundingBox4::GetVertex(Vector& out, u32 index) const
{
    // Index 5 (binary 101) picks max.x, min.y and max.z.
    out =
        Vector((index & 1) ? max.x : min.x, (index & 2) ? max.y : min.y, (index & 4) ? max.z : min.z, min.w);
}

void BoundingBox4::Expand(const BoundingBox4& other)
{
    min = ComponentMin(min, other.min);
    max = ComponentMax(max, other.max);
}

void BoundingBox4::ExpandByPoint(const Vector& point)
{
    min = ComponentMin(min, point);
    max = ComponentMax(max, point);
}

// Adds to the bounds already held, so start from INVALID to get those of `other` alone. Passing
// this same box as `other` would read bounds that earlier corners had already moved.
void BoundingBox4::Expand3D(const BoundingBox4& other, const Matrix& m)
{
    for (u32 corner = 0; corner < 8; ++corner)
    {
        Vector point;
        other.GetVertex(point, corner);
        point = m.rows[0] * point.x + m.rows[1] * point.y + m.rows[2] * point.z + m.rows[3];
        ExpandByPoint(point);
    }
}

void BoundingBox4::Grow(float amount)
{
    // The zero leaves w alone. A negative amount shrinks and can invert the box: -1..1 grown by -2
    // ends with min 1 and max -1.
    const Vector delta(amount, amount, amount, 0.0f);
    min -= delta;
    max += delta;
}

void BoundingBox4::TransformToCentreExtent(Vector& centre, Vector& extent, const Matrix& m) const
{
    const Vector localCentre = (min + max) * 0.5f;
    const Vector localExtent = max - localCentre;
    centre = localCentre;
    centre.Transform3D(m);
    Matrix absolute;
    for (int i = 0; i < 3; ++i)
    {
        // Absolute values give the largest reach along each world axis. For half sizes (1, 2, 3)
        // and a quarter turn with rows (0, 1, 0), (-1, 0, 0), (0, 0, 1), the extent is (2, 1, 3);
        // with signs kept, x would be -2.
        Vector::Abs(absolute.rows[i], m.rows[i]);
    }
    absolute.rows[3] = Vector();
    extent = localExtent;
    extent.Transform3DNormal(absolute);
}

void BoundingBox4::Transform3D(BoundingBox4& out, const Matrix& m) const
{
    // Results go through locals, so `out` may be this box.
    Vector centre;
    Vector extent;
    TransformToCentreExtent(centre, extent, m);
    out.min = centre - extent;
    out.max = centre + extent;
}

void BoundingBox4::FromOrientedBox(BoundingBox4& out, const OBBox4& box)
{
    Vector x;
    Vector y;
    Vector z;
    Vector::Abs(x, box.xExtent);
    Vector::Abs(y, box.yExtent);
    Vector::Abs(z, box.zExtent);
    // A corner is the centre plus or minus the three half axes, so its furthest reach is the sum
    // of their absolute values: (1, 1, 0), (-1, 1, 0) and (0, 0, 1) give (2, 2, 1).
    const Vector extent = x + y + z;
    out.min = box.center - extent;
    out.max = box.center + extent;
}

void BoundingBox4::Log(u8 severity, u8 channel) const
{
    min.Log(severity, channel, "min:");
    max.Log(severity, channel, "max:");
}
