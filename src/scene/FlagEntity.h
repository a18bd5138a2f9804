#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Matrix.h"
#include "core/weak/SafePointer.h"
#include "scene/FlagEntityConnection.h"
#include "scene/entities/Entity.h"

// A waypoint (kind ENTITY_FLAG). Flags are joined by one-way connections into
// a path network, usually as children of a graph entity that builds, measures
// and draws it. All positions are in the space of the flag's parent: a flag's
// position is the translation of its local matrix. Path queries answer in the
// world (the parent's global matrix applied last).
//
// A flag holds at most one connection per destination. Connections whose
// destination has died stay until the next pruning (before every save and
// whenever lengths are measured), which moves the last connection into the
// freed slot, so the order is not stable. Queries treat a connection to a
// dead flag as no connection.
//
// The graph bookkeeping (incoming count, graph distance, predecessor) is
// written by the owning graph entity when it rebuilds and is meaningful only
// after that. Main thread only.
class FlagEntity : public RTTIReflected<FlagEntity, Entity>
{
public:
    static constexpr const char* kRTTIClassName = "FlagEntity";
    static void RegisterRTTI(RTTIClassBuilder<FlagEntity>& builder);

    FlagEntity() = default;
    ~FlagEntity() override;
    FlagEntity(const FlagEntity&) = delete;
    FlagEntity& operator=(const FlagEntity&) = delete;

    // Dead connections are pruned first, so saved scenes never name dead
    // flags.
    void SolidSerializeProperties(SolidWriter& writer) override;
    void XMLSerialize(TiXmlElement& element, u32 mode) override;
    // The base behaviour, then the local bounds become the template's static
    // box (a flag template's box follows its "Size").
    void OnTemplateModified(const char* propertyName) override;

    // Adds a connection to `other` unless one exists (false then, and for a
    // null or self `other`). When `other` already leads back here the new
    // connection is its reversed copy, so both directions share one curve.
    bool ConnectTo(FlagEntity* other);
    // The first connection whose destination is `entity`; null when none.
    FlagEntityConnection* FindConnectionTo(const Entity* entity);
    const FlagEntityConnection* FindConnectionTo(const Entity* entity) const;
    // Removes every connection whose destination has died (last moved into
    // its slot).
    void RemoveDeadConnections();
    // Re-measures every connection to a live flag and prunes the dead ones.
    void UpdateConnectionLengths();
    // The connection that continues a walk arriving here from `source`: the
    // only one when it does not lead back to `source`, or the other of
    // exactly two when one of them (the first tested first) leads back. Null
    // in every other case, where the way on is ambiguous.
    const FlagEntityConnection* FindContinuationFrom(const Entity* source) const;

    // The flag's position in its parent's space (w = 1).
    Vector GetPathPosition() const;
    // The phantom ends of evaluation and nearest-point search for
    // `connection` when the walker came from `previous` (may be null): the
    // bend into this flag and the continuation out of the destination, or
    // the flags themselves when there is none. The destination must be alive.
    void GetPathEnds(const FlagEntityConnection& connection, const FlagEntity* previous, Vector& before,
                     Vector& after) const;
    // The world location at `distance` along `connection`; false (and `out`
    // the flag's global matrix) when its destination has died.
    bool EvaluatePathLocation(FlagEntityConnection& connection, float distance, Matrix& out, bool loop,
                              const FlagEntity* previous);
    // The distance along `connection` nearest to `worldPoint`; 0 when its
    // destination has died.
    float FindPathDistanceNearestTo(const FlagEntityConnection& connection, const Vector& worldPoint,
                                    const FlagEntity* previous);

    // Script queries. An index outside 0..count-1, a neighbour not
    // connected, or a connection whose destination has died answers as no
    // connection: null, 0, false, or the flag's own global matrix.
    i32 GetNeighbourCount() const { return m_connections.Size(); }
    Entity* GetNeighbour(i32 index) const;
    float GetNeighbourDistance(const Entity* neighbour) const;
    float GetNeighbourDistance(i32 index) const;
    bool HasNeighbour(const Entity* neighbour) const;
    void GetGlobalPositionOnPath(const Entity* neighbour, float distance, Matrix& out, bool loop,
                                 const FlagEntity* previous);
    void GetGlobalPositionOnPath(i32 index, float distance, Matrix& out, bool loop,
                                 const FlagEntity* previous);
    float GetPathPositionNearestToGlobalPoint(const Entity* neighbour, const Vector& point,
                                              const FlagEntity* previous);
    float GetPathPositionNearestToGlobalPoint(i32 index, const Vector& point, const FlagEntity* previous);

    DynarraySafe<FlagEntityConnection>& GetConnections() { return m_connections; }
    const DynarraySafe<FlagEntityConnection>& GetConnections() const { return m_connections; }

    // Graph bookkeeping, written by the graph entity.
    i32 GetIncomingCount() const { return m_incomingCount; }
    void SetIncomingCount(i32 count) { m_incomingCount = count; }
    float GetGraphDistance() const { return m_graphDistance; }
    void SetGraphDistance(float distance) { m_graphDistance = distance; }
    FlagEntity* GetPredecessor() const { return m_predecessor.Get(); }
    void SetPredecessor(FlagEntity* predecessor) { m_predecessor = predecessor; }

private:
    // The live flag `connection` leads to; null when it has died or is not a
    // flag.
    static FlagEntity* GetLiveDestination(const FlagEntityConnection& connection);
    // Connection `index` when it is in range and its destination lives.
    FlagEntityConnection* GetLiveConnection(i32 index);
    // Removes connection `index` by moving the last one into its slot.
    void RemoveConnectionAt(i32 index);

    DynarraySafe<FlagEntityConnection> m_connections;
    i32 m_incomingCount = 0;
    float m_graphDistance = 0.0f;
    SafePointer<FlagEntity> m_predecessor;
};
