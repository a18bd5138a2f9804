#include "game/movement/DravonNewMovementComponent.h"

#include "game/characters/DravonSensorQueries.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/Dravon.h"
#include "game/shelter/DravonScene.h"

#include <cmath>
#include <vector>

// Moving the end of a route off a node another character has taken as its
// destination: up to four steps to either side along x, the nearer free
// node winning.

namespace
{
constexpr i32 kOccupiedSearchSteps = 4;
// Beyond 2.1 (x/z) of the context entity, the new end may lie no farther
// from the old one than the context entity does.
constexpr float kOccupiedContextSquaredRadius = 4.4099994f;
constexpr float kOccupiedRadiusMargin = 0.01f;
// The in-range probe looks from 2 above the point one step farther out.
constexpr float kOccupiedProbeHeight = 2.0f;
// A new end this close (squared, x/z) to the character is not walked to.
constexpr float kOccupiedArrivedSquaredDistance = 0.1f;

float OccupiedSquaredDistance2D(const Vector& a, const Vector& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// One side's search: the nodes walked over in order, and the first free
// one (-1 when none).
struct OccupiedSideSearch
{
    std::vector<i32> nodes;
    i32 result = -1;
};
} // namespace

void DravonNewMovementComponent::AvoidOccupiedDestination(Entity* context)
{
    if (m_route.IsEmpty())
        return;
    const DravonScene* scene = GetRunningDravonScene();
    const Dravon* world = scene != nullptr ? scene->GetDravonObject() : nullptr;
    if (world == nullptr)
        return;
    const Vector end = m_route.Last().Position;
    DravonGameEntity* subject = DravonGameEntity::From(context);
    DravonComponentHost* host = GetHost();

    bool limited = false;
    float limit = 0.0f;
    if (context != nullptr)
    {
        const float toContext = OccupiedSquaredDistance2D(end, context->GetGlobalPosition());
        if (toContext > kOccupiedContextSquaredRadius)
        {
            limited = true;
            limit = toContext + kOccupiedRadiusMargin;
        }
    }

    auto searchSide = [&](float sign)
    {
        OccupiedSideSearch side;
        for (i32 i = 0; i < kOccupiedSearchSteps; ++i)
        {
            const Vector candidate(end.x + sign * static_cast<float>(i), end.y, end.z, 1.0f);
            if (limited && OccupiedSquaredDistance2D(candidate, end) > limit)
                continue;
            if (context != nullptr)
            {
                DravonCanBeInRangeQuery query;
                query.Subject = subject;
                query.FromPoint =
                    Vector(candidate.x + sign, candidate.y, candidate.z + kOccupiedProbeHeight, 1.0f);
                query.Range = -1.0f;
                query.Answer = false;
                if (host != nullptr)
                    host->SendGameEvent(DRAVON_EVENT_CANBEINRANGE, &query, false);
                if (!query.Answer)
                    continue;
            }
            i32 reached = -1;
            if (!CountWalkableSteps(1, Vector(sign, 0.0f, 0.0f, 0.0f), nullptr, nullptr, &candidate,
                                    &reached) ||
                world->GetNode(reached) == nullptr)
                break;
            side.nodes.push_back(reached);
            if (!IsDestinationOccupied(reached))
            {
                side.result = reached;
                break;
            }
        }
        return side;
    };
    const OccupiedSideSearch left = searchSide(-1.0f);
    const OccupiedSideSearch right = searchSide(1.0f);

    const OccupiedSideSearch* chosen = nullptr;
    if (left.result >= 0 && right.result >= 0)
    {
        const float toLeft = std::fabs(world->GetNode(left.result)->Position[0] - end.x);
        const float toRight = std::fabs(world->GetNode(right.result)->Position[0] - end.x);
        chosen = toLeft <= toRight ? &left : &right;
    }
    else if (left.result >= 0)
        chosen = &left;
    else if (right.result >= 0)
        chosen = &right;
    if (chosen == nullptr)
        return;

    // The route runs on to the chosen node: where it already passes a node
    // of the way there it is cut back to it, otherwise the way is appended.
    // Each point keeps the link data the route had for its node.
    Dynarray<DravonRoutePoint> held;
    const i32 from = m_routeIndex < 0 ? 0 : m_routeIndex;
    for (const i32 node : chosen->nodes)
    {
        for (i32 k = from; k < m_route.Size(); ++k)
        {
            if (m_route[k].Node != node)
                continue;
            held.Append(&m_route[k], m_route.Size() - k);
            CutRoute(k);
            break;
        }
        DravonRoutePoint point;
        for (i32 h = 0; h < held.Size(); ++h)
        {
            if (held[h].Node == node)
            {
                point = held[h];
                break;
            }
        }
        const float* position = world->GetNode(node)->Position;
        point.Position = Vector(position[0], position[1], position[2], 1.0f);
        point.Node = node;
        m_route.Add(point);
    }

    if (m_route.Size() > 1 && OccupiedSquaredDistance2D(GetOwnPosition(), m_route.Last().Position) <
                                  kOccupiedArrivedSquaredDistance)
    {
        RemoveRoutePoints(m_route.Size() - 1, m_route.Size() - 1);
        if (m_routeIndex >= 0)
            m_routeIndex = 0;
    }
}
