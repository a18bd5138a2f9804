#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

struct OccluderRect;

// One straight piece of a visibility region's boundary, or an occluding
// segment, in the side view's x/z plane: from (x0, z0) to (x1, z1). 16
// bytes, no padding: render commands carry arrays of them as they stand.
struct DravonVisionSegment
{
    float x0 = 0.0f;
    float z0 = 0.0f;
    float x1 = 0.0f;
    float z1 = 0.0f;
};
static_assert(sizeof(DravonVisionSegment) == 16);

// The main configuration's "Peep" group: how the gap of a peeping occluder
// opens (from the start width to the complete width over the change time,
// half-widths in fractions of the occluder) and sways along it (between
// the range's start and end, at the speed in radians of game time a
// second).
struct DravonPeepSettings
{
    float Speed = 1.0f;
    float StartWidth = 0.01f;
    float CompleteWidth = 0.05f;
    float WidthChangeTime = 3.0f;
    float RangeStart = 0.4f;
    float RangeEnd = 1.0f;
};

// The open stretch [From, To] (fractions from the occluding segment's start
// to its end) of a peeping occluder.
struct DravonPeepGap
{
    float From = 0.0f;
    float To = 1.0f;
};

// What blocks sight in a rectangle: its middle line along the longer side
// (along x when the x extent is greater, else along z), tilted by 0.01 so
// that it is never parallel to an axis: on the axis its two ends share, the
// start moves 0.01 up and the end 0.01 down.
DravonVisionSegment DravonOccludingSegment(const OccluderRect& rect);

// A peeping occluder's timer after `frameSeconds` more: it counts up to the
// width change time and stays there.
float DravonAdvancePeepTimer(const DravonPeepSettings& settings, float timer, float frameSeconds);
// The gap of a peeping occluder whose timer reads `timer`, at
// `gameSeconds` of game time: half-width w grows linearly from the start
// width to the complete width over the change time (a change time of 0 or
// less gives the complete width at once); the centre sways as
// (sin(gameSeconds x speed) + 1) / 2 over the range shrunk by w at either
// end; the gap runs from centre - w to centre + w, clamped to 0..1.
DravonPeepGap DravonComputePeepGap(const DravonPeepSettings& settings, float timer, float gameSeconds);

// The part of the x/z plane an eye sees within its range, among occluding
// segments: the union of the triangles (eye, start, end) of the boundary
// segments. Every boundary segment is kept with the eye on its left (from
// the eye, start to end turns counter-clockwise).
//
// Reset makes the square of half-size 3 x range around the eye. Each Clip
// takes away the segment's shadow: the points X for which the segment from
// the eye to X crosses it. Within the wedge that a boundary segment spans
// from the eye, the part of it in the shadow is replaced by the stretch of
// the occluding segment inside that wedge (the sides of the shadow are no
// segments: they are edges between neighbouring triangles). Wedge tests
// allow cross products down to -0.001; a ray meets a line only when the
// determinant exceeds 0.001 in magnitude. After each clip the segments
// shorter than sqrt(0.001) go (the last one moves into their place).
//
// Any thread; one region is not shared between threads.
class DravonVisionRegion
{
public:
    static constexpr float kSquareRangeFactor = 3.0f;
    static constexpr float kWedgeTolerance = -0.001f;
    static constexpr float kLineDeterminantLimit = 0.001f;
    static constexpr float kShortSegmentSquared = 0.001f;

    DravonVisionRegion() = default;
    DravonVisionRegion(const DravonVisionRegion&) = delete;
    // The eye, the square and the boundary become the source's (the
    // boundary emptied, its capacity raised to exactly the source's count
    // when smaller, the segments copied); the working list is this
    // region's own. Assigning a region to itself changes nothing.
    DravonVisionRegion& operator=(const DravonVisionRegion& other);

    void Reset(float eyeX, float eyeZ, float range);
    // One occluding segment; the profiler times it as its scope 83.
    void Clip(const DravonVisionSegment& occluder);

    float GetEyeX() const { return m_eyeX; }
    float GetEyeZ() const { return m_eyeZ; }
    // The square's half-size.
    float GetHalfSize() const { return m_halfSize; }
    const DynarraySafe<DravonVisionSegment>& GetBoundary() const { return m_boundary; }

private:
    // Appends `from`-`to` to the scratch list, with the eye on its left.
    void Emit(float fromX, float fromZ, float toX, float toZ);
    void RemoveShortSegments();

    float m_eyeX = 0.0f;
    float m_eyeZ = 0.0f;
    float m_halfSize = 0.0f;
    DynarraySafe<DravonVisionSegment> m_boundary;
    DynarraySafe<DravonVisionSegment> m_scratch;
};

// Whether the rectangle touches the square of half-size `halfSize` around
// (x, z), bounds included.
bool DravonRectTouchesSquare(const OccluderRect& rect, float x, float z, float halfSize);

// The whole region of the eye (x, z) with `range` among the scene's
// rectangles: the square, then every box occluder touching it, then every
// enabled dynamic occluder touching it. A dynamic occluder whose state key
// is set (it is peeped through) clips only outside its gap: by the part of
// its segment before the gap when the gap starts after 0, and by the part
// after it when the gap ends before 1. Its timer is read, not advanced.
void DravonComputeVisionRegion(DravonVisionRegion& region, float x, float z, float range,
                               const DynarraySafe<OccluderRect>& boxOccluders,
                               const DynarraySafe<OccluderRect>& dynamicOccluders,
                               const DravonPeepSettings& peep, float gameSeconds);
