/*
 * Turns an axis-aligned box into an oriented one and finds the point of the box nearest to a given
 * point. The extents are never normalised, since their lengths carry the box's size. The
 * closest-point search treats each axis separately, which relies on the extents being
 * perpendicular.
 */
#include "core/math/OBBox4.h"

#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"

#include <algorithm>

void OBBox4::Transform3D(const BoundingBox4& box, const Matrix& m)
{
    const Vector localCentre = (box.min + box.max) * 0.5f;
    center = localCentre;
    center.Transform3D(m);
    // Each row is a transformed axis, so x from 2 to 6 gives rows[0] * 2.
    xExtent = m.rows[0] * (box.max.x - localCentre.x);
    yExtent = m.rows[1] * (box.max.y - localCentre.y);
    zExtent = m.rows[2] * (box.max.z - localCentre.z);
}

void OBBox4::GetClosestPoint(const Vector& point, Vector& out) const
{
    const Vector offset = point - center;
    Vector result = center;
    for (const Vector* extent : {&xExtent, &yExtent, &zExtent})
    {
        // A flat box has a zero extent, which adds nothing (and must not
        // divide zero by zero).
        const float lengthSquared = Vector::Dot3(*extent, *extent);
        if (lengthSquared == 0.0f)
        {
            continue;
        }
        // t counts half lengths: extent (2, 0, 0) with offset (3, 0, 0) gives 6 / 4 = 1.5, clamped
        // to 1, the face.
        const float t = std::clamp(Vector::Dot3(*extent, offset) / lengthSquared, -1.0f, 1.0f);
        result += *extent * t;
    }
    out = result;
}

void OBBox4::Log(u8 severity, u8 channel) const
{
    center.Log(severity, channel, "center:");
    xExtent.Log(severity, channel, "xextent:");
    yExtent.Log(severity, channel, "yextent:");
    zExtent.Log(severity, channel, "zextent:");
}
