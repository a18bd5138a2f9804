// Locations along a flag connection and the distance nearest to a point.
#include "scene/FlagEntityConnection.h"
#include "scene/FlagPathCurve.h"
#include "scene/FlagPathPoints.h"
#include "scene/FlagPathTablePool.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr Vector kUp(0.0f, 1.0f, 0.0f, 0.0f);
// Up for directions along kUp, where the look-at has no sideways axis.
constexpr Vector kUpForVertical(0.0f, 0.0f, 1.0f, 0.0f);

// A look-at location at `point` facing `direction`; when the direction is
// (almost) nothing, facing `fallback`, and with identity axes when that is
// nothing too. Never hands out non-finite axes.
void LoadPathLocation(const Vector& point, const Vector& direction, const Vector& fallback, Matrix& out)
{
    const Vector position(point.x, point.y, point.z, 1.0f);
    Vector facing = direction.XYZ0();
    // Squared lengths are compared with the squared threshold, which spares the square roots.
    if (facing.LengthSquared3() < kFlagPathMinSpan * kFlagPathMinSpan)
        facing = fallback.XYZ0();
    if (facing.LengthSquared3() < kFlagPathMinSpan * kFlagPathMinSpan)
    {
        out = Matrix::ONE;
        out.rows[3] = position;
        return;
    }
    // The squared cross product is |facing|² times the squared sine of the angle to kUp. Scaling
    // the threshold by |facing|² makes the test depend on the angle alone. Facing (0, 5, 0) gives
    // 0 and takes kUpForVertical; facing (3, 4, 0) gives 9 against 25 times the tiny threshold and
    // keeps kUp.
    const Vector sideways = Vector::Cross3(kUp, facing);
    const Vector& up =
        sideways.LengthSquared3() < kFlagPathMinSpan * kFlagPathMinSpan * facing.LengthSquared3()
            ? kUpForVertical
            : kUp;
    out.LoadInverseLookAtLH(position, position + facing, up);
}

// The curve parameter at which a fraction `u` of the segment's arc length is
// covered, read from its normalised arc-length table.
float ArcLengthToParameter(const float* table, float u)
{
    constexpr i32 kLast = FlagPathTablePool::kTableSize - 1;
    // The search skips entry 0 so that table[i - 1] below always exists.
    const float* found = std::lower_bound(table + 1, table + kLast + 1, u);
    // `u` lies above every entry, so there is no interval to interpolate in.
    if (found == table + kLast + 1)
        return u;
    const i32 i = static_cast<i32>(found - table);
    const float step = table[i] - table[i - 1];
    // With table[2] = 0.2, table[3] = 0.3 and u = 0.25, i is 3 and `within` 0.5, which gives t =
    // 2.5 / kLast. The guard covers a flat first interval, where the step is 0.
    const float within = step > 0.0f ? (u - table[i - 1]) / step : 0.0f;
    return (static_cast<float>(i - 1) + within) / kLast;
}
} // namespace

void FlagEntityConnection::EvaluateLocation(float distance, bool loop, const Vector& start,
                                            const Vector& destination, const Vector& before,
                                            const Vector& after, Matrix& out)
{
    const Vector along = destination - start;
    const float length = m_length;
    // Written as a negated comparison so that a NaN length also ends here.
    if (!(length >= kFlagPathMinSpan))
    {
        LoadPathLocation(start, along, along, out);
        return;
    }
    float d = 0.0f;
    // With length 10, a distance of 23 loops to 3 and clamps to 10, while -4 becomes 0 either way.
    // Exactly 10 loops back to the start.
    if (loop)
        d = std::fmod(std::max(distance, 0.0f), length);
    else
        d = std::max(std::min(distance, length), 0.0f);
    // A NaN distance passes through min and max, and fmod turns an infinite one into NaN; both
    // start at 0.
    if (std::isnan(d))
        d = 0.0f;

    const i32 count = m_controlPoints.Size();
    if (count == 0)
    {
        const Vector point = start + along * (d / length);
        LoadPathLocation(point, along, along, out);
        return;
    }

    // Segment s runs from point s to point s + 1 of the sequence; its
    // distance span is [spanStart, spanEnd].
    const auto* firstBeyond = std::upper_bound(m_controlPoints.begin(), m_controlPoints.end(), d,
                                               [](float value, const FlagEntityConnectionControlPoint& point)
                                               { return value < point.m_distance; });
    // With control points at 4 and 7 and length 10, d = 5 gives s = 1, the span 4 to 7 and u =
    // 1/3. d = 4 also gives s = 1, with u = 0, and d = 10 gives s = 2 with u = 1. The search needs
    // ascending distances.
    const i32 s = static_cast<i32>(firstBeyond - m_controlPoints.begin());
    const float spanStart = s == 0 ? 0.0f : m_controlPoints[s - 1].m_distance;
    const float spanEnd = s == count ? length : m_controlPoints[s].m_distance;

    const FlagPathPoints points{*this, before, start, destination, after};
    const Vector p0 = points.At(s - 1);
    const Vector p1 = points.At(s);
    const Vector p2 = points.At(s + 1);
    const Vector p3 = points.At(s + 2);
    const float span = spanEnd - spanStart;
    // Control points that coincide leave a span of about 0, which must not become the divisor
    // below.
    if (!(span >= kFlagPathMinSpan))
    {
        LoadPathLocation(p1, along, along, out);
        return;
    }
    float u = (d - spanStart) / span;
    // NaN would pass through clamp unchanged, so it is tested separately.
    u = std::isnan(u) ? 0.0f : std::clamp(u, 0.0f, 1.0f);

    // The table and the curve must be given the same four points, or the parameter read from one
    // would not fit the other.
    const float* table = GetFlagPathTablePool().GetTable(m_tableId, s - 1, p0, p1, p2, p3);
    const float t = ArcLengthToParameter(table, u);
    const FlagPathCurve curve(p0, p1, p2, p3);
    // The tangent at t = 0 is (p2 - p0) / 2, which vanishes when p0 and p2 coincide; the straight
    // direction then takes over.
    LoadPathLocation(curve.At(t), curve.TangentAt(t), along, out);
}

float FlagEntityConnection::FindNearestDistance(const Vector& point, const Vector& before,
                                                const Vector& start, const Vector& destination,
                                                const Vector& after) const
{
    const i32 count = m_controlPoints.Size();
    if (count == 0)
        return 0.0f;
    const FlagPathPoints points{*this, before, start, destination, after};
    float bestDistanceSquared = 0.0f;
    float result = 0.0f;
    for (i32 segment = 0; segment <= count; ++segment)
    {
        Vector nearest;
        float t = 0.0f;
        float arcLength = 0.0f;
        nearest.FindClosestOnCatmullRom(point, points.At(segment - 1), points.At(segment),
                                        points.At(segment + 1), points.At(segment + 2), t, arcLength);
        const float distanceSquared = (nearest - point).LengthSquared3();
        // Segment 0 sets the first best value, so the initial 0 is never compared against.
        if (segment == 0 || distanceSquared < bestDistanceSquared)
        {
            bestDistanceSquared = distanceSquared;
            // `arcLength` counts from the segment's start: 1.5 into a segment that starts at 4
            // gives 5.5.
            result = points.GetSegmentStartDistance(segment) + arcLength;
        }
    }
    return result;
}
