// The link of the walking graph nearest a point: where a path search starts
// and ends.
#include "game/movement/Dravon.h"
#include "game/movement/DravonPathLinkTypes.h"
#include "game/movement/DravonPathSearch.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// A best point further than this above or below the point asked about was
// found through a floor or ceiling: the search is made again in the plane.
constexpr float kPointNodesHeightTolerance = 1.0f;

// The walk's buffers, kept between calls (the searches are not re-entrant).
Dynarray<i32> g_pointNodesWork;
Dynarray<u8> g_pointNodesVisited;

Vector PointNodesPosition(const DravonWalkingNode& node)
{
    return Vector(node.Position[0], node.Position[1], node.Position[2], 1.0f);
}

// The point of segment a-b nearest p (clamped to the segment), measured in
// 3D or, with `plane`, in the x/z plane; `distance` receives the squared
// distance so measured.
Vector PointNodesNearestOnSegment(const Vector& p, const Vector& a, const Vector& b, bool plane,
                                  float& distance)
{
    const Vector along = b - a;
    const Vector offset = p - a;
    const float depth = plane ? 0.0f : 1.0f;
    const float length = along.x * along.x + depth * along.y * along.y + along.z * along.z;
    float t = 0.0f;
    if (length > 0.0f)
    {
        t = (offset.x * along.x + depth * offset.y * along.y + offset.z * along.z) / length;
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    }
    const Vector nearest(a.x + along.x * t, a.y + along.y * t, a.z + along.z * t, 1.0f);
    const Vector gap = p - nearest;
    distance = gap.x * gap.x + depth * gap.y * gap.y + gap.z * gap.z;
    return nearest;
}

// One breadth walk from the node nearest the point: the first entry of the
// work list is taken, the last moving into its place.
DravonPointNodes PointNodesWalk(const Dravon& world, const Vector& point, bool startType, bool simpleOnly,
                                bool plane)
{
    DravonPointNodes best;
    const i32 first = world.FindClosestWalkingNode(point.x, point.y, point.z, false);
    if (first < 0)
        return best;
    const i32 count = world.GetNodeCount();
    if (!g_pointNodesVisited.SetSize(count) || !g_pointNodesWork.SetCapacity(count))
        return best;
    std::fill(g_pointNodesVisited.begin(), g_pointNodesVisited.end(), u8(0));
    g_pointNodesWork.SetSize(0);
    g_pointNodesWork.Add(first);
    g_pointNodesVisited[first] = 1;

    float bestDistance = FLT_MAX;
    while (!g_pointNodesWork.IsEmpty())
    {
        const i32 taken = g_pointNodesWork[0];
        g_pointNodesWork.RemoveAtSwappingLast(0);
        const DravonWalkingNode& node = *world.GetNode(taken);
        const Vector from = PointNodesPosition(node);
        const u16 links =
            node.LinkCount < DravonWalkingNode::kMaxLinks ? node.LinkCount : DravonWalkingNode::kMaxLinks;
        for (u16 l = 0; l < links; ++l)
        {
            const DravonWalkingLink& link = node.Links[l];
            const i32 target = link.Target;
            if (target < 0 || target >= count || g_pointNodesVisited[target] != 0)
                continue;
            if ((!startType || DravonPathLinkTypes::CanStartPath(link.Type)) &&
                (!simpleOnly || link.Type == DRAVON_LINKKIND_SIMPLE))
            {
                float distance = 0.0f;
                const Vector nearest = PointNodesNearestOnSegment(
                    point, from, PointNodesPosition(*world.GetNode(target)), plane, distance);
                if (distance < bestDistance)
                {
                    bestDistance = distance;
                    best.Source = taken;
                    best.Target = target;
                    best.Nearest = nearest;
                }
            }
            // Marked whether or not it qualified: a pair of nodes is
            // measured once, from the side met first.
            g_pointNodesVisited[target] = 1;
            g_pointNodesWork.Add(target);
        }
    }
    return best;
}
} // namespace

DravonPointNodes DravonPathSearch::FindNodesForPoint(const Dravon& world, const Vector& point, bool startType,
                                                     bool simpleOnly, bool plane)
{
    const DravonPointNodes found = PointNodesWalk(world, point, startType, simpleOnly, plane);
    if (!plane && found.Source >= 0 && std::fabs(found.Nearest.z - point.z) > kPointNodesHeightTolerance)
        return PointNodesWalk(world, point, startType, simpleOnly, true);
    return found;
}
