// Path locations and nearest distances of a flag's connections, in the world,
// and the script queries built on them.
#include "scene/FlagEntity.h"

// Both ends begin as the flags themselves and are replaced where a neighbour gives the curve a
// direction. Take flags A, B and C in a row without control points: from A to B, `after` is C's
// position, and from B to C with `previous` A, `before` is A's position. Both segments then have
// the tangent (C - A) / 2 at B, so the path passes B without a kink.
void FlagEntity::GetPathEnds(const FlagEntityConnection& connection, const FlagEntity* previous,
                             Vector& before, Vector& after) const
{
    before = GetPathPosition();
    if (previous != nullptr)
    {
        // This looks up the connection from `previous` to here, not the way back, so its last
        // control point is the one just before this flag.
        if (const FlagEntityConnection* into = previous->FindConnectionTo(this))
        {
            before = into->m_controlPoints.IsEmpty()
                         ? previous->GetPathPosition()
                         : into->m_controlPoints[into->m_controlPoints.Size() - 1].GetPoint();
        }
    }

    const FlagEntity* destination = GetLiveDestination(connection);
    if (destination == nullptr)
    {
        // Only gives `after` a defined value; EvaluatePathLocation and FindPathDistanceNearestTo
        // return before calling in this case.
        after = before;
        return;
    }
    after = destination->GetPathPosition();
    // Naming this flag as the source keeps the curve from bending towards a connection that leads
    // straight back.
    const FlagEntityConnection* continuation = destination->FindContinuationFrom(this);
    if (continuation == nullptr)
        return;
    // The first point beyond the destination shapes the bend: a control point if there is one,
    // else the next flag. When neither can be had, `after` stays at the destination.
    if (!continuation->m_controlPoints.IsEmpty())
        after = continuation->m_controlPoints[0].GetPoint();
    else if (const Entity* next = continuation->m_destination.Get())
    {
        const Vector& position = next->GetLocalLocationMatrix().rows[3];
        after = Vector(position.x, position.y, position.z, 1.0f);
    }
}

// With connections to A and C, arriving from A continues to C. With connections to C and D,
// arriving from A gives null, since neither leads back and nothing decides between them.
const FlagEntityConnection* FlagEntity::FindContinuationFrom(const Entity* source) const
{
    if (m_connections.Size() == 1)
        return m_connections[0].m_destination.Get() != source ? &m_connections[0] : nullptr;
    if (m_connections.Size() == 2)
    {
        if (m_connections[0].m_destination.Get() == source)
            return &m_connections[1];
        if (m_connections[1].m_destination.Get() == source)
            return &m_connections[0];
    }
    return nullptr;
}

bool FlagEntity::EvaluatePathLocation(FlagEntityConnection& connection, float distance, Matrix& out,
                                      bool loop, const FlagEntity* previous)
{
    const FlagEntity* destination = GetLiveDestination(connection);
    if (destination == nullptr)
    {
        out = GetGlobalLocationMatrix();
        return false;
    }
    Vector before;
    Vector after;
    GetPathEnds(connection, previous, before, after);
    Matrix local;
    connection.EvaluateLocation(distance, loop, GetPathPosition(), destination->GetPathPosition(), before,
                                after, local);
    // The evaluated location is in the parent's space, which is taken as the world when there is
    // no parent. `distance` is measured in that space too, so under a parent that scales by 2 a
    // step of 5 covers 10 world units.
    if (const Entity* parent = GetParent())
        out.Mul(parent->GetGlobalLocationMatrix(), local);
    else
        out = local;
    return true;
}

float FlagEntity::FindPathDistanceNearestTo(const FlagEntityConnection& connection, const Vector& worldPoint,
                                            const FlagEntity* previous)
{
    const FlagEntity* destination = GetLiveDestination(connection);
    if (destination == nullptr)
        return 0.0f;
    Vector point(worldPoint.x, worldPoint.y, worldPoint.z, 1.0f);
    // The curve and its stored lengths live in the parent's space, so the point is brought there.
    // The distance found can be passed to EvaluatePathLocation as it is.
    if (Entity* parent = GetParent())
        point.Transform3D(parent->GetInversedGlobalLocationMatrix());
    Vector before;
    Vector after;
    GetPathEnds(connection, previous, before, after);
    return connection.FindNearestDistance(point, before, GetPathPosition(), destination->GetPathPosition(),
                                          after);
}

FlagEntityConnection* FlagEntity::GetLiveConnection(i32 index)
{
    // The range test has to come first, since the last operand indexes the array. A destination
    // that is not a flag counts as not live, because GetLiveDestination casts to a flag.
    if (index < 0 || index >= m_connections.Size() || GetLiveDestination(m_connections[index]) == nullptr)
        return nullptr;
    return &m_connections[index];
}

Entity* FlagEntity::GetNeighbour(i32 index) const
{
    if (index < 0 || index >= m_connections.Size())
        return nullptr;
    return m_connections[index].m_destination.Get();
}

float FlagEntity::GetNeighbourDistance(const Entity* neighbour) const
{
    // A null neighbour must not reach FindConnectionTo, where it would match a connection with a
    // dead destination.
    if (neighbour == nullptr)
        return 0.0f;
    const FlagEntityConnection* connection = FindConnectionTo(neighbour);
    // This is the stored length from the last measuring; nothing is measured here.
    return connection != nullptr ? connection->m_length : 0.0f;
}

float FlagEntity::GetNeighbourDistance(i32 index) const
{
    if (index < 0 || index >= m_connections.Size())
        return 0.0f;
    return m_connections[index].m_length;
}

bool FlagEntity::HasNeighbour(const Entity* neighbour) const
{
    return neighbour != nullptr && FindConnectionTo(neighbour) != nullptr;
}

void FlagEntity::GetGlobalPositionOnPath(const Entity* neighbour, float distance, Matrix& out, bool loop,
                                         const FlagEntity* previous)
{
    FlagEntityConnection* connection = neighbour != nullptr ? FindConnectionTo(neighbour) : nullptr;
    if (connection == nullptr)
    {
        out = GetGlobalLocationMatrix();
        return;
    }
    // The result can be ignored, because `out` is written whether or not the destination lives.
    EvaluatePathLocation(*connection, distance, out, loop, previous);
}

void FlagEntity::GetGlobalPositionOnPath(i32 index, float distance, Matrix& out, bool loop,
                                         const FlagEntity* previous)
{
    FlagEntityConnection* connection = GetLiveConnection(index);
    if (connection == nullptr)
    {
        out = GetGlobalLocationMatrix();
        return;
    }
    EvaluatePathLocation(*connection, distance, out, loop, previous);
}

float FlagEntity::GetPathPositionNearestToGlobalPoint(const Entity* neighbour, const Vector& point,
                                                      const FlagEntity* previous)
{
    const FlagEntityConnection* connection = neighbour != nullptr ? FindConnectionTo(neighbour) : nullptr;
    // 0 is also the distance of the start flag itself, so it does not tell a missing connection
    // from a nearest point at the start. HasNeighbour can tell them apart.
    return connection != nullptr ? FindPathDistanceNearestTo(*connection, point, previous) : 0.0f;
}

float FlagEntity::GetPathPositionNearestToGlobalPoint(i32 index, const Vector& point,
                                                      const FlagEntity* previous)
{
    const FlagEntityConnection* connection = GetLiveConnection(index);
    return connection != nullptr ? FindPathDistanceNearestTo(*connection, point, previous) : 0.0f;
}
