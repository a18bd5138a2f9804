#pragma once
// The route-walking fixture with routes laid by hand along the graph's
// nodes, as the path search leaves them, and the link start run as the
// walking states run it: for the tests of following a route link by link.
#include "game/movement/DravonMovementState.h"
#include "game/movement/RouteWalkFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>

class RouteLinkFixture : public RouteWalkFixture
{
protected:
    using State = DravonMovementState::Value;

    // The route of `walker` replaced by one point per node, each reached by
    // the graph's link from the node before it (the first from the node
    // the walker stands nearest to, a plain link when there is none), as a
    // go-to leaves it before the first link starts: RouteIndex -1, state
    // RouteStart.
    void RouteAlong(const Walker& walker, std::initializer_list<i32> nodes)
    {
        Dynarray<DravonRoutePoint>& route = Access::route(*walker.movement);
        route.Clear();
        i32 from = NearestNodeOf(walker);
        for (const i32 node : nodes)
        {
            DravonRoutePoint point;
            point.Position = PositionOf(node);
            point.Node = node;
            if (const DravonWalkingLink* link = FindLink(from, node))
            {
                point.LinkType = static_cast<i32>(link->Type);
                point.LinkIndex = link->LinkId;
                point.EvaluatorList = link->EvaluatorSet;
            }
            route.Add(point);
            from = node;
        }
        float remaining = 0.0f;
        for (i32 i = route.Size() - 1; i >= 0; --i)
        {
            route[i].RemainingLength = remaining;
            if (i > 0)
            {
                Vector segment = route[i].Position - route[i - 1].Position;
                segment.w = 0.0f;
                remaining += segment.Length3();
            }
        }
        Access::routeIndex(*walker.movement) = -1;
        Access::previousLinkType(*walker.movement) = -1;
        Access::isFollowingRoute(*walker.movement) = true;
        Access::movementState(*walker.movement) = State::RouteStart;
    }

    // The link from a to b, null when there is none.
    const DravonWalkingLink* FindLink(i32 a, i32 b) const
    {
        const DravonWalkingNode* node = World().GetNode(a);
        for (u16 l = 0; node != nullptr && l < node->LinkCount; ++l)
        {
            if (node->Links[l].Target == b)
                return &node->Links[l];
        }
        return nullptr;
    }

    // The next link started as RouteStart starts it (`advance`), or as a
    // wait retries it.
    static void StartLink(const Walker& walker, bool advance = true)
    {
        Access::StartNextRouteLink(*walker.movement, advance);
    }

    // The character placed at `position`, its body with it.
    static void PlaceAt(const Walker& walker, const Vector& position)
    {
        walker.entity->SetGlobalPosition(position);
    }
    // The character turned to face `yaw` degrees at once.
    static void FaceYaw(const Walker& walker, float yaw)
    {
        Access::yawInterpolator(*walker.movement).SetCurrentValue(yaw);
        Vector rotation = walker.entity->GetGlobalRotation();
        rotation.z = yaw;
        walker.entity->SetGlobalRotation(rotation);
    }

    // The door entity on the graph's door node G5.
    DravonGameEntity* Door() const
    {
        const DravonSpecialNodeRecord* record = World().GetSpecialNodeRecord(*World().GetNode(G[5]));
        return record != nullptr ? record->Door.Get() : nullptr;
    }
};
