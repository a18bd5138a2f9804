// The touch input's picking queries: which dweller or game entity lies
// under a touch, and whether a touch's ray passes over an entity.
#include "game/shelter/DravonScene.h"

#include "app/camera/GameCameraController.h"
#include "app/game/Game.h"
#include "core/math/Matrix.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonTemplateTypes.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/spatial/NearEntitiesGatherer.h"

#include <limits>

namespace
{
// A pick ray runs this many times the camera's distance to the touched
// point, so that it crosses every dweller between them and well beyond.
constexpr float kPickRayLengthFactor = 100.0f;
// Half the depth of a dweller's clickable box when picking.
constexpr float kPickBoxHalfDepth = 0.5f;
// How far beyond the camera the ray over an entity reaches.
constexpr float kPickRayOverEntityLength = 1000.0f;
// The entity grid's group FindTopmostGameEntityAt asks.
constexpr u32 kPickTopmostGroupMask = 4;
// Positions at or below this depth never count as topmost.
constexpr float kPickTopmostLowestY = -1000.0f;

// Where the game camera stands; the origin without a camera (as the
// screen conversions assume then).
Vector PickCameraPosition()
{
    const GameCameraController* controller = GetGame().GetCameraController();
    if (controller == nullptr)
        return Vector(0.0f, 0.0f, 0.0f, 1.0f);
    const Vector& position = controller->GetCameraPosition();
    return Vector(position.x, position.y, position.z, 1.0f);
}
} // namespace

BoundingBox4 DravonScene::GetDwellerClickableBox(const DravonGameEntity& dweller, bool forPicking)
{
    const Entity* mesh = dweller.GetCollidableChild();
    const Vector& centre =
        (mesh != nullptr ? mesh : static_cast<const Entity*>(&dweller))->GetGlobalPosition();
    const Vector& size = GetDravonMainParams().m_dwellerClickableBBoxSize;
    const float halfDepth = forPicking ? kPickBoxHalfDepth : 0.0f;
    const Vector half(size.x * 0.5f, halfDepth, size.y * 0.5f, 0.0f);
    BoundingBox4 box;
    box.min = Vector(centre.x - half.x, centre.y - half.y, centre.z - half.z, 1.0f);
    box.max = Vector(centre.x + half.x, centre.y + half.y, centre.z + half.z, 1.0f);
    return box;
}

DravonGameEntity* DravonScene::FindDwellerUnderRay(const Vector& point) const
{
    const Vector camera = PickCameraPosition();
    Vector end = camera + (point - camera) * kPickRayLengthFactor;
    end.w = 1.0f;
    DravonGameEntity* best = nullptr;
    float bestDistanceSquared = std::numeric_limits<float>::max();
    for (const SafePointer<DravonGameEntity>& slot : m_dwellers)
    {
        DravonGameEntity* dweller = slot.Get();
        if (dweller == nullptr)
            continue;
        Vector hit;
        if (!GetDwellerClickableBox(*dweller, true).CollidesWithSegment3D(camera, end, hit))
            continue;
        // Of dwellers one behind the other, the ray is nearest to the axis
        // of the one it was aimed at.
        const Vector& own = dweller->GetGlobalPosition();
        const float dx = hit.x - own.x;
        const float dz = hit.z - own.z;
        const float distanceSquared = dx * dx + dz * dz;
        if (distanceSquared < bestDistanceSquared)
        {
            bestDistanceSquared = distanceSquared;
            best = dweller;
        }
    }
    return best;
}

DravonGameEntity* DravonScene::FindTopmostGameEntityAt(const Vector& point) const
{
    NearEntitiesGatherer gatherer(GetEntityManager().GetEntityGrid());
    gatherer._InitWithinBox(kPickTopmostGroupMask, point, 0.0f);
    DravonGameEntity* best = nullptr;
    float bestY = kPickTopmostLowestY;
    for (i32 i = 0; i < gatherer.GetEntitiesNumber(); ++i)
    {
        Entity* entity = gatherer.GetEntity(i);
        if (entity == nullptr || !entity->IsKindOf(DRAVON_TEMPLATE_GAMEENTITY))
            continue;
        const float y = entity->GetGlobalPosition().y;
        if (y > bestY)
        {
            bestY = y;
            best = DravonGameEntity::From(entity);
        }
    }
    return best;
}

bool DravonScene::IsRayOverEntity(const Vector& screenPoint, Entity* entity)
{
    if (entity == nullptr)
        return false;
    Vector origin;
    Vector direction;
    GetGame().ScreenPointToWorld(screenPoint, origin, direction);
    Vector start(origin.x, origin.y, origin.z, 1.0f);
    Vector end = start + direction.XYZ0() * kPickRayOverEntityLength;
    const Matrix& toLocal = entity->GetInversedGlobalLocationMatrix();
    start.Transform3D(toLocal);
    end.Transform3D(toLocal);
    return entity->GetLocalBounds().CollidesWithSegment3D(start, end);
}
