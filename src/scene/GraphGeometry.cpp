/*
 * Appends lines, curves and arrows to separate arrays, packing path distances into the w of line
 * and curve points. Each append grows its array first and fills the new item only if that worked,
 * so a failure leaves the earlier items in place.
 */
#include "scene/GraphGeometry.h"

namespace
{
Vector WithW(const Vector& point, float w)
{
    return Vector(point.x, point.y, point.z, w);
}

// Grow (unlike Add) sizes the capacity to exactly the new count.
template <class T> T* AppendExactly(Dynarray<T>& items)
{
    // A negative index means the array could not grow. The returned pointer must be used before
    // the next append, which may move the items.
    const i32 index = items.Grow(1, false);
    return index < 0 ? nullptr : &items[index];
}
} // namespace

bool GraphGeometry::AddLine(const Vector& start, const Vector& end, float startDistance, float endDistance)
{
    GraphGeometryLine* line = AppendExactly(m_lines);
    if (line == nullptr)
        return false;
    line->Start = WithW(start, startDistance);
    line->End = WithW(end, endDistance);
    return true;
}

bool GraphGeometry::AddCurve(const Vector& p0, const Vector& p1, const Vector& p2, const Vector& p3, float t0,
                             float t1)
{
    GraphGeometryCurve* curve = AppendExactly(m_curves);
    if (curve == nullptr)
        return false;
    curve->Points[0] = WithW(p0, t0);
    // For t0 = 2 and t1 = 6 the four w values are 2, 3, 5 and 6.
    curve->Points[1] = WithW(p1, 0.75f * t0 + 0.25f * t1);
    curve->Points[2] = WithW(p2, 0.25f * t0 + 0.75f * t1);
    curve->Points[3] = WithW(p3, t1);
    return true;
}

bool GraphGeometry::AddArrow(const Vector& position, const Vector& direction)
{
    GraphGeometryArrow* arrow = AppendExactly(m_arrows);
    if (arrow == nullptr)
        return false;
    arrow->Position = position;
    arrow->Direction = direction;
    return true;
}
