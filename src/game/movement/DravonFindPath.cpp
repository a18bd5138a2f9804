// A walker's route between two world points: the links nearest both ends,
// the search between their nodes, and the trims and extension that make the
// route start where the walker stands and end on the goal point. Also the
// cost-only query.
#include "core/log/GameConsole.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonPathLinkTypes.h"
#include "game/movement/DravonPathSearch.h"
#include "game/movement/DravonRouteLengths.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// Squared distance within which a walker stands on its first node.
constexpr float kFindPathOnNodeDistanceSquared = 0.1f;
// Depth difference beyond which a walker leaving a door steps onto the
// door's link first.
constexpr float kFindPathDoorDepthTolerance = 0.1f;

// The steps FindPath works on: one buffer of the module, cleared by every
// call.
Dynarray<DravonSearchStep> g_findPathSteps;
// The extension walk's marks, one per node.
Dynarray<u8> g_findPathVisited;

// What a route point takes from the link that reaches it.
struct FindPathLinkValues
{
    i32 Type = 0;
    i32 Id = -1;
    i32 EvaluatorSet = -1;
    u8 Mandatory = 0;
};

FindPathLinkValues FindPathValuesOf(const DravonWalkingLink& link)
{
    return FindPathLinkValues{static_cast<i32>(link.Type), link.LinkId, link.EvaluatorSet, link.Mandatory};
}

// The first link from `from` to `to` in slot order; null when there is none.
const DravonWalkingLink* FindPathLinkBetween(const Dravon& world, i32 from, i32 to)
{
    const DravonWalkingNode* node = world.GetNode(from);
    if (node == nullptr)
        return nullptr;
    for (u16 l = 0; l < node->LinkCount && l < DravonWalkingNode::kMaxLinks; ++l)
    {
        if (node->Links[l].Target == to)
            return &node->Links[l];
    }
    return nullptr;
}

FindPathLinkValues FindPathValuesBetween(const Dravon& world, i32 from, i32 to)
{
    const DravonWalkingLink* link = FindPathLinkBetween(world, from, to);
    return link != nullptr ? FindPathValuesOf(*link) : FindPathLinkValues();
}

Vector FindPathNodePosition(const Dravon& world, i32 index)
{
    const DravonWalkingNode* node = world.GetNode(index);
    return node != nullptr ? Vector(node->Position[0], node->Position[1], node->Position[2], 1.0f)
                           : Vector(0.0f, 0.0f, 0.0f, 1.0f);
}

void FindPathGiveLink(DravonRoutePoint& point, const FindPathLinkValues& values)
{
    point.LinkType = values.Type;
    point.LinkIndex = values.Id;
    point.EvaluatorList = values.EvaluatorSet;
    point.LinkFlag = values.Mandatory;
}

// The point of segment a-b nearest p in 3D, clamped to the segment.
Vector FindPathNearestOnSegment(const Vector& p, const Vector& a, const Vector& b)
{
    const Vector along = b - a;
    const float length = along.LengthSquared3();
    float t = length > 0.0f ? Vector::Dot3(p - a, along) / length : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return Vector(a.x + along.x * t, a.y + along.y * t, a.z + along.z * t, 1.0f);
}

bool FindPathHasNode(const Dynarray<DravonSearchStep>& steps, i32 node)
{
    for (const DravonSearchStep& step : steps)
    {
        if (step.Node == node)
            return true;
    }
    return false;
}

bool FindPathNodeDisabled(const Dravon& world, i32 index)
{
    const DravonWalkingNode* node = world.GetNode(index);
    return node != nullptr && node->DisableCount != 0;
}

// Both failure lines when asked to log; false in any case.
bool FindPathFail(bool log, const char* reason, const Vector& from, const Vector& to, u32 ignoreMask,
                  float maskCostMultiplier, bool withStubs, bool onlySimpleLinks, i32 destinationNode)
{
    if (!log)
        return false;
    GameConsole::PrintMessage(
        kLogDefault, kChannelGeneral,
        "[FindPath] Cant Find path from [%0.2f, %0.2f, %0.2f] to [%0.2f, %0.2f, %0.2f], ignoreMask %d, "
        "maskCostMultiplier %0.2f, withStubs %s, onlySimpleLinks %s, destinationNode %d",
        static_cast<double>(from.x), static_cast<double>(from.y), static_cast<double>(from.z),
        static_cast<double>(to.x), static_cast<double>(to.y), static_cast<double>(to.z),
        static_cast<i32>(ignoreMask), static_cast<double>(maskCostMultiplier), withStubs ? "true" : "false",
        onlySimpleLinks ? "true" : "false", destinationNode);
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "%s", reason);
    return false;
}

// Goes on from the last step's node while its links cannot end a path:
// each node it reaches becomes a point, the next link the one most along
// `direction` in the x/z plane (never back against it), links a path may
// start on first, of equal ones the later. Points made here have no node.
void FindPathExtend(const Dravon& world, const Dynarray<DravonSearchStep>& steps, i32 fallback,
                    const Vector& direction, FindPathLinkValues current, Dynarray<DravonRoutePoint>& route)
{
    const i32 count = world.GetNodeCount();
    if (!g_findPathVisited.SetSize(count))
        return;
    std::fill(g_findPathVisited.begin(), g_findPathVisited.end(), u8(0));
    for (const DravonSearchStep& step : steps)
    {
        if (step.Node >= 0 && step.Node < count)
            g_findPathVisited[step.Node] = 1;
    }
    i32 at = steps.IsEmpty() ? fallback : steps[steps.Size() - 1].Node;
    // Each round marks a new node or stops, so the walk is bounded.
    while (at >= 0 && at < count)
    {
        if (g_findPathVisited[at] == 0)
        {
            g_findPathVisited[at] = 1;
            DravonRoutePoint point;
            point.Position = FindPathNodePosition(world, at);
            FindPathGiveLink(point, current);
            if (route.Add(point) < 0)
                return;
        }
        const DravonWalkingNode& node = *world.GetNode(at);
        const u16 links =
            node.LinkCount < DravonWalkingNode::kMaxLinks ? node.LinkCount : DravonWalkingNode::kMaxLinks;
        bool ends = false;
        for (u16 l = 0; l < links && !ends; ++l)
            ends = DravonPathLinkTypes::CanEndPath(node.Links[l].Type);
        if (ends)
            return;
        const DravonWalkingLink* best = nullptr;
        bool bestStarts = false;
        float bestDot = 0.0f;
        for (u16 l = 0; l < links; ++l)
        {
            const DravonWalkingLink& link = node.Links[l];
            if (link.Target < 0 || link.Target >= count || g_findPathVisited[link.Target] != 0)
                continue;
            const DravonWalkingNode& target = *world.GetNode(link.Target);
            const float dx = target.Position[0] - node.Position[0];
            const float dz = target.Position[2] - node.Position[2];
            const float length = std::sqrt(dx * dx + dz * dz);
            const float dot = length > 0.0f ? (dx * direction.x + dz * direction.z) / length : 0.0f;
            if (!(dot >= 0.0f))
                continue;
            const bool starts = DravonPathLinkTypes::CanStartPath(link.Type);
            if (best == nullptr || (starts && !bestStarts) || (starts == bestStarts && dot >= bestDot))
            {
                best = &link;
                bestStarts = starts;
                bestDot = dot;
            }
        }
        if (best == nullptr)
            return;
        current = FindPathValuesOf(*best);
        at = best->Target;
    }
}
} // namespace

bool DravonPathSearch::FindPath(const Dravon& world, const Vector& from, const Vector& to,
                                Dynarray<DravonRoutePoint>& route, u32 ignoreMask, float maskCostMultiplier,
                                bool withStubs, bool onlySimpleLinks, DravonEdgeEvaluator* evaluator,
                                i32 destinationNode, float* cost, bool log)
{
    Dynarray<DravonSearchStep>& steps = g_findPathSteps;
    steps.SetSize(0);
    Vector direction = (to - from).XYZ0();
    if (direction.LengthSquared3() > 0.0f)
        direction.Normalize3();

    const DravonPointNodes start = FindNodesForPoint(world, from, true, false);
    if (start.Source < 0 && start.Target < 0)
        return FindPathFail(log, "[FindPath] startIndex1<0 && startIndex2<0", from, to, ignoreMask,
                            maskCostMultiplier, withStubs, onlySimpleLinks, destinationNode);
    const DravonPointNodes goal = FindNodesForPoint(world, to, onlySimpleLinks, true);
    if (goal.Source < 0)
        return FindPathFail(log, "[FindPath] index2 < 0", from, to, ignoreMask, maskCostMultiplier, withStubs,
                            onlySimpleLinks, destinationNode);
    const i32 s1 = start.Source;
    const i32 s2 = start.Target;
    i32 g1 = goal.Source;
    i32 g2 = goal.Target;

    // A destination node makes the goal link its first link that leads
    // elsewhere than the start link.
    if (destinationNode >= 0 && destinationNode != g1 && destinationNode != g2)
    {
        if (const DravonWalkingNode* destination = world.GetNode(destinationNode))
        {
            for (u16 l = 0; l < destination->LinkCount && l < DravonWalkingNode::kMaxLinks; ++l)
            {
                const i32 target = destination->Links[l].Target;
                if (target != s1 && target != s2)
                {
                    g1 = destinationNode;
                    g2 = target;
                    break;
                }
            }
        }
    }

    float searchCost = kUnreachedDistance;
    const bool found = SearchPath(world, s1 == g1 ? s2 : s1, g1, ignoreMask, maskCostMultiplier, evaluator,
                                  steps, &searchCost);
    if (cost != nullptr)
        *cost = searchCost;
    if (!found)
        return FindPathFail(log, "[FindPath] !res", from, to, ignoreMask, maskCostMultiplier, withStubs,
                            onlySimpleLinks, destinationNode);

    // One point per step; the caller's points before them stay.
    const i32 first = route.Size();
    for (const DravonSearchStep& step : steps)
    {
        DravonRoutePoint point;
        point.Position = FindPathNodePosition(world, step.Node);
        point.Node = step.Node;
        point.LinkType = step.LinkType;
        point.LinkIndex = step.LinkId;
        point.EvaluatorList = step.EvaluatorSet;
        point.LinkFlag = step.Mandatory;
        if (route.Add(point) < 0)
        {
            route.SetSize(first);
            return false;
        }
    }
    const bool hasS1 = FindPathHasNode(steps, s1);
    const bool hasS2 = FindPathHasNode(steps, s2);
    const bool hasG1 = FindPathHasNode(steps, g1);
    const bool hasG2 = FindPathHasNode(steps, g2);

    // Start side: the walker stands on the start link, so its first node
    // is left out when the route runs along the whole link, or when the
    // walker stands on it; otherwise the first point is reached by the
    // start link.
    if (hasS1 && hasS2)
    {
        route.RemoveAt(first);
    }
    else if (route.Size() > first)
    {
        const i32 z = hasS1 ? s1 : s2;
        const i32 w = z == s1 ? s2 : s1;
        const Vector zPosition = FindPathNodePosition(world, z);
        const DravonWalkingLink* startLink = FindPathLinkBetween(world, w, z);
        const FindPathLinkValues startValues =
            startLink != nullptr ? FindPathValuesOf(*startLink) : FindPathLinkValues();
        if (route[first].LinkType == DRAVON_LINKKIND_SIMPLE)
        {
            if ((from - zPosition).LengthSquared3() > kFindPathOnNodeDistanceSquared)
                FindPathGiveLink(route[first], startValues);
            else
                route.RemoveAt(first);
        }
        // Leaving a door from another depth: first onto the door's link.
        if (std::fabs(from.y - zPosition.y) > kFindPathDoorDepthTolerance && route.Size() > first &&
            route[first].LinkType == static_cast<i32>(DRAVON_LINKKIND_DOORIN) && startLink != nullptr)
        {
            DravonRoutePoint entry = route[first];
            entry.Position = FindPathNearestOnSegment(from, FindPathNodePosition(world, w), zPosition);
            entry.LinkType = DRAVON_LINKKIND_SIMPLE;
            entry.LinkIndex = startLink->LinkId;
            entry.EvaluatorList = -1;
            entry.LinkFlag = 1;
            route.InsertAt(entry, first);
        }
    }

    // Goal side: the goal point lies on the goal link, so when the route
    // runs along the whole link its last node is left out.
    const i32 lastNode = route.Size() > first ? route[route.Size() - 1].Node : -1;
    if (hasG1 && hasG2)
    {
        if (route.Size() > first && route[route.Size() - 1].Node == g1)
            std::swap(g1, g2);
        if (route.Size() > first)
            route.RemoveAt(route.Size() - 1);
        steps.SetSize(steps.Size() - 1);
    }

    const FindPathLinkValues goalValues = FindPathValuesBetween(world, g1, g2);
    if (DravonPathLinkTypes::CanEndPath(static_cast<u32>(goalValues.Type)))
    {
        DravonRoutePoint point;
        point.Position = goal.Nearest;
        point.Node = lastNode;
        FindPathGiveLink(point, goalValues);
        if (route.Add(point) < 0)
        {
            route.SetSize(first);
            return false;
        }
    }
    else
    {
        // Only a destination node's link can end here: walk on to where a
        // walker may stop.
        FindPathLinkValues current;
        current.Type = goalValues.Type;
        FindPathExtend(world, steps, g1, direction, current, route);
    }

    while (route.Size() > first && route[route.Size() - 1].Node >= 0 &&
           FindPathNodeDisabled(world, route[route.Size() - 1].Node))
        route.RemoveAt(route.Size() - 1);

    DravonRouteRemainingLengths(route);
    return true;
}

float DravonPathSearch::GetPathCost(const Dravon& world, float ax, float az, float bx, float bz,
                                    u32 ignoreMask, DravonEdgeEvaluator* evaluator)
{
    const DravonPointNodes goal = FindNodesForPoint(world, Vector(bx, 0.0f, bz, 1.0f), true, true);
    const DravonPointNodes start = FindNodesForPoint(world, Vector(ax, 1.0f, az, 1.0f), true, true);
    if (goal.Source < 0 || start.Source < 0)
        return kNoPathCost;
    float cost = kNoPathCost;
    if (!SearchPath(world, start.Source, goal.Source, ignoreMask, -1.0f, evaluator, g_findPathSteps, &cost))
        return kNoPathCost;
    return cost;
}
