/*
 * Collects the entities near a point or inside a box as weak pointers. Each initialiser picks an
 * axis-aligned query box, which only selects grid cells, and an exact test that decides on each
 * entity. Gather clears the previous result, walks the cells, filters by group, skips entities
 * already met and stores those that pass. The tests differ in what they measure: the entity's
 * position, its oriented box or its world axis-aligned box, with or without height.
 */
#include "scene/spatial/NearEntitiesGatherer.h"

#include "core/math/Matrix.h"
#include "scene/entities/Entity.h"
#include "scene/spatial/EntityGrid.h"
#include "scene/spatial/VisitedEntityMask.h"

namespace
{
const Vector& PositionOf(const Entity& entity)
{
    // Row 3 of the global matrix holds the translation, which is the entity's world position.
    return entity.GetGlobalLocationMatrix().rows[3];
}

float HorizontalDistanceSquared(const Vector& a, const Vector& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

float DistanceSquared3D(const Vector& a, const Vector& b)
{
    return (a - b).LengthSquared3();
}

BoundingBox4 BoxAround(const Vector& centre, float extentX, float extentY, float extentZ)
{
    const Vector extent(extentX, extentY, extentZ, 0.0f);
    return BoundingBox4{centre - extent, centre + extent};
}

// The closest point of the entity's oriented box (its local bounds under its
// global matrix) to `point`.
Vector ClosestPointOfOrientedBox(const Entity& entity, const Vector& point)
{
    OBBox4 box;
    box.Transform3D(entity.GetLocalBounds(), entity.GetGlobalLocationMatrix());
    Vector closest;
    box.GetClosestPoint(point, closest);
    return closest;
}

// The point of the entity's world axis-aligned box nearest to `point`.
Vector NearestPointOfWorldBox(const Entity& entity, const Vector& point)
{
    // For a rotated entity this box is larger than the oriented one: a 10 x 10 square turned by 45
    // degrees spans about 14.1 on both axes. Tests using it can therefore accept entities that the
    // oriented box tests refuse.
    BoundingBox4 world = BoundingBox4::INVALID;
    world.Expand3D(entity.GetLocalBounds(), entity.GetGlobalLocationMatrix());
    Vector nearest;
    world.GetNearestPoint(point, Matrix::ONE, nearest);
    return nearest;
}
// The walk's loads are far apart in memory: each cell's entries live in their
// own block, and the entities they name elsewhere again. Before testing a
// column, the walk asks for what the test of each entity of it that the
// groups admit reads (its position, and its first line, where the weak link
// of a result lives), and for the next column's entry blocks. The loads then
// overlap instead of waiting for each in turn. The groups come from the
// entries.
void PrefetchEntryBlocks(const EntityGrid& grid, const GridCellRange& rect, i32 x)
{
    // Gather asks for column x + 1 even on its last pass, where that column lies outside the
    // rectangle.
    if (x >= rect.x1)
        return;
    for (i32 z = rect.z0; z < rect.z1; ++z)
        __builtin_prefetch(grid.GetCell(x, z).QueryEntries.Data);
}

void PrefetchEntities(const EntityGrid& grid, const GridCellRange& rect, i32 x, bool useGroups, u32 groupMask)
{
    if (x >= rect.x1)
        return;
    for (i32 z = rect.z0; z < rect.z1; ++z)
    {
        for (const EntityGridEntry& entry : grid.GetCell(x, z).QueryEntries)
        {
            // This must match the group test in Gather; otherwise entities are loaded that it
            // skips, or those it tests are not requested ahead.
            if (!useGroups || (entry.Group & groupMask) != 0)
            {
                __builtin_prefetch(&PositionOf(*entry.Object));
                __builtin_prefetch(entry.Object);
            }
        }
    }
}
} // namespace

// The test runs only during this call, so the callers' lambdas may capture their locals by
// reference. With `useGroups` set, a mask of 0 admits no entity.
template <typename Test>
void NearEntitiesGatherer::Gather(bool useGroups, u32 groupMask, const BoundingBox4& queryBox, Test test)
{
    Clear();
    VisitedEntityMask visited;
    const GridCellRange rect = m_grid->GetCellRange(queryBox);
    for (i32 x = rect.x0; x < rect.x1; ++x)
    {
        // This reads the entries of column x, whose blocks the previous pass requested through
        // PrefetchEntryBlocks. Only the first column has had no such request.
        PrefetchEntities(*m_grid, rect, x, useGroups, groupMask);
        PrefetchEntryBlocks(*m_grid, rect, x + 1);
        for (i32 z = rect.z0; z < rect.z1; ++z)
        {
            for (const EntityGridEntry& entry : m_grid->GetCell(x, z).QueryEntries)
            {
                // The group comes from the entry, so an entity outside the mask is refused without
                // being read.
                if (useGroups && (entry.Group & groupMask) == 0)
                    continue;
                // An entity spanning 2 x 2 cells is met four times but tested once. It is marked
                // before the test, so a refusal also holds for its other cells.
                if (visited.TestAndMark(entry.EntityId))
                    continue;
                if (!test(*entry.Object))
                    continue;
                // A result that cannot be stored is left out; the array keeps
                // what it gathered so far.
                m_entities.Add(SafePointer<Entity>(entry.Object));
            }
        }
    }
}

void NearEntitiesGatherer::Init(u32 groupMask, const BoundingBox4& box)
{
    // Only the position counts: an entity whose bounds reach into the box while its position lies
    // outside is left out.
    Gather(true, groupMask, box, [&box](const Entity& entity) { return box.Inside3D(PositionOf(entity)); });
}

void NearEntitiesGatherer::Init(u32 groupMask, const Vector& position, const BoundingBox4& box)
{
    Matrix translation;
    translation.LoadTranslation(position);
    BoundingBox4 moved = BoundingBox4::INVALID;
    // The caller's box is relative to `position`: x from -5 to 5 at position 100 becomes 95 to
    // 105.
    moved.Expand3D(box, translation);
    Gather(true, groupMask, moved,
           [&moved](const Entity& entity) { return moved.Inside3D(PositionOf(entity)); });
}

void NearEntitiesGatherer::Init(u32 groupMask, const OBBox4& box)
{
    BoundingBox4 enclosing;
    // The enclosing box only selects cells; its corners can lie outside the oriented box, so the
    // lambda tests against the box itself.
    BoundingBox4::FromOrientedBox(enclosing, box);
    Gather(true, groupMask, enclosing,
           [&box](const Entity& entity)
           {
               const Vector offset = PositionOf(entity) - box.center;
               for (const Vector* extent : {&box.xExtent, &box.yExtent, &box.zExtent})
               {
                   // Each extent vector runs from the centre to a face, so comparing with its
                   // squared length needs no square root. For an extent of (3, 0, 0), an offset of
                   // 2 along x gives 6 <= 9, inside, and an offset of 4 gives 12 > 9, outside.
                   const float along = Vector::Dot3(offset, *extent);
                   if ((along < 0.0f ? -along : along) > Vector::Dot3(*extent, *extent))
                       return false;
               }
               return true;
           });
}

void NearEntitiesGatherer::Init(u32 groupMask, const Vector& position, float radius)
{
    const float radiusSquared = radius * radius;
    // This is an upright cylinder without height limits: with radius 5, an offset of (3, 100, 4)
    // gives 9 + 16 = 25 and passes. The Y extent of the query box has no effect, because cells are
    // chosen on X and Z alone.
    Gather(true, groupMask, BoxAround(position, radius, radius, radius),
           [&](const Entity& entity)
           { return HorizontalDistanceSquared(PositionOf(entity), position) <= radiusSquared; });
}

void NearEntitiesGatherer::InitWithEntitiesWhoesOBBIsWithinRange(u32 groupMask, const Vector& position,
                                                                 float radius)
{
    const float radiusSquared = radius * radius;
    Gather(true, groupMask, BoxAround(position, radius, radius, radius),
           [&](const Entity& entity)
           {
               // The closest point is chosen in 3D, and only then is its distance measured on X
               // and Z.
               return HorizontalDistanceSquared(ClosestPointOfOrientedBox(entity, position), position) <=
                      radiusSquared;
           });
}

void NearEntitiesGatherer::InitWithEntitiesWhoesOBBIsWithinRange3D(u32 groupMask, const Vector& position,
                                                                   float radius)
{
    const float radiusSquared = radius * radius;
    Gather(true, groupMask, BoxAround(position, radius, radius, radius),
           [&](const Entity& entity) {
               // Height counts here: with radius 5, a closest point 4 away on X and 4 on Y gives
               // 32 > 25 and is refused, while the horizontal test would accept it with 16.
               return DistanceSquared3D(ClosestPointOfOrientedBox(entity, position), position) <=
                      radiusSquared;
           });
}

void NearEntitiesGatherer::InitWithAllEntitiesWhoesOBBIsWithinRange3D(const Vector& position, float radius)
{
    const float radiusSquared = radius * radius;
    // With `useGroups` false the mask of 0 is not consulted, so entities of every group, or of
    // none, reach the test.
    Gather(false, 0, BoxAround(position, radius, radius, radius),
           [&](const Entity& entity) {
               return DistanceSquared3D(ClosestPointOfOrientedBox(entity, position), position) <=
                      radiusSquared;
           });
}

void NearEntitiesGatherer::_InitWithinExtents(u32 groupMask, const Vector& centre, float extentX,
                                              float extentY, float extentZ)
{
    const BoundingBox4 queryBox = BoxAround(centre, extentX, extentY, extentZ);
    // Both boxes are axis-aligned, so they overlap when the entity's point nearest to the centre
    // lies in the query box. With the centre at 0 and an extent of 5, a box from 4 to 9 gives 4
    // and passes, while one from 6 to 9 gives 6 and fails.
    Gather(true, groupMask, queryBox,
           [&](const Entity& entity) { return queryBox.Inside3D(NearestPointOfWorldBox(entity, centre)); });
}

void NearEntitiesGatherer::_InitWithinBox(u32 groupMask, const Vector& centre, float radius)
{
    const float radiusSquared = radius * radius;
    Gather(true, groupMask, BoxAround(centre, radius, radius, radius),
           [&](const Entity& entity) {
               // The test is a circle on X and Z, not a square: with radius 5, a nearest point at
               // offsets 4 and 4 gives 32 > 25 and is refused.
               return HorizontalDistanceSquared(NearestPointOfWorldBox(entity, centre), centre) <=
                      radiusSquared;
           });
}

void NearEntitiesGatherer::Clear()
{
    m_entities.SetSize(0);
}

Entity* NearEntitiesGatherer::GetEntity(i32 index) const
{
    // Scripts (mods' included) pass any number: outside the result is "none".
    if (index < 0 || index >= m_entities.Size())
        return nullptr;
    // The stored pointer is weak, so a valid index also gives null once its entity is gone.
    // Callers must check the pointer even when looping within the size.
    return m_entities[index].Get();
}
