#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "reflection/RTTIRegistration.h"
#include "scene/entities/Entity.h"

// An interior point of a flag connection's curve, in the flags' parent space.
// "Distance" is the path length from the connection's start flag to the
// point, written when the connection's length is measured.
class FlagEntityConnectionControlPoint
    : public RTTIReflected<FlagEntityConnectionControlPoint, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "FlagEntityConnectionControlPoint";
    static void RegisterRTTI(RTTIClassBuilder<FlagEntityConnectionControlPoint>& builder);

    // (x, y, z, 1).
    Vector GetPoint() const { return Vector(m_position.x, m_position.y, m_position.z, 1.0f); }

    Vector3 m_position;
    float m_distance = 0.0f;
};

// A one-way connection from a flag to "Destination". The path is a chain of
// uniform Catmull-Rom segments through the start flag S, the control points
// in order and the destination D; positions are in the flags' parent space.
// The phantom ends "before" and "after" bend the first and last segments and
// are chosen by the owning flag (FlagEntity::GetPathEnds).
//
// Distances are arc lengths: "Length" and the control points' "Distance" are
// measured by UpdateLength, and EvaluateLocation reparametrises each segment
// by arc length so that equal distance steps move equally far. Segments or
// connections shorter than kFlagPathMinSpan evaluate at their start point
// rather than divide by (near) zero. Main thread only (the arc-length tables
// are one shared scratch pool).
class FlagEntityConnection : public RTTIReflected<FlagEntityConnection, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "FlagEntityConnection";
    static void RegisterRTTI(RTTIClassBuilder<FlagEntityConnection>& builder);

    FlagEntityConnection() = default;
    ~FlagEntityConnection() override = default;
    FlagEntityConnection(const FlagEntityConnection& other);
    FlagEntityConnection& operator=(const FlagEntityConnection& other);
    FlagEntityConnection(FlagEntityConnection&& other) noexcept = default;
    FlagEntityConnection& operator=(FlagEntityConnection&& other) noexcept = default;

    // Back to the defaults: no destination, no control points, "Length" 0,
    // no table.
    void Reset();
    // The copy of this connection as seen from its destination back to its
    // start: control points reversed, each "Distance" d mirrored to
    // ("Length" - d), the same "Length", no table, no destination (the
    // caller sets it).
    void MakeReversedCopy(FlagEntityConnection& out) const;

    // Measures "Length" and the control points' "Distance" along the curve
    // from `start` to `destination` (255 chords per segment; phantom ends at
    // the two flags). Without control points: the straight distance.
    void UpdateLength(const Vector& start, const Vector& destination);
    // The location at path `distance` (looped into 0.."Length" with `loop`,
    // else clamped to it) as a left-handed look-at matrix from the point
    // towards the path's direction, up (0, 1, 0), in the flags' parent space.
    void EvaluateLocation(float distance, bool loop, const Vector& start, const Vector& destination,
                          const Vector& before, const Vector& after, Matrix& out);
    // The path distance whose curve point (of 129 samples per segment) lies
    // nearest to `point`; earlier segments win ties. 0 without control
    // points.
    float FindNearestDistance(const Vector& point, const Vector& before, const Vector& start,
                              const Vector& destination, const Vector& after) const;

    Entity* GetDestination() const { return m_destination.Get(); }
    i32 GetControlPointCount() const { return m_controlPoints.Size(); }
    float GetLength() const { return m_length; }
    i32 GetTableId() const { return m_tableId; }

    SafePointer<Entity> m_destination;
    DynarraySafe<FlagEntityConnectionControlPoint> m_controlPoints;
    float m_length = 0.0f;
    // Id of the curve's last arc-length table in the shared pool; -1: none.
    // Never serialised.
    i32 m_tableId = -1;
};
