/*
 * Computes what an eye sees in the x/z plane as a list of boundary segments, and derives the
 * occluding segments and peep gaps that shape it. DravonComputeVisionRegion resets the region to a
 * square and then clips it by one occluder after another, so each clip works on the result of the
 * one before. Clip reads m_boundary, builds its successor in m_scratch and swaps the two. The list
 * has no dependable order, since removing short segments moves the last one forward; only the
 * direction of each segment matters.
 */
#include "game/movement/DravonVisionRegion.h"

#include "core/profiler/Profiler.h"
#include "game/shelter/OccluderRect.h"

#include <algorithm>
#include <cmath>

namespace
{
// The profiler scope of one clip.
constexpr u32 kVisionClipProfilerScope = kCounterTestM;
// How far the occluding segment's ends are moved off the axis they share.
constexpr float kVisionSegmentTilt = 0.01f;

inline float VisionCross(float ax, float az, float bx, float bz)
{
    // Positive when b lies counter-clockwise of a, negative when clockwise, 0 when they are
    // parallel: (1, 0) and (0, 1) give 1.
    return ax * bz - az * bx;
}

// Whether direction (vx, vz) from the eye lies in the wedge from direction
// (sx, sz) counter-clockwise to (ex, ez), within the tolerance.
inline bool VisionInWedge(float sx, float sz, float ex, float ez, float vx, float vz)
{
    // Meant for wedges below half a turn. The directions are not normalised, so the tolerance
    // bounds a product of lengths, not an angle: in the wedge (1, 0) to (0, 1), direction (1,
    // -0.0005) still counts, with a cross product of -0.0005.
    return VisionCross(sx, sz, vx, vz) >= DravonVisionRegion::kWedgeTolerance &&
           VisionCross(vx, vz, ex, ez) >= DravonVisionRegion::kWedgeTolerance;
}

// The parameter t of the point eye + t (ux, uz) on the line through the
// point at (px, pz) from the eye with direction (dx, dz); false when the ray
// runs (nearly) along the line.
inline bool VisionRayOnLine(float ux, float uz, float px, float pz, float dx, float dz, float& t)
{
    const float determinant = VisionCross(ux, uz, dx, dz);
    if (std::fabs(determinant) <= DravonVisionRegion::kLineDeterminantLimit)
        return false;
    // t is counted in lengths of (ux, uz), so it is 1 at that vector's own end, and values found
    // on the same ray can be compared directly.
    t = VisionCross(px, pz, dx, dz) / determinant;
    return true;
}
} // namespace

DravonVisionSegment DravonOccludingSegment(const OccluderRect& rect)
{
    DravonVisionSegment segment;
    // A square rectangle takes the other branch. With x 0 to 10 and z 0 to 2 the segment runs from
    // (0, 1.01) to (10, 0.99).
    if (rect.MaxX - rect.MinX > rect.MaxZ - rect.MinZ)
    {
        const float middle = (rect.MinZ + rect.MaxZ) * 0.5f;
        segment = {rect.MinX, middle + kVisionSegmentTilt, rect.MaxX, middle - kVisionSegmentTilt};
    }
    else
    {
        const float middle = (rect.MinX + rect.MaxX) * 0.5f;
        segment = {middle + kVisionSegmentTilt, rect.MinZ, middle - kVisionSegmentTilt, rect.MaxZ};
    }
    return segment;
}

float DravonAdvancePeepTimer(const DravonPeepSettings& settings, float timer, float frameSeconds)
{
    return std::min(timer + frameSeconds, settings.WidthChangeTime);
}

DravonPeepGap DravonComputePeepGap(const DravonPeepSettings& settings, float timer, float gameSeconds)
{
    // The fraction is not limited here; DravonAdvancePeepTimer is what keeps a timer from passing
    // the change time and the gap from growing beyond its complete width.
    const float opened = settings.WidthChangeTime > 0.0f ? timer / settings.WidthChangeTime : 1.0f;
    const float halfWidth = (settings.CompleteWidth - settings.StartWidth) * opened + settings.StartWidth;
    // Maps the sine from -1..1 to 0..1. With the default settings, timer 1.5 and game time 0, the
    // half-width is 0.03, the sway 0.5 and the centre 0.5 x 0.54 + 0.43 = 0.7: the gap runs from
    // 0.67 to 0.73.
    const float sway = (std::sin(gameSeconds * settings.Speed) + 1.0f) * 0.5f;
    const float centre =
        sway * (settings.RangeEnd - settings.RangeStart - 2.0f * halfWidth) + settings.RangeStart + halfWidth;
    DravonPeepGap gap;
    gap.From = std::max(centre - halfWidth, 0.0f);
    gap.To = std::min(centre + halfWidth, 1.0f);
    return gap;
}

bool DravonRectTouchesSquare(const OccluderRect& rect, float x, float z, float halfSize)
{
    return rect.MinX <= x + halfSize && rect.MaxX >= x - halfSize && rect.MinZ <= z + halfSize &&
           rect.MaxZ >= z - halfSize;
}

DravonVisionRegion& DravonVisionRegion::operator=(const DravonVisionRegion& other)
{
    if (this == &other)
        return *this;
    // The scratch list needs no copy, because Clip clears it before filling it.
    m_eyeX = other.m_eyeX;
    m_eyeZ = other.m_eyeZ;
    m_halfSize = other.m_halfSize;
    // Out of memory leaves the boundary empty.
    m_boundary.Assign(other.m_boundary);
    return *this;
}

void DravonVisionRegion::Reset(float eyeX, float eyeZ, float range)
{
    m_eyeX = eyeX;
    m_eyeZ = eyeZ;
    m_halfSize = kSquareRangeFactor * range;
    const float left = eyeX - m_halfSize;
    const float right = eyeX + m_halfSize;
    const float bottom = eyeZ - m_halfSize;
    const float top = eyeZ + m_halfSize;
    m_boundary.Clear();
    // The sides follow one another counter-clockwise, which is the direction the wedge tests in
    // Clip rely on.
    m_boundary.Add({left, bottom, right, bottom});
    m_boundary.Add({right, bottom, right, top});
    m_boundary.Add({right, top, left, top});
    m_boundary.Add({left, top, left, bottom});
}

void DravonVisionRegion::Emit(float fromX, float fromZ, float toX, float toZ)
{
    // Pieces cut from the occluder and the boundary can come out reversed by rounding. Turning
    // them here keeps the rule for the next Clip.
    if (VisionCross(fromX - m_eyeX, fromZ - m_eyeZ, toX - m_eyeX, toZ - m_eyeZ) < 0.0f)
        m_scratch.Add({toX, toZ, fromX, fromZ});
    else
        m_scratch.Add({fromX, fromZ, toX, toZ});
}

void DravonVisionRegion::RemoveShortSegments()
{
    for (i32 i = 0; i < m_boundary.Size();)
    {
        const DravonVisionSegment& s = m_boundary[i];
        const float dx = s.x1 - s.x0;
        const float dz = s.z1 - s.z0;
        // After a removal i stays, since the segment moved into its place has not been looked at
        // yet.
        if (dx * dx + dz * dz < kShortSegmentSquared)
            m_boundary.RemoveAtSwappingLast(i);
        else
            ++i;
    }
}

void DravonVisionRegion::Clip(const DravonVisionSegment& occluder)
{
    ProfilerScope scope(GetProfiler(), kVisionClipProfilerScope);
    const float ex = m_eyeX;
    const float ez = m_eyeZ;
    // A to B turns counter-clockwise seen from the eye, like the boundary.
    float ax = occluder.x0 - ex;
    float az = occluder.z0 - ez;
    float bx = occluder.x1 - ex;
    float bz = occluder.z1 - ez;
    const float turn = VisionCross(ax, az, bx, bz);
    if (turn == 0.0f)
    {
        // Seen edge on: no shadow.
        RemoveShortSegments();
        return;
    }
    if (turn < 0.0f)
    {
        // Only the local copies are exchanged.
        std::swap(ax, bx);
        std::swap(az, bz);
    }
    const float abx = bx - ax;
    const float abz = bz - az;

    m_scratch.Clear();
    for (const DravonVisionSegment& s : m_boundary)
    {
        const float px = s.x0 - ex;
        const float pz = s.z0 - ez;
        const float qx = s.x1 - ex;
        const float qz = s.z1 - ez;
        // The wedge both span: from the later start ray to the earlier end.
        const bool startsAtA = VisionInWedge(px, pz, qx, qz, ax, az);
        // The common wedge starts at A when A lies within the boundary segment's wedge, else at P
        // when P lies within the occluder's. The end is chosen likewise from B and Q. If either is
        // missing, the two wedges share nothing and the segment stays whole.
        const bool startsAtP = !startsAtA && VisionInWedge(ax, az, bx, bz, px, pz);
        const bool endsAtB = VisionInWedge(px, pz, qx, qz, bx, bz);
        const bool endsAtQ = !endsAtB && VisionInWedge(ax, az, bx, bz, qx, qz);
        if ((!startsAtA && !startsAtP) || (!endsAtB && !endsAtQ))
        {
            m_scratch.Add(s);
            continue;
        }
        const float ux = startsAtA ? ax : px;
        const float uz = startsAtA ? az : pz;
        const float vx = endsAtB ? bx : qx;
        const float vz = endsAtB ? bz : qz;
        // The tolerance lets neighbours that share a single ray through the test above; without
        // this check they would be cut over a wedge of no width.
        if (VisionCross(ux, uz, vx, vz) <= 0.0f)
        {
            // The wedges only touch.
            m_scratch.Add(s);
            continue;
        }
        const float pqx = qx - px;
        const float pqz = qz - pz;
        // Where the two rays meet the boundary segment's line and the
        // occluder's, as parameters along the rays.
        float tpu = 1.0f;
        // A parameter stays 1 where the ray goes through that line's own end point, so no
        // intersection is needed there. The tp values reach the boundary segment, the ta values
        // the occluder.
        float tpv = 1.0f;
        float tau = 1.0f;
        float tav = 1.0f;
        if ((!startsAtP && !VisionRayOnLine(ux, uz, px, pz, pqx, pqz, tpu)) ||
            (!endsAtQ && !VisionRayOnLine(vx, vz, px, pz, pqx, pqz, tpv)) ||
            (!startsAtA && !VisionRayOnLine(ux, uz, ax, az, abx, abz, tau)) ||
            (!endsAtB && !VisionRayOnLine(vx, vz, ax, az, abx, abz, tav)))
        {
            m_scratch.Add(s);
            continue;
        }
        // A greater parameter is farther from the eye, so the boundary lies behind the occluder at
        // that ray. Equal distances cast no shadow.
        const bool shadowAtStart = tpu > tau;
        const bool shadowAtEnd = tpv > tav;
        if (!shadowAtStart && !shadowAtEnd)
        {
            // The occluder stands behind the boundary here, for instance hidden by one clipped
            // earlier, and changes nothing.
            m_scratch.Add(s);
            continue;
        }
        // Adding the eye turns the points back from eye-relative to plane coordinates, as Emit
        // expects.
        const float puX = ex + ux * tpu;
        const float puZ = ez + uz * tpu;
        const float pvX = ex + vx * tpv;
        const float pvZ = ez + vz * tpv;
        const float auX = ex + ux * tau;
        const float auZ = ez + uz * tau;
        const float avX = ex + vx * tav;
        const float avZ = ez + vz * tav;
        // Where the boundary segment passes behind the occluder, when only
        // one end of the common wedge lies in the shadow.
        float crossX = 0.0f;
        float crossZ = 0.0f;
        bool crosses = false;
        if (shadowAtStart != shadowAtEnd)
        {
            const float determinant = VisionCross(pqx, pqz, abx, abz);
            if (std::fabs(determinant) > kLineDeterminantLimit)
            {
                // Fraction along the boundary segment, from its start, at which it meets the
                // occluder's line.
                const float along = VisionCross(ax - px, az - pz, abx, abz) / determinant;
                crossX = s.x0 + pqx * along;
                crossZ = s.z0 + pqz * along;
                crosses = true;
            }
        }
        if (!crosses)
        {
            // Both ends in the shadow (or parallel lines, where the ends
            // cannot differ but by rounding).
            if (!startsAtP)
                Emit(s.x0, s.z0, puX, puZ);
            // The occluder's stretch replaces the hidden part. With the eye at (0, 0), the side
            // (30, -30)-(30, 30) and the occluder (10, -5)-(10, 5), both rays reach the side at 3
            // and the occluder at 1. The result is (30, -30)-(30, -15), (10, -5)-(10, 5) and (30,
            // 15)-(30, 30).
            Emit(auX, auZ, avX, avZ);
            if (!endsAtQ)
                Emit(pvX, pvZ, s.x1, s.z1);
        }
        else if (shadowAtStart)
        {
            if (!startsAtP)
                Emit(s.x0, s.z0, puX, puZ);
            // The occluder is in front up to the crossing. From there the boundary is in front,
            // and its rest is one piece up to its own end, also beyond the common wedge.
            Emit(auX, auZ, crossX, crossZ);
            Emit(crossX, crossZ, s.x1, s.z1);
        }
        else
        {
            // The mirrored case: the boundary is visible up to the crossing, then the occluder to
            // the end of the common wedge, then whatever the boundary spans beyond it.
            Emit(s.x0, s.z0, crossX, crossZ);
            Emit(crossX, crossZ, avX, avZ);
            if (!endsAtQ)
                Emit(pvX, pvZ, s.x1, s.z1);
        }
    }
    std::swap(m_boundary, m_scratch);
    // Works on m_boundary, so it has to follow the swap to reach the new pieces.
    RemoveShortSegments();
}

void DravonComputeVisionRegion(DravonVisionRegion& region, float x, float z, float range,
                               const DynarraySafe<OccluderRect>& boxOccluders,
                               const DynarraySafe<OccluderRect>& dynamicOccluders,
                               const DravonPeepSettings& peep, float gameSeconds)
{
    // Comes first, because the half-size read next and the square that the clips cut are set here.
    region.Reset(x, z, range);
    const float halfSize = region.GetHalfSize();
    for (const OccluderRect& rect : boxOccluders)
    {
        if (DravonRectTouchesSquare(rect, x, z, halfSize))
            region.Clip(DravonOccludingSegment(rect));
    }
    for (const OccluderRect& rect : dynamicOccluders)
    {
        if (rect.Enabled == 0 || !DravonRectTouchesSquare(rect, x, z, halfSize))
            continue;
        const DravonVisionSegment segment = DravonOccludingSegment(rect);
        if (rect.StateKey == 0)
        {
            region.Clip(segment);
            continue;
        }
        // The rectangle's Counter serves as the peep timer.
        const DravonPeepGap gap = DravonComputePeepGap(peep, rect.Counter, gameSeconds);
        const float dx = segment.x1 - segment.x0;
        const float dz = segment.z1 - segment.z0;
        // Both solid parts are clipped as occluders of their own. A gap from 0.67 to 0.73 on a
        // segment 10 long leaves pieces of 6.7 and 2.7; a gap that reaches an end leaves no piece
        // there to clip.
        if (gap.From > 0.0f)
            region.Clip({segment.x0, segment.z0, segment.x0 + gap.From * dx, segment.z0 + gap.From * dz});
        if (gap.To < 1.0f)
            region.Clip({segment.x0 + gap.To * dx, segment.z0 + gap.To * dz, segment.x1, segment.z1});
    }
}
