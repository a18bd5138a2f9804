/*
 * Reports which entities entered or left the horizontal range of a set of test positions since the
 * last calculation. GatherNear takes candidates from the grid cells around each position and keeps
 * those IsNearAnyPosition confirms; CalculateEntitiesVicinityChange compares them with the stored
 * near set, then stores them in its place and empties the positions. Positions therefore have to
 * be added before each calculation.
 */
#include "scene/spatial/EntitiesVicinityMonitor.h"

#include "core/math/Matrix.h"
#include "scene/entities/Entity.h"
#include "scene/spatial/EntityGrid.h"

namespace
{
// The list every calculation fills, kept between calls for its capacity.
DynarraySafe<SafePointer<Entity>>& SharedScratchList()
{
    static DynarraySafe<SafePointer<Entity>> list;
    return list;
}

Entity* EntityAt(const DynarraySafe<SafePointer<Entity>>& list, i32 index)
{
    // Scripts pass any number: outside the list is "none".
    if (index < 0 || index >= list.Size())
        return nullptr;
    return list[index].Get();
}
} // namespace

void EntitiesVicinityMonitor::Init(u32 groupMask)
{
    m_groupMask = groupMask;
    Reset();
}

void EntitiesVicinityMonitor::Reset()
{
    m_testPositions.SetSize(0);
    m_previousNear.Clear();
    m_previousNearList.SetSize(0);
    m_changedToNear.SetSize(0);
    m_changedToFar.SetSize(0);
}

void EntitiesVicinityMonitor::AddTestPosition(const Vector& position, float radius)
{
    // Scripts add a handful: grow by one rather than doubling.
    if (m_testPositions.Size() == m_testPositions.MaxSize &&
        !m_testPositions.SetCapacity(m_testPositions.Size() + 1))
        return;
    // The radius sizes the grid query; its square spares the distance test a root.
    m_testPositions.Add(TestPosition{position, radius, radius * radius});
}

bool EntitiesVicinityMonitor::IsNearAnyPosition(const Entity& entity) const
{
    const Vector& at = entity.GetGlobalLocationMatrix().rows[3];
    for (const TestPosition& test : m_testPositions)
    {
        // Height is left out. With radius 5, offsets of 3 and 4 give 25 <= 25, which is near.
        const float dx = at.x - test.Position.x;
        const float dz = at.z - test.Position.z;
        if (dx * dx + dz * dz <= test.RadiusSquared)
            return true;
    }
    return false;
}

void EntitiesVicinityMonitor::GatherNear(VisitedEntityMask& currentNear, EntityList& found) const
{
    // Marks rejected entities as well, so each is tested once however many cells or positions
    // reach it. Once is enough because IsNearAnyPosition checks against all positions, not just
    // the one being walked.
    VisitedEntityMask visited;
    for (const TestPosition& test : m_testPositions)
    {
        const Vector extent(test.Radius, test.Radius, test.Radius, 0.0f);
        const GridCellRange rect =
            m_grid->GetCellRange(BoundingBox4{test.Position - extent, test.Position + extent});
        for (i32 x = rect.x0; x < rect.x1; ++x)
        {
            for (i32 z = rect.z0; z < rect.z1; ++z)
            {
                for (const EntityGridEntry& entry : m_grid->GetCell(x, z).QueryEntries)
                {
                    if ((entry.Group & m_groupMask) == 0 || visited.TestAndMark(entry.EntityId))
                        continue;
                    if (!IsNearAnyPosition(*entry.Object))
                        continue;
                    currentNear.TestAndMark(entry.EntityId);
                    found.Add(SafePointer<Entity>(entry.Object));
                }
            }
        }
    }
}

void EntitiesVicinityMonitor::CalculateEntitiesVicinityChange()
{
    VisitedEntityMask currentNear;
    EntityList& found = SharedScratchList();
    found.SetSize(0);
    GatherNear(currentNear, found);

    m_changedToFar.SetSize(0);
    for (const SafePointer<Entity>& previous : m_previousNearList)
    {
        // An entity that died since the last calculation reads null and is not reported as far.
        Entity* entity = previous.Get();
        if (entity != nullptr && !currentNear.IsMarked(entity->GetReusableId()))
            m_changedToFar.Add(previous);
    }
    m_changedToNear.SetSize(0);
    for (const SafePointer<Entity>& current : found)
    {
        Entity* entity = current.Get();
        if (entity != nullptr && !m_previousNear.IsMarked(entity->GetReusableId()))
            m_changedToNear.Add(current);
    }

    // Replaced only after both comparisons, which need the old set: A and B before, B and C now
    // give A as far and C as near.
    m_previousNear = currentNear;
    m_previousNearList.Assign(found);
    // Keep the capacity but no references: the list is process-wide and
    // must not hold entities past their scene.
    found.SetSize(0);
    // If no position is added before the next calculation, every entity of this set still alive is
    // then reported as far.
    m_testPositions.SetSize(0);
}

Entity* EntitiesVicinityMonitor::GetEntityChangedToNear(i32 index) const
{
    return EntityAt(m_changedToNear, index);
}

Entity* EntitiesVicinityMonitor::GetEntityChangedToFar(i32 index) const
{
    return EntityAt(m_changedToFar, index);
}
