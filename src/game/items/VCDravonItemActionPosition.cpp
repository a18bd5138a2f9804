// Where the user of an item action stands: the owner's transform or its
// stop child's nearest the user, the action's range band along x and the
// script's local offset.
#include "game/items/VCDravonItemAction.h"

#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonNewMovementComponentEdgeEvaluator.h"
#include "game/movement/DravonPathSearch.h"
#include "game/shelter/DravonScene.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{
// Below this a range counts as not set: the action has no band.
constexpr float kSmallestRange = 0.1f;
// A stand position must lie on the owner's floor: at most this far from
// the owner's height.
constexpr float kFloorTolerance = 0.5f;
// Four candidate distances on each side of the target.
constexpr i32 kCandidateSteps = 4;

// A reachable stand position and what walking there costs.
struct StandCandidate
{
    Vector position;
    float cost;
};

// Ascending cost by this exact partition, which decides the ties: of equal
// costs the later kept candidate comes first. The middle element is the
// pivot and the last takes its place; elements not above the pivot go to the
// lower part; then the lower part is sorted, then the upper one. At most
// eight candidates: the recursion stays shallow.
void SortByCost(StandCandidate* candidates, i32 low, i32 high)
{
    if (low >= high)
        return;
    const i32 middle = (low + high) / 2;
    const StandCandidate pivot = candidates[middle];
    candidates[middle] = candidates[high];
    i32 lowerEnd = low;
    for (i32 i = low; i < high; ++i)
    {
        if (!(candidates[i].cost > pivot.cost))
        {
            const StandCandidate swapped = candidates[i];
            candidates[i] = candidates[lowerEnd];
            candidates[lowerEnd] = swapped;
            ++lowerEnd;
        }
    }
    candidates[high] = candidates[lowerEnd];
    candidates[lowerEnd] = pivot;
    SortByCost(candidates, low, lowerEnd - 1);
    SortByCost(candidates, lowerEnd + 1, high);
}

bool InBand(float distance, float minRange, float maxRange)
{
    return distance >= minRange && distance <= maxRange;
}

// The stop children of `owner` the user may stand at, in child order.
void CollectStopChildren(const DravonItemEntity& owner, const VCDravonItemAction& action,
                         const char* childName, Dynarray<Entity*>& stops)
{
    if (childName != nullptr)
        owner.GetChildrenByName(childName, stops);
    const bool base = childName != nullptr && std::strcmp(childName, "Base") == 0;
    if (action.HasTag("IgnoreDwellerStop") || !stops.IsEmpty() || base)
        return;
    // The tags are checked in this order; without one the dweller's stop.
    const char* stopName = "~DwellerStop";
    if (action.HasTag("UseOskelStop"))
        stopName = "~OskelStop";
    else if (action.HasTag("UseOskelStop2"))
        stopName = "~OskelStop2";
    else if (action.HasTag("UseOskelStop3"))
        stopName = "~OskelStop3";
    owner.GetChildrenByName(stopName, stops);
}

// The first of the stops nearest to `point` (3D distance).
const Entity* NearestStop(const Dynarray<Entity*>& stops, const Vector& point)
{
    const Entity* nearest = nullptr;
    float nearestDistance = FLT_MAX;
    for (const Entity* stop : stops)
    {
        const float distance = (stop->GetGlobalPosition() - point).LengthSquared3();
        if (nearest == nullptr || distance < nearestDistance)
        {
            nearest = stop;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// The owner's world transform turned to face straight along the building
// (the rotation about z becomes 0 or 180 degrees, whichever is nearer), with
// the stop's local transform under it.
Matrix StopInXZPlane(const Matrix& ownerWorld, const Entity& stop)
{
    Vector translation;
    Vector degrees;
    Vector scale;
    ownerWorld.Decompose(translation, degrees, scale);
    degrees.z = degrees.z >= 90.0f && degrees.z <= 270.0f ? 180.0f : 0.0f;
    Matrix facing;
    facing.LoadComplexTransformation(translation, degrees, scale);
    Matrix result;
    result.Mul(facing, stop.GetLocalLocationMatrix());
    return result;
}
} // namespace

// Without a user (an order given for nobody in particular) the user is taken
// to stand at the owner.
Matrix VCDravonItemAction::GetActionPosition(const DravonGameEntity* user, const char* childName)
{
    const DravonItemEntity* owner = GetOwner();
    Matrix result = owner != nullptr ? owner->GetGlobalLocationMatrix() : Matrix::ONE;
    const Vector ownerPosition = result[3];
    const Vector userPosition = user != nullptr ? user->GetGlobalPosition() : ownerPosition;

    if (owner != nullptr)
    {
        Dynarray<Entity*> stops;
        CollectStopChildren(*owner, *this, childName, stops);
        if (const Entity* stop = NearestStop(stops, userPosition))
        {
            if (HasTag("ForcePositionInXZPlane"))
                result = StopInXZPlane(owner->GetGlobalLocationMatrix(), *stop);
            else
                result = stop->GetGlobalLocationMatrix();
        }
    }

    if (HasTag("IgnoreZ"))
        result[3].z = ownerPosition.z;

    if (m_actionMinRange >= kSmallestRange && m_actionMaxRange >= kSmallestRange)
    {
        const Vector best = FindBestPositionInRange(userPosition, result[3]);
        result[3] = Vector(best.x, best.y, best.z, result[3].w);
    }

    const Vector local = GetLocalPosition(user);
    result[3].x += local.x;
    result[3].y += local.y;
    result[3].z += local.z;
    return result;
}

// A kept candidate is moved onto its walking node's x, so the user stands
// where the graph lets him walk and inside the band around the owner. A
// candidate no path reaches is kept as the most expensive. Without an owner
// the band is measured around the target.
Vector VCDravonItemAction::FindBestPositionInRange(const Vector& userPosition, const Vector& target) const
{
    const DravonScene* scene = GetRunningDravonScene();
    return FindBestPositionInRange(userPosition, target,
                                   scene != nullptr ? scene->GetDravonObject() : nullptr);
}

Vector VCDravonItemAction::FindBestPositionInRange(const Vector& userPosition, const Vector& target,
                                                   const Dravon* world) const
{
    const float minRange = m_actionMinRange;
    const float maxRange = m_actionMaxRange;
    if (InBand(std::fabs(userPosition.x - target.x), minRange, maxRange))
        return userPosition;

    const DravonItemEntity* owner = GetOwner();
    const Vector ownerPosition = owner != nullptr ? owner->GetGlobalPosition() : target;

    StandCandidate kept[2 * kCandidateSteps];
    i32 keptCount = 0;
    const float step = (2.0f * maxRange - minRange) / 3.0f;
    for (i32 i = 0; i < kCandidateSteps; ++i)
    {
        const float offset = minRange + static_cast<float>(i) * step;
        for (const float side : {-1.0f, 1.0f})
        {
            Vector candidate = target;
            candidate.x = target.x + side * offset;
            const DravonWalkingNode* node =
                world != nullptr ? world->GetNode(world->FindClosestWalkingNode(candidate.x, candidate.y,
                                                                                candidate.z, true))
                                 : nullptr;
            if (node == nullptr)
                continue;
            const float nodeX = node->Position[0];
            if (!InBand(std::fabs(ownerPosition.x - nodeX), minRange, maxRange) ||
                !(std::fabs(ownerPosition.z - candidate.z) < kFloorTolerance))
                continue;
            candidate.x = nodeX;
            // The walk over the graph with a default walker's rules, no
            // links closed; a candidate without a path sorts last.
            DravonNewMovementComponentEdgeEvaluator evaluator;
            Dynarray<DravonRoutePoint> route;
            float cost = FLT_MAX;
            if (!DravonPathSearch::FindPath(*world, userPosition, candidate, route, 0, -1.0f, false, false,
                                            &evaluator, -1, &cost, false))
                cost = FLT_MAX;
            kept[keptCount++] = StandCandidate{candidate, cost};
        }
    }
    if (keptCount > 0)
    {
        SortByCost(kept, 0, keptCount - 1);
        return kept[0].position;
    }

    GameConsole::PrintMessage(
        kLogDefault, kChannelGeneral,
        "VCDravonItemAction::FindBestPositionInRange defaulting to legacy algorithm, ignore walking nodes");
    Vector result = target;
    const float toUser = userPosition.x - target.x;
    const float side = toUser < 0.0f ? -1.0f : 1.0f;
    if (std::fabs(toUser) > maxRange)
        result.x = target.x + side * maxRange;
    else if (std::fabs(toUser) < minRange)
        result.x = target.x + side * minRange;
    else
        result.x = userPosition.x;
    return result;
}
