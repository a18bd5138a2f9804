#include "game/characters/DravonSensorComponent.h"

#include "app/game/Game.h"
#include "core/math/BoundingBox4.h"
#include "game/characters/DravonSensorConfig.h"
#include "game/characters/DravonSensorView.h"
#include "game/characters/DravonSightTarget.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/spatial/NearEntitiesGatherer.h"
#include "ui/UIElement.h"

#include <cmath>
#include <memory>

// Sight: who is in view this update, then the passes over "SightTargets".

namespace
{
constexpr float kSensorDegreesToRadians = 3.14159265358979f / 180.0f;
// A non-character's test point lies this much before its centre, on the
// line from the eye, so that its own shape does not hide it.
constexpr float kSensorCentreInset = 0.05f;
// The own box reaches this far in depth both ways: it overlaps every box it
// overlaps in x/z.
constexpr float kSensorOwnBoxDepth = 1000.0f;
// |v.x| below sin(15 degrees): a ray within 15 degrees of vertical.
constexpr float kSensorSteepRay = 0.25881907f;
constexpr u32 kSensorAllPoints = 0xFFFFFFFFu;

DynarraySafe<DravonSighting>& SensorSightings()
{
    static DynarraySafe<DravonSighting> s_sightings;
    return s_sightings;
}

// The candidate gatherer, reused by every sight update (its list keeps its
// capacity); made again when the manager's grid is another one.
NearEntitiesGatherer& SensorGatherer(const EntityGrid& grid)
{
    static std::unique_ptr<NearEntitiesGatherer> s_gatherer;
    static const EntityGrid* s_grid = nullptr;
    if (s_gatherer == nullptr || s_grid != &grid)
    {
        s_gatherer = std::make_unique<NearEntitiesGatherer>(grid);
        s_grid = &grid;
    }
    return *s_gatherer;
}

// What one candidate looks like from the eye.
struct SensorTarget
{
    Vector centre;
    Vector top;
    Vector bottom;
};

// The point `fraction` of the way from the top down: the points of a target
// differ only in height.
inline Vector SensorTestPoint(const SensorTarget& target, float fraction)
{
    return Vector(target.top.x, target.top.y, target.top.z + (target.bottom.z - target.top.z) * fraction,
                  1.0f);
}

// Angle tests on x/z vectors from the apex without square roots: the
// vectors' lengths are carried to the other side of each comparison.
struct SensorAngles
{
    // |unit(d) . look| >= cos(SightAngle / 2): inside the cone.
    float cosHalf = 0.0f;
    // The spread test's cos(SightAngle x FractureOfSightAngleToSee).
    float cosSpread = 0.0f;

    static float LengthSquaredXZ(const Vector& d) { return d.x * d.x + d.z * d.z; }

    bool Inside(const Vector& d, const Vector& look) const
    {
        if (cosHalf <= 0.0f)
            return true;
        const float along = d.x * look.x + d.z * look.z;
        return along * along >= cosHalf * cosHalf * LengthSquaredXZ(d);
    }
    // The ray along d is within 15 degrees of vertical.
    static bool Steep(const Vector& d)
    {
        return d.x * d.x < kSensorSteepRay * kSensorSteepRay * LengthSquaredXZ(d);
    }
    // |unit(a) . unit(b)| < cosSpread: the rays to the first and the last
    // visible points are far enough apart.
    bool Spread(const Vector& a, const Vector& b) const
    {
        if (cosSpread <= 0.0f)
            return false;
        const float dot = a.x * b.x + a.z * b.z;
        return dot * dot < cosSpread * cosSpread * LengthSquaredXZ(a) * LengthSquaredXZ(b);
    }
};

bool SensorSpreadPasses(const DravonSensorView& view, const SensorAngles& angles, const Vector& first,
                        const Vector& last)
{
    return angles.Spread(first - view.apex, last - view.apex);
}

// Counts the visible points of one candidate.
struct SensorPointCount
{
    u32 mask = 0;
    i32 count = 0;
    Vector first;
    Vector last;

    void Add(i32 index, const Vector& point)
    {
        mask |= 1u << index;
        if (count == 0)
            first = point;
        last = point;
        ++count;
    }
};

// Where the vertical segment top-bottom meets the cone edge from the apex
// along `edge` (within the edge's drawn length of 100), in x/z.
bool SensorEdgeCrossing(const DravonSensorView& view, const Vector& edge, const SensorTarget& target,
                        Vector& out)
{
    if (edge.x == 0.0f)
        return false;
    const float t = (target.top.x - view.apex.x) / edge.x;
    if (t < 0.0f || t > 100.0f)
        return false;
    const float z = view.apex.z + t * edge.z;
    if (z > target.top.z || z < target.bottom.z)
        return false;
    out = Vector(target.top.x, target.top.y, z, 1.0f);
    return true;
}

// E hides behind cover from the eye.
bool SensorIsHidden(DravonGameEntity& seen, const Vector& eye)
{
    if (GetDravonMainParams().m_disableHideAfterSideCovers)
        return seen.IsInBothSidedCover();
    return seen.IsCoveredFrom(eye);
}

i32 SensorFindTarget(const DravonSightTargets& list, const DravonGameEntity* entity)
{
    for (i32 i = 0; i < list.targets.Size(); ++i)
    {
        if (list.targets[i].entity.Get() == entity)
            return i;
    }
    return -1;
}

void SensorReleaseIndicator(DravonGameEntity& owner, SafePointer<UIElement>& indicator)
{
    UIElement* element = indicator.Get();
    indicator = nullptr;
    if (element == nullptr)
        return;
    owner.DetachUIElement(element);
    element->Release();
}

UIElement* SensorMakeIndicator(const char* name, DravonGameEntity& followed)
{
    DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
    MeshEntity* body = followed.GetCollidableChild();
    if (screen == nullptr || body == nullptr)
        return nullptr;
    return screen->CreateIndicator(name, body);
}
} // namespace

const DynarraySafe<DravonSighting>& DravonSensorComponent::GetSharedSightings()
{
    return SensorSightings();
}

void DravonSensorComponent::UpdateSight()
{
    DravonGameEntity* owner = GetEntity();
    MeshEntity* ownBody = owner != nullptr ? owner->GetCollidableChild() : nullptr;
    if (ownBody == nullptr)
        return;
    const DravonSensorConfig& config = Settings();
    const DravonSensorView view = MakeSensorView(*owner, config);
    const bool ownerIsDweller = owner->IsInGroups(DRAVON_GROUP_DWELLER);

    BoundingBox4 ownBox = ownBody->ComputeWorldBounds();
    ownBox.min.y -= kSensorOwnBoxDepth;
    ownBox.max.y += kSensorOwnBoxDepth;

    float fractions[kSensorMaxVisionPoints];
    const i32 pointCount = SensorVisionFractions(GetDravonMainParams().m_visionPointsCount, fractions);
    const bool snapping = GetDravonMainParams().m_visionPointsSnaping;
    SensorAngles angles;
    angles.cosHalf = std::cos(config.m_sightAngle * 0.5f * kSensorDegreesToRadians);
    angles.cosSpread =
        std::cos(config.m_sightAngle * config.m_fractureOfSightAngleToSee * kSensorDegreesToRadians);
    DravonFieldOfVision& vision = GetDravonFieldOfVision();

    DynarraySafe<DravonSighting>& sightings = SensorSightings();
    sightings.Clear();
    EntityManager& manager = GetEntityManager();
    if (manager.IsInitialised())
    {
        NearEntitiesGatherer& gatherer = SensorGatherer(manager.GetEntityGrid());
        gatherer.Init(DRAVON_GROUP_VISIBLETOSENSORS, view.eye, view.range);
        for (i32 c = 0; c < gatherer.GetEntitiesNumber(); ++c)
        {
            DravonGameEntity* seen = DravonGameEntity::From(gatherer.GetEntity(c));
            MeshEntity* body = seen != nullptr && seen != owner ? seen->GetCollidableChild() : nullptr;
            if (body == nullptr)
                continue;
            const BoundingBox4 box = body->ComputeWorldBounds();
            SensorTarget target;
            box.GetCenter(target.centre);
            target.centre.w = 1.0f;
            if (!seen->IsInGroups(DRAVON_GROUP_DWELLER | DRAVON_GROUP_ENEMY))
            {
                const Vector along = target.centre - view.eye;
                const float distance = along.Length3();
                if (distance > kSensorCentreInset)
                    target.centre = target.centre - along * (kSensorCentreInset / distance);
                target.centre.w = 1.0f;
            }
            target.top = Vector(target.centre.x, target.centre.y, box.max.z, 1.0f);
            target.bottom = Vector(target.centre.x, target.centre.y, box.min.z, 1.0f);

            // Touching: seen whatever stands between.
            if (ownBox.Overlaps3D(box))
            {
                sightings.Add({SafePointer<DravonGameEntity>(seen), kSensorAllPoints});
                if (ownerIsDweller)
                    seen->OnSeenByDweller();
                continue;
            }

            SensorPointCount points;
            if (view.allAround)
            {
                if (!ownerIsDweller)
                {
                    if (vision.IsSightLineClear(view.eye, target.centre))
                        sightings.Add({SafePointer<DravonGameEntity>(seen), kSensorAllPoints});
                    continue;
                }
                for (i32 i = 0; i < pointCount; ++i)
                {
                    const Vector point = SensorTestPoint(target, fractions[i]);
                    bool seeThrough = false;
                    if (!vision.IsSightLineClear(view.eye, point, &seeThrough))
                        continue;
                    seen->OnSeenByDweller();
                    if (!seeThrough)
                        points.Add(i, point);
                }
                if (points.count >= 2 && SensorSpreadPasses(view, angles, points.first, points.last))
                    sightings.Add({SafePointer<DravonGameEntity>(seen), points.mask});
                continue;
            }

            if ((target.centre.x - view.eye.x) * view.eyeLookX <= 0.0f)
                continue;

            if (config.m_sightAngle < 0.0f)
            {
                for (i32 i = 0; i < pointCount; ++i)
                {
                    const Vector point = SensorTestPoint(target, fractions[i]);
                    if (vision.IsSightLineClear(view.eye, point))
                        points.Add(i, point);
                }
                if (points.count >= 2 && SensorSpreadPasses(view, angles, points.first, points.last))
                    sightings.Add({SafePointer<DravonGameEntity>(seen), points.mask});
                continue;
            }

            bool steep = false;
            for (i32 i = 0; i < pointCount; ++i)
            {
                Vector point = SensorTestPoint(target, fractions[i]);
                Vector ray = point - view.apex;
                if (!angles.Inside(ray, view.look))
                {
                    if (!snapping)
                        continue;
                    // The y of look x ray tells the side of the cone.
                    const float side = view.look.z * ray.x - view.look.x * ray.z;
                    if (!SensorEdgeCrossing(view, side > 0.0f ? view.edge1 : view.edge2, target, point))
                        break;
                    ray = point - view.apex;
                }
                if (!vision.IsSightLineClear(view.eye, point))
                    continue;
                points.Add(i, point);
                if (SensorAngles::Steep(ray))
                    steep = true;
            }
            const bool seenNow = points.count >= 2
                                     ? steep || SensorSpreadPasses(view, angles, points.first, points.last)
                                     : steep;
            if (seenNow)
                sightings.Add({SafePointer<DravonGameEntity>(seen), points.mask});
        }
        gatherer.Clear();
    }

    DravonSightTargets* list = GetSightTargetsVariable(owner->GetAIBlackboard());
    if (list == nullptr)
        return;
    // Events may run any code, even empty the blackboard: the list is
    // looked up again after each, and entries by index.
    auto raise = [&](i32 eventId, DravonGameEntity* seen)
    {
        owner->SendGameEvent(eventId, seen, false);
        list = GetSightTargetsVariable(owner->GetAIBlackboard());
        return list != nullptr;
    };
    const float step = GetGame().GetGameplayTimer().GetElapsedGameTime();
    const float rememberTime = config.m_sightRememberTime;

    // First pass: the listed targets age, become truly seen, are lost or
    // forgotten.
    for (i32 i = 0; i < list->targets.Size();)
    {
        DravonGameEntity* seen = list->targets[i].entity.Get();
        if (seen == nullptr)
        {
            SensorReleaseIndicator(*owner, list->targets[i].indicator);
            list->targets.RemoveAt(i);
            continue;
        }
        ++list->targets[i].updates;
        // Two weak pointers to one live entity share its link block.
        const SafePointerLink* link = list->targets[i].entity.GetLinkBlock();
        bool sighted = false;
        for (i32 s = 0; s < sightings.Size() && !sighted; ++s)
            sighted = sightings[s].entity.GetLinkBlock() == link;

        if (list->targets[i].state == DravonSightTarget::kInSight && !list->targets[i].trulySeen &&
            !SensorIsHidden(*seen, view.eye))
        {
            if (!raise(DRAVON_EVENT_TARGETTRULYINSIGHTRANGE, seen))
                return;
            seen->AddObserver(owner);
            if (i < list->targets.Size())
                list->targets[i].trulySeen = true;
        }
        if (i >= list->targets.Size())
            break;

        if (!sighted && list->targets[i].state == DravonSightTarget::kInSight)
        {
            if (!raise(DRAVON_EVENT_TARGETOUTOFSIGHTRANGE, seen))
                return;
            if (!raise(DRAVON_EVENT_TARGETTRULYOUTOFSIGHTRANGE, seen))
                return;
            if (i >= list->targets.Size())
                break;
            DravonSightTarget& lost = list->targets[i];
            SensorReleaseIndicator(*owner, lost.indicator);
            lost.state = DravonSightTarget::kLost;
            lost.lostTime = 0.0f;
            if (m_itemTracking)
                seen->OnLostBySensor(owner);
        }
        else if (!sighted && list->targets[i].state == DravonSightTarget::kLost)
        {
            DravonSightTarget& lost = list->targets[i];
            lost.lostTime += step;
            if (lost.lostTime > rememberTime)
            {
                if (lost.trulySeen)
                {
                    lost.trulySeen = false;
                    seen->RemoveObserver(owner);
                }
                SensorReleaseIndicator(*owner, lost.indicator);
                list->targets.RemoveAt(i);
                continue;
            }
        }
        ++i;
    }

    // Second pass: what came back into sight and what is new. (Sensors
    // must not update from within these events: they share the list. Read
    // by index, the list stays safe to walk all the same.)
    for (i32 s = 0; s < sightings.Size(); ++s)
    {
        DravonGameEntity* seen = sightings[s].entity.Get();
        const u32 visiblePoints = sightings[s].visiblePoints;
        if (seen == nullptr)
            continue;
        const i32 index = SensorFindTarget(*list, seen);
        if (index >= 0)
        {
            if (list->targets[index].state != DravonSightTarget::kLost)
                continue;
            DravonSightTarget& back = list->targets[index];
            back.state = DravonSightTarget::kInSight;
            back.updates = 0;
            back.lostTime = 0.0f;
            back.handled = false;
            back.indicator = SensorMakeIndicator(DravonUIScreenInGame::kSightIndicatorName, *seen);
            if (!raise(DRAVON_EVENT_TARGETINSIGHTRANGE, seen))
                return;
            if (m_itemTracking)
                seen->OnSeenBySensor(owner);
            const i32 again = SensorFindTarget(*list, seen);
            if (again < 0)
                continue;
            DravonSightTarget& entry = list->targets[again];
            if (entry.trulySeen)
            {
                entry.trulySeen = false;
                seen->RemoveObserver(owner);
            }
            entry.visiblePoints = visiblePoints;
            if (!SensorIsHidden(*seen, view.eye))
            {
                if (!raise(DRAVON_EVENT_TARGETTRULYINSIGHTRANGE, seen))
                    return;
                const i32 last = SensorFindTarget(*list, seen);
                if (last >= 0)
                {
                    list->targets[last].trulySeen = true;
                    seen->AddObserver(owner);
                }
            }
            continue;
        }

        const bool hidden = SensorIsHidden(*seen, view.eye);
        if (!hidden)
        {
            if (!raise(DRAVON_EVENT_TARGETTRULYINSIGHTRANGE, seen))
                return;
            seen->AddObserver(owner);
        }
        DravonSightTarget entry;
        entry.entity = seen;
        entry.indicator = SensorMakeIndicator(DravonUIScreenInGame::kSightIndicatorName, *seen);
        entry.trulySeen = !hidden;
        entry.visiblePoints = visiblePoints;
        list->targets.Add(entry);
        if (!raise(DRAVON_EVENT_TARGETINSIGHTRANGE, seen))
            return;
        if (m_itemTracking)
            seen->OnSeenBySensor(owner);
    }

    // The remembered enemies follow the targets listed in either state.
    if (DravonRememberedEntities* remembered = GetRememberedEnemiesVariable(owner->GetAIBlackboard()))
    {
        for (i32 i = remembered->entries.Size() - 1; i >= 0; --i)
        {
            DravonGameEntity* entity = remembered->entries[i].entity.Get();
            if (entity == nullptr)
                remembered->entries.RemoveAt(i);
            else if (SensorFindTarget(*list, entity) >= 0)
                remembered->entries[i].position = entity->GetGlobalPosition();
        }
    }
}
