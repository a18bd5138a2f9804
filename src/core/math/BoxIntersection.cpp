// Containment, overlap, frustum, segment and closest-point tests of boxes.
#include "core/math/BoundingBox4.h"

#include "core/math/MathConstants.h"
#include "core/math/Matrix.h"

#include <algorithm>
#include <cmath>

namespace
{
// A box in world space for the separating-axis tests: centre, unit axes and
// half extents along them.
struct OrientedFrame
{
    // FramesCollide compares projections of these frames on shared axes, so both frames of a call
    // must be in the same space.
    Vector centre;
    Vector axes[3];
    float halfExtents[3];
};

// Row i of the matrix is the image of local axis i, so its length is the scale along that axis.
// The rows must be perpendicular and non-zero: a skewed box has no such frame, and a zero length
// has no finite reciprocal.
OrientedFrame FrameUnderMatrix(const BoundingBox4& box, const Matrix& m)
{
    OrientedFrame frame;
    frame.centre = (box.min + box.max) * 0.5f;
    const Vector localHalf = (box.max - box.min) * 0.5f;
    frame.centre.Transform(m);
    for (int i = 0; i < 3; ++i)
    {
        // A row of length 2 with a local half extent of 3 gives a unit axis and a half extent of
        // 6. Moving the scale into the extents lets FramesCollide treat its dot products as
        // cosines.
        const float length = m.rows[i].Length3();
        frame.axes[i] = m.rows[i].XYZ0() * (1.0f / length);
        frame.halfExtents[i] = localHalf[i] * length;
    }
    return frame;
}

// The box is taken as already being in world space, so its half extents go in unscaled.
OrientedFrame AlignedFrame(const BoundingBox4& box)
{
    OrientedFrame frame;
    frame.centre = (box.min + box.max) * 0.5f;
    const Vector localHalf = (box.max - box.min) * 0.5f;
    for (int i = 0; i < 3; ++i)
    {
        frame.axes[i] = Matrix::ONE.rows[i];
        frame.halfExtents[i] = localHalf[i];
    }
    return frame;
}

// Axis pairs whose dot product exceeds this are treated as parallel: their
// cross products would be degenerate separating axes.
constexpr float kParallelAxes = 0.9999f;

// Two boxes are apart exactly when some axis separates their projections; the candidates are the
// three face normals of each box and the nine cross products of their edges. The comparisons are
// strict, so touching boxes collide: half extents 1 and 1 with centres 2 apart give 2 > 2, which
// is false.
bool FramesCollide(const OrientedFrame& a, const OrientedFrame& b)
{
    const Vector delta = b.centre - a.centre;
    float dots[3][3];
    float absDots[3][3];
    bool parallelPair = false;
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            dots[i][j] = Vector::Dot3(a.axes[i], b.axes[j]);
            absDots[i][j] = std::fabs(dots[i][j]);
            parallelPair = parallelPair || absDots[i][j] > kParallelAxes;
        }
    }
    const float* ea = a.halfExtents;
    const float* eb = b.halfExtents;

    // The distance between the centres in the first box's frame.
    float t[3];
    for (int i = 0; i < 3; ++i)
    {
        t[i] = Vector::Dot3(delta, a.axes[i]);
        // The second box's reach along this axis: with half extents of 1 and a turn of 45 degrees
        // about z, its reach on the first box's x axis is 0.707 + 0.707 = 1.414.
        const float rb = eb[0] * absDots[i][0] + eb[1] * absDots[i][1] + eb[2] * absDots[i][2];
        if (std::fabs(t[i]) > ea[i] + rb)
        {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j)
    {
        const float ra = ea[0] * absDots[0][j] + ea[1] * absDots[1][j] + ea[2] * absDots[2][j];
        if (std::fabs(Vector::Dot3(delta, b.axes[j])) > ra + eb[j])
        {
            return false;
        }
    }
    // With a parallel edge pair, boxes that are apart are already separated by a face normal, and
    // all six have been tried by now. The limit takes in axes up to about 0.8 degrees apart, for
    // which the answer can lean towards a collision.
    if (parallelPair)
    {
        return true;
    }
    for (int i = 0; i < 3; ++i)
    {
        // The cross product of two edges is perpendicular to both, so only the other two axes of
        // each box contribute: 1 and 2 for i = 0, 0 and 1 for i = 2.
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j)
        {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absDots[i2][j] + ea[i2] * absDots[i1][j];
            const float rb = eb[j1] * absDots[i][j2] + eb[j2] * absDots[i][j1];
            // The cross product is not normalised; its length scales both sides alike, so the
            // comparison holds without a square root.
            if (std::fabs(t[i2] * dots[i1][j] - t[i1] * dots[i2][j]) > ra + rb)
            {
                return false;
            }
        }
    }
    return true;
}
} // namespace

bool BoundingBox4::Inside3D(const Vector& point) const
{
    // Bounds are inclusive, and a NaN coordinate fails its comparisons and counts as outside.
    return min.x <= point.x && point.x <= max.x && min.y <= point.y && point.y <= max.y && min.z <= point.z &&
           point.z <= max.z;
}

bool BoundingBox4::Inside3D(const BoundingBox4& box) const
{
    // Two opposite corners are enough, because the other six only mix their coordinates.
    return Inside3D(box.min) && Inside3D(box.max);
}

bool BoundingBox4::Inside4D(const Vector& point) const
{
    return Inside3D(point) && min.w <= point.w && point.w <= max.w;
}

bool BoundingBox4::Inside4D(const BoundingBox4& box) const
{
    return Inside4D(box.min) && Inside4D(box.max);
}

bool BoundingBox4::Overlaps3D(const BoundingBox4& box) const
{
    for (int i = 0; i < 3; ++i)
    {
        // A gap on one axis is enough to part the boxes. Ranges 0..1 and 1..2 share a bound and
        // still overlap.
        if (max[i] < box.min[i] || box.max[i] < min[i])
        {
            return false;
        }
    }
    return true;
}

// A plane rejects the box only when even the furthest corner gives a negative value, so normals
// must point into the frustum. A large box near a frustum edge can pass all six planes without
// touching the frustum: true means possibly visible.
bool BoundingBox4::IsInFrustum(std::span<const Vector, 6> planes) const
{
    for (const Vector& plane : planes)
    {
        // The corner furthest along the normal; a zero component adds nothing.
        float value = 0.0f;
        // The fourth term multiplies the plane's w by the box's own w, so the plane's offset
        // counts in full only where min.w and max.w are 1.
        for (int k = 0; k < 4; ++k)
        {
            if (plane[k] > 0.0f)
            {
                value += plane[k] * max[k];
            }
            else if (plane[k] < 0.0f)
            {
                value += plane[k] * min[k];
            }
        }
        if (value < 0.0f)
        {
            return false;
        }
    }
    return true;
}

bool BoundingBox4::IsInFrustum(const Matrix& m, std::span<const Vector, 6> planes) const
{
    Vector localPlanes[6];
    for (int i = 0; i < 6; ++i)
    {
        const Vector& p = planes[i];
        // A local point maps to x * row 0 + y * row 1 + z * row 2 + w * row 3, so its dot product
        // with the plane equals its dot product with these four numbers. That takes the planes
        // into box space without inverting the matrix.
        localPlanes[i] = Vector(Vector::Dot4(m.rows[0], p), Vector::Dot4(m.rows[1], p),
                                Vector::Dot4(m.rows[2], p), Vector::Dot4(m.rows[3], p));
    }
    return IsInFrustum(localPlanes);
}

bool BoundingBox4::CollidesWithOtherBox3D(const Matrix& m, const BoundingBox4& other,
                                          const Matrix& otherMatrix) const
{
    return FramesCollide(FrameUnderMatrix(*this, m), FrameUnderMatrix(other, otherMatrix));
}

bool BoundingBox4::CollidesWithAlignedBox3D(const Matrix& m, const BoundingBox4& other) const
{
    return FramesCollide(FrameUnderMatrix(*this, m), AlignedFrame(other));
}

bool BoundingBox4::CollidesWithSegment3D(const Vector& start, const Vector& end) const
{
    // Separating axes again, with h as half the segment and c as its midpoint seen from the box
    // centre. For a box of -1..1 and a segment from (0, 3, 0) to (3, 0, 0), each face axis passes
    // (1.5 against 2.5 on x and y), but the cross product has z = -4.5 against a limit of 3, so it
    // misses.
    const Vector h = (end - start) * 0.5f;
    const Vector c = start + h - (min + max) * 0.5f;
    const Vector e = (max - min) * 0.5f;
    Vector absH;
    Vector::Abs(absH, h);
    for (int i = 0; i < 3; ++i)
    {
        if (std::fabs(c[i]) > e[i] + absH[i])
        {
            return false;
        }
    }
    const Vector cross = Vector::Cross3(c, h);
    return std::fabs(cross.x) <= e.y * absH.z + e.z * absH.y &&
           std::fabs(cross.y) <= e.x * absH.z + e.z * absH.x &&
           std::fabs(cross.z) <= e.x * absH.y + e.y * absH.x;
}

bool BoundingBox4::CollidesWithSegment3D(const Vector& start, const Vector& end, Vector& hit) const
{
    const Vector d = end - start;
    float tNear = -kFloatMax;
    float tFar = kFloatMax;
    bool parallel[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        if (std::fabs(d[i]) < 0.00001f)
        {
            parallel[i] = true;
            continue;
        }
        const float inverse = 1.0f / d[i];
        float entry = (min[i] - start[i]) * inverse;
        float exit = (max[i] - start[i]) * inverse;
        // A segment running towards lower coordinates meets max first: for a slab 0..1, start 3
        // and d = -4 the values are 0.75 and 0.5, swapped to enter at 0.5.
        if (entry > exit)
        {
            std::swap(entry, exit);
        }
        tNear = std::max(tNear, entry);
        tFar = std::min(tFar, exit);
    }
    if (tNear > tFar || tNear > 1.0f || tFar < 0.0f)
    {
        return false;
    }
    // A parallel axis is checked where the segment actually is (its part
    // within the other slabs, clipped to 0..1); evaluating it at unclipped
    // parameters would throw a tiny drift to infinity and lose short
    // segments lying inside the box.
    const float first = std::max(tNear, 0.0f);
    const float last = std::min(tFar, 1.0f);
    for (int i = 0; i < 3; ++i)
    {
        if (!parallel[i])
        {
            continue;
        }
        const float a = start[i] + first * d[i];
        const float b = start[i] + last * d[i];
        if (a < min[i] || a > max[i] || b < min[i] || b > max[i])
        {
            return false;
        }
    }
    // A segment that starts inside the box has first = 0, so the hit is its start point.
    hit = start + d * first;
    return true;
}

bool BoundingBox4::CollidesWithSegment3DSlowSlowSlow(const Matrix& m, const Vector& start,
                                                     const Vector& end) const
{
    const Vector localHalf = (max - min) * 0.5f;
    const Vector centre = ((min + max) * 0.5f + m.rows[3]).XYZ0();
    Vector axes[3];
    float extents[3];
    for (int i = 0; i < 3; ++i)
    {
        const float length = m.rows[i].Length3();
        axes[i] = m.rows[i].XYZ0() * (1.0f / length);
        extents[i] = localHalf[i] * length;
    }

    const Vector direction = (end - start).XYZ0();
    const float length = direction.Length3();
    const float halfLength = length * 0.5f;
    // A zero-length segment is a point: it has no direction, and the face
    // axes alone decide.
    const Vector unit = length > 0.0f ? direction * (1.0f / length) : Vector();
    const Vector delta = ((start + end) * 0.5f).XYZ0() - centre;

    const auto separates = [&](const Vector& axis)
    {
        const float box = extents[0] * std::fabs(Vector::Dot3(axes[0], axis)) +
                          extents[1] * std::fabs(Vector::Dot3(axes[1], axis)) +
                          extents[2] * std::fabs(Vector::Dot3(axes[2], axis));
        const float segment = halfLength * std::fabs(Vector::Dot3(unit, axis));
        return std::fabs(Vector::Dot3(delta, axis)) > box + segment;
    };
    for (int i = 0; i < 3; ++i)
    {
        if (separates(axes[i]))
        {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i)
    {
        // The axis needs no normalising, as its length scales every term alike. If it comes out as
        // zero, the test is 0 > 0 and does not separate.
        if (separates(Vector::Cross3(axes[i], unit)))
        {
            return false;
        }
    }
    return true;
}

void BoundingBox4::GetNearestPoint(const Vector& point, const Matrix& m, Vector& out) const
{
    const Vector origin = m.rows[3];
    const Vector offset = point - origin;
    Vector result = origin;
    for (int i = 0; i < 3; ++i)
    {
        const Vector& axis = m.rows[i];
        // Dividing by the squared axis length gives the position in local units, so min and max
        // apply unscaled: an axis of length 2 and an offset of 6 along it give 12 / 4 = 3.
        // Clamping each axis on its own yields the nearest point only while the axes are
        // perpendicular.
        const float t = std::clamp(Vector::Dot3(axis, offset) / Vector::Dot3(axis, axis), min[i], max[i]);
        result += axis * t;
    }
    out = result;
}
