#pragma once
#include "core/math/Vector.h"
#include "scene/FlagEntityConnection.h"

// The point sequence of a flag connection's path, indexed as the curve code
// reads it: -1 is the phantom "before", 0 the start flag, 1..n the n control
// points, n + 1 the destination and n + 2 the phantom "after". Segment j
// (0..n) runs from point j to point j + 1 and is shaped by points j - 1 and
// j + 2. Holds references only; lives for one query.
struct FlagPathPoints
{
    const FlagEntityConnection& connection;
    const Vector& before;
    const Vector& start;
    const Vector& destination;
    const Vector& after;

    i32 GetControlPointCount() const { return connection.m_controlPoints.Size(); }

    Vector At(i32 index) const
    {
        const i32 count = GetControlPointCount();
        if (index < 0)
            return before;
        if (index == 0)
            return start;
        if (index <= count)
            return connection.m_controlPoints[index - 1].GetPoint();
        if (index == count + 1)
            return destination;
        return after;
    }

    // The path distance at which segment `segment` starts.
    float GetSegmentStartDistance(i32 segment) const
    {
        return segment == 0 ? 0.0f : connection.m_controlPoints[segment - 1].m_distance;
    }
};
