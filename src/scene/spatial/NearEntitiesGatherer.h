#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/BoundingBox4.h"
#include "core/math/OBBox4.h"
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class Entity;
class EntityGrid;

// The entities of a grid near a point or inside a box, gathered by one of the
// Init forms and read back by index. Every form walks the cells of its query
// box (x, then z, then each cell's query list), tests each entity once
// (group first: an entity of other groups is never marked as seen), and
// appends the ones that pass in walk order. Distances compare squares and
// every bound is inclusive; "position" is the translation row of the
// entity's global matrix.
//
// Results are weak: an entity destroyed after the query reads back as null,
// and the gatherer may outlive the scene. A new Init drops the previous
// result. Main thread only; no query may run while the grid changes.
class NearEntitiesGatherer
{
public:
    explicit NearEntitiesGatherer(const EntityGrid& grid) : m_grid(&grid) {}

    // Entities whose position lies in `box` (x, y, z).
    void Init(u32 groupMask, const BoundingBox4& box);
    // As above, with the box moved by `position`.
    void Init(u32 groupMask, const Vector& position, const BoundingBox4& box);
    // Entities whose position lies in the oriented box.
    void Init(u32 groupMask, const OBBox4& box);
    // Entities within `radius` of `position` on X and Z.
    void Init(u32 groupMask, const Vector& position, float radius);
    // Entities whose oriented box (local bounds under the global matrix) has
    // a point within `radius` of `position`: on X and Z, or in 3D.
    void InitWithEntitiesWhoesOBBIsWithinRange(u32 groupMask, const Vector& position, float radius);
    void InitWithEntitiesWhoesOBBIsWithinRange3D(u32 groupMask, const Vector& position, float radius);
    // As the previous form for every group.
    void InitWithAllEntitiesWhoesOBBIsWithinRange3D(const Vector& position, float radius);
    // Entities whose world box touches or overlaps centre +- the extents.
    void _InitWithinExtents(u32 groupMask, const Vector& centre, float extentX, float extentY, float extentZ);
    // Entities whose world box has a point within `radius` of `centre` on X
    // and Z.
    void _InitWithinBox(u32 groupMask, const Vector& centre, float radius);

    // Releases every result; the capacity stays.
    void Clear();
    i32 GetEntitiesNumber() const { return m_entities.Size(); }
    // The entity of slot `index`; null when it has died since the query or
    // when the index is outside 0..GetEntitiesNumber()-1.
    Entity* GetEntity(i32 index) const;

private:
    template <typename Test>
    void Gather(bool useGroups, u32 groupMask, const BoundingBox4& queryBox, Test test);

    const EntityGrid* m_grid;
    DynarraySafe<SafePointer<Entity>> m_entities;
};
