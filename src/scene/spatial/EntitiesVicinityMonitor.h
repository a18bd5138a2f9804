#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"
#include "scene/spatial/VisitedEntityMask.h"

class Entity;
class EntityGrid;

// Remembers which entities of some groups were near a set of test positions
// at its last calculation, and tells at each new calculation which became
// near and which became far. "Near" is horizontal (X and Z): within a test
// position's radius, bound included. Test positions hold for one
// calculation only and must be added again before the next.
//
// Entities are told apart by their reusable id: an entity that takes the id
// of one that was near and is near itself is not news. Everything the
// monitor keeps is weak, so an entity destroyed since reads back as null and
// the monitor may outlive the scene. Main thread only; calculations share
// one scratch list and must not nest.
class EntitiesVicinityMonitor
{
public:
    explicit EntitiesVicinityMonitor(const EntityGrid& grid) : m_grid(&grid) {}
    EntitiesVicinityMonitor(const EntitiesVicinityMonitor&) = delete;
    EntitiesVicinityMonitor& operator=(const EntitiesVicinityMonitor&) = delete;

    // Entities count when their group shares a bit with `groupMask`; then
    // as Reset.
    void Init(u32 groupMask);
    // Forgets the test positions, the near set and both results.
    void Reset();
    void AddTestPosition(const Vector& position, float radius);
    // Finds the entities near any test position now, compares them with the
    // last calculation's and empties the test positions.
    void CalculateEntitiesVicinityChange();

    i32 GetEntitiesChangedToNearNumber() const { return m_changedToNear.Size(); }
    // Null when the entity has died since the calculation or the index is
    // outside the list.
    Entity* GetEntityChangedToNear(i32 index) const;
    i32 GetEntitiesChangedToFarNumber() const { return m_changedToFar.Size(); }
    Entity* GetEntityChangedToFar(i32 index) const;

    u32 GetGroupMask() const { return m_groupMask; }
    i32 GetTestPositionCount() const { return m_testPositions.Size(); }

private:
    struct TestPosition
    {
        Vector Position;
        float Radius;
        float RadiusSquared;
    };
    using EntityList = DynarraySafe<SafePointer<Entity>>;

    // Whether the entity is within any test position's radius.
    bool IsNearAnyPosition(const Entity& entity) const;
    void GatherNear(VisitedEntityMask& currentNear, EntityList& found) const;

    const EntityGrid* m_grid;
    u32 m_groupMask = 0;
    Dynarray<TestPosition> m_testPositions;
    VisitedEntityMask m_previousNear;
    EntityList m_previousNearList;
    EntityList m_changedToNear;
    EntityList m_changedToFar;
};
