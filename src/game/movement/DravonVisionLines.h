#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "platform/Types.h"

struct OccluderRect;

// Where two segments of the x/z plane meet: none, one point, or, when they
// lie on one line (the determinant below 1e-5 in magnitude) and overlap,
// the two ends of the overlap. Points are (x, z) pairs.
struct DravonSegmentHits
{
    i32 Count = 0;
    float X[2] = {};
    float Z[2] = {};
};
DravonSegmentHits DravonIntersectSegments(float ax0, float az0, float ax1, float az1, float bx0, float bz0,
                                          float bx1, float bz1);

// The line tests of the field of vision over explicit rectangle lists, on
// x/z only (`from` and `to` are points; y and w do not count). Only the
// rectangles that touch the line's bounding rectangle are tested, each by
// its occluding segment (DravonOccludingSegment). Each test is timed as the
// profiler's scope 29.
//
// Sight: the box occluders first. Without `hit` the first crossing answers
// false; with it every crossing is weighed and `hit` receives the one
// nearest to `from` (both points of an overlap count). Then the enabled
// dynamic occluders the same way, except that one peeped through (state key
// set) does not block when `peep` is given: it sets *peep to true instead;
// without `peep` it blocks like any other. `peep` is otherwise left as it
// is. A blocked line is reported with its nearest crossing among both
// lists, whichever list blocked.
bool DravonTestSightLine(const DynarraySafe<OccluderRect>& boxOccluders,
                         const DynarraySafe<OccluderRect>& dynamicOccluders, const Vector& from,
                         const Vector& to, bool* peep, Vector* hit);
// Falling: the same against `fallOccluders`, enabled or not.
bool DravonTestFallLine(const DynarraySafe<OccluderRect>& fallOccluders, const Vector& from, const Vector& to,
                        Vector* hit);
