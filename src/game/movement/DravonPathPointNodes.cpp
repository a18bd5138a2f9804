// The link of the walking graph nearest a point: where a path search starts
// and ends.
#include "game/movement/Dravon.h"
#include "game/movement/DravonPathLinkTypes.h"
#include "game/movement/DravonPathSearch.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{
// A best point further than this above or below the point asked about was
// found through a floor or ceiling: the search is made again in the plane.
constexpr float kPointNodesHeightTolerance = 1.0f;

// The walk's buffers, kept between calls (the searches are not re-entrant):
// a mark per node and the work list, each node entering it once.
Dynarray<u8> g_pointNodesVisited;
Dynarray<i32> g_pointNodesWork;

// The squared distance from p to segment a-b (clamped to the segment),
// measured in 3D or, with `plane` (depth 0), in the x/z plane, as a
// fraction: the distance is Numerator / Denominator. Kept apart so that a
// candidate is compared by multiplication; the division and the nearest
// point only for one that wins.
struct PointNodesSegmentDistance
{
    float Numerator;
    float Denominator;
    // Where along the segment the nearest point lies: 0 at a, 1 at b, else
    // Dot / Length.
    float Dot;
    float Length;
};

PointNodesSegmentDistance PointNodesMeasure(const Vector& p, const float* a, const float* b, float depth)
{
    const float ax = b[0] - a[0];
    const float ay = b[1] - a[1];
    const float az = b[2] - a[2];
    const float ox = p.x - a[0];
    const float oy = p.y - a[1];
    const float oz = p.z - a[2];
    const float length = ax * ax + depth * ay * ay + az * az;
    const float dot = ox * ax + depth * oy * ay + oz * az;
    const float offset = ox * ox + depth * oy * oy + oz * oz;
    if (!(length > 0.0f) || dot <= 0.0f)
        return {offset, 1.0f, 0.0f, 1.0f};
    if (dot >= length)
    {
        const float bx = p.x - b[0];
        const float by = p.y - b[1];
        const float bz = p.z - b[2];
        return {bx * bx + depth * by * by + bz * bz, 1.0f, 1.0f, 1.0f};
    }
    // |o|^2 - dot^2 / length, over length; never below 0.
    const float numerator = offset * length - dot * dot;
    return {numerator > 0.0f ? numerator : 0.0f, length, dot, length};
}

Vector PointNodesNearest(const float* a, const float* b, const PointNodesSegmentDistance& measured)
{
    const float t = measured.Dot / measured.Length;
    return Vector(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t, 1.0f);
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
    if (!g_pointNodesVisited.SetSize(count) || !g_pointNodesWork.SetSize(count))
        return best;
    u8* visited = g_pointNodesVisited.begin();
    i32* work = g_pointNodesWork.begin();
    std::memset(visited, 0, static_cast<size_t>(count));
    const DravonPathLinkTypes::Table types = DravonPathLinkTypes::Read();
    const DravonWalkingNode* nodes = world.Nodes.begin();

    i32 pending = 1;
    work[0] = first;
    visited[first] = 1;
    const float depth = plane ? 0.0f : 1.0f;
    float bestDistance = FLT_MAX;
    while (pending > 0)
    {
        const i32 taken = work[0];
        work[0] = work[--pending];
        const DravonWalkingNode& node = nodes[taken];
        const u16 links =
            node.LinkCount < DravonWalkingNode::kMaxLinks ? node.LinkCount : DravonWalkingNode::kMaxLinks;
        for (u16 l = 0; l < links; ++l)
        {
            const DravonWalkingLink& link = node.Links[l];
            const i32 target = link.Target;
            if (target < 0 || target >= count || visited[target] != 0)
                continue;
            if ((!startType || types.StartsPathOn(link.Type)) &&
                (!simpleOnly || link.Type == DRAVON_LINKKIND_SIMPLE))
            {
                const float* to = nodes[target].Position;
                const PointNodesSegmentDistance measured = PointNodesMeasure(point, node.Position, to, depth);
                if (measured.Numerator < bestDistance * measured.Denominator)
                {
                    bestDistance = measured.Numerator / measured.Denominator;
                    best.Source = taken;
                    best.Target = target;
                    best.Nearest = PointNodesNearest(node.Position, to, measured);
                }
            }
            // Marked whether or not it qualified: a pair of nodes is
            // measured once, from the side met first.
            visited[target] = 1;
            work[pending++] = target;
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
