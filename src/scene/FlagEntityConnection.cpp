/*
 * Copies, resets, reverses and measures a connection's data. Measuring sums short chords along
 * each curve segment and stores the running total at every control point, so these distances never
 * fall along the path. Lookups by distance rely on that order, and the reversed copy keeps it. The
 * destination, control points and length are registered as properties, while the table id is left
 * out.
 */
#include "scene/FlagEntityConnection.h"

#include "reflection/TemplateTypeTable.h"
#include "scene/FlagPathCurve.h"
#include "scene/FlagPathPoints.h"
#include "scene/entities/Entity.h"

namespace
{
// Chords per segment when measuring lengths.
constexpr i32 kLengthChordCount = 255;
} // namespace

void FlagEntityConnectionControlPoint::RegisterRTTI(
    RTTIClassBuilder<FlagEntityConnectionControlPoint>& builder)
{
    using T = FlagEntityConnectionControlPoint;
    builder.Add("Position", &T::m_position);
    builder.Add("Distance", &T::m_distance);
}

void FlagEntityConnection::RegisterRTTI(RTTIClassBuilder<FlagEntityConnection>& builder)
{
    using T = FlagEntityConnection;
    // Editors offer only flags as destinations.
    builder.AddEntitySafePointer("Destination", &T::m_destination, ENTITY_FLAG);
    builder.Add("Control points", &T::m_controlPoints);
    builder.Add("Length", &T::m_length);
}

FlagEntityConnection::FlagEntityConnection(const FlagEntityConnection& other)
    : RTTIReflected(), m_destination(other.m_destination), m_length(other.m_length),
      m_tableId(other.m_tableId)
{
    m_controlPoints.Assign(other.m_controlPoints);
}

FlagEntityConnection& FlagEntityConnection::operator=(const FlagEntityConnection& other)
{
    if (this != &other)
    {
        m_destination = other.m_destination;
        m_controlPoints.Assign(other.m_controlPoints);
        m_length = other.m_length;
        m_tableId = other.m_tableId;
    }
    return *this;
}

void FlagEntityConnection::Reset()
{
    m_destination.SetNull();
    m_controlPoints.Free();
    m_length = 0.0f;
    m_tableId = -1;
}

void FlagEntityConnection::MakeReversedCopy(FlagEntityConnection& out) const
{
    out.Reset();
    const i32 count = m_controlPoints.Size();
    if (count > 0 && !out.m_controlPoints.SetCapacity(count))
        return;
    for (i32 i = count - 1; i >= 0; --i)
    {
        FlagEntityConnectionControlPoint point;
        point.m_position = m_controlPoints[i].m_position;
        // With "Length" 10, points at 2 and 7 become points at 3 and 8: walking the list backwards
        // keeps the mirrored distances ascending.
        point.m_distance = m_length - m_controlPoints[i].m_distance;
        out.m_controlPoints.Add(point);
    }
    out.m_length = m_length;
}

void FlagEntityConnection::UpdateLength(const Vector& start, const Vector& destination)
{
    const i32 count = m_controlPoints.Size();
    if (count == 0)
    {
        m_length = (destination - start).Length3();
        return;
    }
    // Length measurement bends neither end: the phantoms are the flags.
    const FlagPathPoints points{*this, start, start, destination, destination};
    float total = 0.0f;
    // `count` control points split the path into count + 1 segments, so two points give three.
    // Segment 0 reaches back to index -1, the phantom before the start.
    for (i32 segment = 0; segment <= count; ++segment)
    {
        const FlagPathCurve curve(points.At(segment - 1), points.At(segment), points.At(segment + 1),
                                  points.At(segment + 2));
        Vector previous = points.At(segment);
        // k starts at 1 because `previous` already holds the segment's start; k = 255 gives t = 1
        // exactly, the segment's end.
        for (i32 k = 1; k <= kLengthChordCount; ++k)
        {
            const Vector point = curve.At(static_cast<float>(k) / kLengthChordCount);
            total += (point - previous).Length3();
            previous = point;
        }
        // Segment i ends at control point i. The last segment ends at the destination, whose
        // distance is the whole length stored below.
        if (segment < count)
            m_controlPoints[segment].m_distance = total;
    }
    m_length = total;
}
