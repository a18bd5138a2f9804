/*
 * Answers whether a straight line in the x/z plane is free of occluders, for sight and for
 * falling. Both tests build a walk from the two points, drop rectangles by a bounds check, cross
 * the line with the occluding segments of the rest and feed the crossings to the walk, which
 * remembers the nearest. Asking for the hit point changes the cost: without it the first blocking
 * rectangle ends the test, with it the lists are gone through to the end.
 */
#include "game/movement/DravonVisionLines.h"

#include "core/profiler/Profiler.h"
#include "game/movement/DravonVisionRegion.h"
#include "game/shelter/OccluderRect.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr u32 kVisionLineProfilerScope = kCounterLOS;
// Below this the two segments count as parallel.
constexpr float kVisionParallelLimit = 1e-5f;

inline float VisionLineCross(float ax, float az, float bx, float bz)
{
    return ax * bz - az * bx;
}

// The line from-to and what it met so far.
struct VisionLineWalk
{
    float x0, z0, x1, z1;
    float minX, minZ, maxX, maxZ;
    bool blocked = false;
    // Set when the caller passed a hit pointer. The tests may then not stop at the first crossing,
    // because a later rectangle can hold a nearer one.
    bool wantsHit = false;
    // Has a meaning only once blocked is true, like the two hit coordinates.
    float nearestSquared = 0.0f;
    float hitX = 0.0f;
    float hitZ = 0.0f;

    VisionLineWalk(const Vector& from, const Vector& to, bool hit)
        : x0(from.x), z0(from.z), x1(to.x), z1(to.z), minX(std::min(from.x, to.x)),
          minZ(std::min(from.z, to.z)), maxX(std::max(from.x, to.x)), maxZ(std::max(from.z, to.z)),
          wantsHit(hit)
    {
    }

    bool Touches(const OccluderRect& rect) const
    {
        // Equality counts as touching, so a line along an axis, whose bounds have no width, is
        // still tested against the rectangles it runs through.
        return rect.MinX <= maxX && rect.MaxX >= minX && rect.MinZ <= maxZ && rect.MaxZ >= minZ;
    }

    // Keeps the crossings nearest to the start.
    void Note(const DravonSegmentHits& hits)
    {
        for (i32 i = 0; i < hits.Count; ++i)
        {
            const float dx = hits.X[i] - x0;
            const float dz = hits.Z[i] - z0;
            const float squared = dx * dx + dz * dz;
            // The first crossing is taken whatever its distance, since nearestSquared starts at 0
            // and no square is less; blocked is therefore set after the comparison. On a tie the
            // earlier crossing stays.
            if (!blocked || squared < nearestSquared)
            {
                nearestSquared = squared;
                hitX = hits.X[i];
                hitZ = hits.Z[i];
            }
            blocked = true;
        }
    }

    DravonSegmentHits Cross(const OccluderRect& rect) const
    {
        // The middle line blocks, not the outline: a rectangle with x 0 to 10 and z 0 to 2 lets a
        // line along z = 0.5 pass.
        const DravonVisionSegment s = DravonOccludingSegment(rect);
        return DravonIntersectSegments(x0, z0, x1, z1, s.x0, s.z0, s.x1, s.z1);
    }

    // The answer, writing the nearest crossing when one was asked for.
    bool Finish(const Vector& from, Vector* hit) const
    {
        // A clear line leaves *hit as the caller had it. Height is not tested, so the point takes
        // the start's y.
        if (blocked && hit != nullptr)
            *hit = Vector(hitX, from.y, hitZ, 1.0f);
        return !blocked;
    }
};
} // namespace

DravonSegmentHits DravonIntersectSegments(float ax0, float az0, float ax1, float az1, float bx0, float bz0,
                                          float bx1, float bz1)
{
    DravonSegmentHits hits;
    const float rx = ax1 - ax0;
    const float rz = az1 - az0;
    const float sx = bx1 - bx0;
    const float sz = bz1 - bz0;
    const float qx = bx0 - ax0;
    const float qz = bz0 - az0;
    const float determinant = VisionLineCross(rx, rz, sx, sz);
    if (std::fabs(determinant) < kVisionParallelLimit)
    {
        // Parallel: an overlap when they share the line.
        const float lengthSquared = rx * rx + rz * rz;
        // A first segment of no length has no direction to measure along and would divide by 0
        // below, so it meets nothing.
        if (lengthSquared <= 0.0f || std::fabs(VisionLineCross(qx, qz, rx, rz)) >= kVisionParallelLimit)
            return hits;
        const float t0 = (qx * rx + qz * rz) / lengthSquared;
        const float t1 = ((bx1 - ax0) * rx + (bz1 - az0) * rz) / lengthSquared;
        // (0, 0)-(4, 0) against (2, 0)-(6, 0) gives t0 = 0.5 and t1 = 1.5, cut to 0.5 and 1: the
        // overlap runs from (2, 0) to (4, 0). The min and max let the second segment point either
        // way.
        const float first = std::max(std::min(t0, t1), 0.0f);
        const float last = std::min(std::max(t0, t1), 1.0f);
        if (first > last)
            return hits;
        hits.Count = 2;
        hits.X[0] = ax0 + rx * first;
        hits.Z[0] = az0 + rz * first;
        hits.X[1] = ax0 + rx * last;
        hits.Z[1] = az0 + rz * last;
        return hits;
    }
    // t is the fraction along the first segment, u along the second. (0, 0)-(4, 0) against (1,
    // -1)-(1, 3) has determinant 16 and t = u = 4 / 16 = 0.25, the point (1, 0).
    const float t = VisionLineCross(qx, qz, sx, sz) / determinant;
    const float u = VisionLineCross(qx, qz, rx, rz) / determinant;
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f)
        return hits;
    hits.Count = 1;
    hits.X[0] = ax0 + rx * t;
    hits.Z[0] = az0 + rz * t;
    return hits;
}

bool DravonTestSightLine(const DynarraySafe<OccluderRect>& boxOccluders,
                         const DynarraySafe<OccluderRect>& dynamicOccluders, const Vector& from,
                         const Vector& to, bool* peep, Vector* hit)
{
    ProfilerScope scope(GetProfiler(), kVisionLineProfilerScope);
    VisionLineWalk walk(from, to, hit != nullptr);
    for (const OccluderRect& rect : boxOccluders)
    {
        if (!walk.Touches(rect))
            continue;
        walk.Note(walk.Cross(rect));
        if (walk.blocked && !walk.wantsHit)
            return false;
    }
    for (const OccluderRect& rect : dynamicOccluders)
    {
        if (rect.Enabled == 0 || !walk.Touches(rect))
            continue;
        const DravonSegmentHits hits = walk.Cross(rect);
        // Must come before the peep branch, or a rectangle that the line misses would count as
        // peeped through.
        if (hits.Count == 0)
            continue;
        if (rect.StateKey != 0 && peep != nullptr)
        {
            // A line a box blocked sees through no gap.
            if (!walk.blocked)
                *peep = true;
            continue;
        }
        walk.Note(hits);
        if (!walk.wantsHit)
            return false;
    }
    return walk.Finish(from, hit);
}

bool DravonTestFallLine(const DynarraySafe<OccluderRect>& fallOccluders, const Vector& from, const Vector& to,
                        Vector* hit)
{
    ProfilerScope scope(GetProfiler(), kVisionLineProfilerScope);
    VisionLineWalk walk(from, to, hit != nullptr);
    for (const OccluderRect& rect : fallOccluders)
    {
        if (!walk.Touches(rect))
            continue;
        walk.Note(walk.Cross(rect));
        if (walk.blocked && !walk.wantsHit)
            return false;
    }
    return walk.Finish(from, hit);
}
