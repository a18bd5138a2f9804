/*
 * Walks the grid cells that a box reaching `radius` to each side of the position covers, and keeps
 * the closest flag that passes every test. The box only picks cells; the squared distance decides
 * who is in range. Both EntityManager overloads end in the same function, and the one without a
 * direction passes values that switch the direction test off.
 */
#include "scene/spatial/NearestFlagSearch.h"

#include "scene/EntityManager.h"
#include "scene/FlagEntity.h"
#include "scene/spatial/EntityGrid.h"
#include "scene/spatial/VisitedEntityMask.h"

#include <cfloat>
#include <cmath>

namespace
{
// Squared distance below which a flag stands on the query point.
constexpr float kSamePointDistanceSquared = 0.0001f;

FlagEntity* AsFlag(Entity& entity)
{
    // Both the entity kind and the RTTI class must match before the static_cast is reached.
    if (!entity.IsKindOf(ENTITY_FLAG) || !entity.GetRTTIClass()->IsKindOf(FlagEntity::GetStaticRTTIClass()))
        return nullptr;
    return static_cast<FlagEntity*>(&entity);
}
} // namespace

FlagEntity* FindNearestFlag(const EntityGrid& grid, const Vector& position, float radius,
                            const FlagEntity* ignored, const Vector& direction, float minimumDot)
{
    const Vector extent(radius, radius, radius, 0.0f);
    const GridCellRange rect = grid.GetCellRange(BoundingBox4{position - extent, position + extent});
    VisitedEntityMask visited;
    FlagEntity* winner = nullptr;
    // Starting from the squared radius lets one strict comparison serve as range limit and as best
    // so far: with radius 10, a flag at exactly 10 gives 100 < 100 and loses.
    float bestDistanceSquared = radius * radius;
    for (i32 x = rect.x0; x < rect.x1; ++x)
    {
        for (i32 z = rect.z0; z < rect.z1; ++z)
        {
            for (const EntityGridEntry& entry : grid.GetCell(x, z).QueryEntries)
            {
                if (visited.TestAndMark(entry.EntityId))
                    continue;
                FlagEntity* flag = AsFlag(*entry.Object);
                if (flag == nullptr || flag == ignored)
                    continue;
                const Vector offset = (flag->GetGlobalLocationMatrix().rows[3] - position).XYZ0();
                const float distanceSquared = offset.LengthSquared3();
                // Also keeps the square root in the division below away from zero.
                if (distanceSquared <= kSamePointDistanceSquared)
                    continue;
                const float along = Vector::Dot3(offset, direction) / std::sqrt(distanceSquared);
                if (along < minimumDot)
                    continue;
                if (distanceSquared < bestDistanceSquared)
                {
                    bestDistanceSquared = distanceSquared;
                    winner = flag;
                }
            }
        }
    }
    return winner;
}

FlagEntity* EntityManager::GetNearestFlag(const Vector& position, float radius, const FlagEntity* ignored)
{
    // A zero direction makes every dot product 0, which is not below -FLT_MAX, so no flag fails
    // the direction test.
    return FindNearestFlag(*m_grid, position, radius, ignored, Vector(0.0f, 0.0f, 0.0f, 0.0f), -FLT_MAX);
}

FlagEntity* EntityManager::GetNearestFlag(const Vector& position, float radius, const FlagEntity* ignored,
                                          const Vector& direction, float minimumDot)
{
    return FindNearestFlag(*m_grid, position, radius, ignored, direction, minimumDot);
}
