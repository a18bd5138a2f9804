#include "game/movement/DravonPathSearch.h"

#include "core/containers/Dynarray.h"
#include "game/config/DravonMainParams.h"
#include "game/movement/Dravon.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// A node waiting in the search's queue with the cost of reaching it.
struct GraphPathQueueEntry
{
    float cost;
    i32 node;
};

// The queue's order: the cheapest first, of equal costs the lowest index.
bool GraphPathComesLater(const GraphPathQueueEntry& a, const GraphPathQueueEntry& b)
{
    if (a.cost != b.cost)
        return a.cost > b.cost;
    return a.node > b.node;
}

float GraphPathDistance(const float* a, const float* b)
{
    const float x = a[0] - b[0];
    const float y = a[1] - b[1];
    const float z = a[2] - b[2];
    return std::sqrt(x * x + y * y + z * z);
}

float GraphPathLinkCost(const DravonWalkingNode& from, const DravonWalkingNode& to,
                        const DravonWalkingLink& link)
{
    DravonWalkLinkKind kind;
    const float kindCost = GetDravonMainParams().GetWalkLinkKind(link.Type, kind) ? kind.Cost : 1.0f;
    return GraphPathDistance(from.Position, to.Position) * link.CostFactor * kindCost;
}
} // namespace

bool DravonPathSearch::FindPath(const Dravon& world, const Vector& from, const Vector& to, float* cost)
{
    const i32 start = world.FindClosestWalkingNode(from.x, from.y, from.z, true);
    const i32 goal = world.FindClosestWalkingNode(to.x, to.y, to.z, true);
    if (start < 0 || goal < 0)
        return false;

    const i32 count = world.GetNodeCount();
    Dynarray<float> reached;
    Dynarray<u8> settled;
    Dynarray<GraphPathQueueEntry> queue;
    if (!reached.SetSize(count) || !settled.SetSize(count) || queue.Add(GraphPathQueueEntry{0.0f, start}) < 0)
        return false;
    for (i32 i = 0; i < count; ++i)
    {
        reached[i] = FLT_MAX;
        settled[i] = 0;
    }
    reached[start] = 0.0f;

    // A node is settled once and relaxes its links then, so the queue holds
    // at most one entry per directed link plus the start.
    bool arrived = false;
    while (!queue.IsEmpty())
    {
        std::pop_heap(queue.begin(), queue.end(), GraphPathComesLater);
        const GraphPathQueueEntry entry = queue.Last();
        queue.SetSize(queue.Size() - 1);
        if (settled[entry.node] != 0)
            continue;
        settled[entry.node] = 1;
        if (entry.node == goal)
        {
            arrived = true;
            break;
        }
        const DravonWalkingNode& node = *world.GetNode(entry.node);
        for (u16 i = 0; i < node.LinkCount && i < DravonWalkingNode::kMaxLinks; ++i)
        {
            const DravonWalkingLink& link = node.Links[i];
            const DravonWalkingNode* next = world.GetNode(link.Target);
            if (next == nullptr || settled[link.Target] != 0 || !next->IsEnabled())
                continue;
            const float nextCost = entry.cost + GraphPathLinkCost(node, *next, link);
            if (nextCost < reached[link.Target])
            {
                reached[link.Target] = nextCost;
                if (queue.Add(GraphPathQueueEntry{nextCost, link.Target}) < 0)
                    return false;
                std::push_heap(queue.begin(), queue.end(), GraphPathComesLater);
            }
        }
    }
    if (!arrived)
        return false;
    if (cost != nullptr)
    {
        const float fromPoint[3] = {from.x, from.y, from.z};
        const float toPoint[3] = {to.x, to.y, to.z};
        *cost = GraphPathDistance(fromPoint, world.GetNode(start)->Position) + reached[goal] +
                GraphPathDistance(world.GetNode(goal)->Position, toPoint);
    }
    return true;
}
