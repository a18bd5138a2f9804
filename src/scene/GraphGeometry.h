#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"

// One straight piece of a graph drawing: xyz of each end, and in w the path
// distance there (which the renderer maps to texture coordinates).
struct GraphGeometryLine
{
    Vector Start;
    Vector End;
};

// One Catmull-Rom segment between Points[1] and Points[2]. The w values carry
// the path distance at the segment's start t0 and end t1 spread over the four
// points: t0, 0.75 t0 + 0.25 t1, 0.25 t0 + 0.75 t1, t1.
struct GraphGeometryCurve
{
    Vector Points[4];
};

// A direction arrow: where it sits and which way it points (unit length).
struct GraphGeometryArrow
{
    Vector Position;
    Vector Direction;
};

// What a graph entity draws, built on the main thread and handed whole to
// its rendering context, which owns it from then on. Every append grows its
// array to exactly the new count: graphs are small and rebuilt rarely, so
// no slack is kept.
class GraphGeometry
{
public:
    // False when the array cannot grow (nothing is added then).
    bool AddLine(const Vector& start, const Vector& end, float startDistance, float endDistance);
    bool AddCurve(const Vector& p0, const Vector& p1, const Vector& p2, const Vector& p3, float t0, float t1);
    bool AddArrow(const Vector& position, const Vector& direction);

    const Dynarray<GraphGeometryLine>& GetLines() const { return m_lines; }
    const Dynarray<GraphGeometryCurve>& GetCurves() const { return m_curves; }
    const Dynarray<GraphGeometryArrow>& GetArrows() const { return m_arrows; }

private:
    Dynarray<GraphGeometryLine> m_lines;
    Dynarray<GraphGeometryCurve> m_curves;
    Dynarray<GraphGeometryArrow> m_arrows;
};
