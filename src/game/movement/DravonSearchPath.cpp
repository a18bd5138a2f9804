// The shortest-path search between two nodes of the walking graph: Dijkstra
// without an estimate over every node the start reaches, its open list a
// sorted array.
#include "game/movement/Dravon.h"
#include "game/movement/DravonEdgeEvaluator.h"
#include "game/movement/DravonPathLinkTypes.h"
#include "game/movement/DravonPathSearch.h"

#include <algorithm>
#include <cstring>

namespace
{
// The link by which the search reached a node.
struct SearchPathPredecessor
{
    i32 From;
    i32 LinkId;
    i32 LinkType;
    i32 EvaluatorSet;
    u8 Valid;
    u8 Mandatory;
};

// A node waiting in the open list with its distance.
struct SearchPathOpenEntry
{
    i32 Node;
    float Distance;
};

// Where a node stands in one search.
enum SearchPathNodeState : u8
{
    kSearchPathUnseen = 0,
    kSearchPathOpen = 1,
    kSearchPathTaken = 2,
};

// One bit per link id.
constexpr i32 kSearchPathLinkIdWords = Dravon::kLinkIdCount / 64;

// The search state, one set for the module (the searches are not
// re-entrant), reset by every call.
struct SearchPathState
{
    Dynarray<float> Distance;
    Dynarray<SearchPathPredecessor> Predecessor;
    Dynarray<u8> NodeState;
    // Kept by descending distance, so the list's first entry (the nearest,
    // of equal ones the earliest in) is the array's last and leaves in
    // constant time.
    Dynarray<SearchPathOpenEntry> Open;
    // The link ids the evaluator was asked about, and those it allowed.
    u64 Asked[kSearchPathLinkIdWords];
    u64 Allowed[kSearchPathLinkIdWords];
};

SearchPathState g_searchPathState;

bool SearchPathPrepare(SearchPathState& state, i32 count)
{
    if (!state.Distance.SetSize(count) || !state.Predecessor.SetSize(count) ||
        !state.NodeState.SetSize(count) ||
        !state.Open.SetCapacity(count > state.Open.MaxSize ? count : state.Open.MaxSize))
        return false;
    std::fill(state.Distance.begin(), state.Distance.end(), DravonPathSearch::kUnreachedDistance);
    std::memset(state.NodeState.begin(), 0, static_cast<size_t>(count));
    for (SearchPathPredecessor& predecessor : state.Predecessor)
        predecessor.Valid = 0;
    state.Open.SetSize(0);
    return true;
}

// Takes the node's entry out of the open list. Its distance is known, so
// the bisection finds the run of equal distances and the entry is looked
// for in it.
void SearchPathRemoveOpen(Dynarray<SearchPathOpenEntry>& open, i32 node, float distance)
{
    SearchPathOpenEntry* at = std::lower_bound(open.begin(), open.end(), distance,
                                               [](const SearchPathOpenEntry& entry, float value)
                                               { return entry.Distance > value; });
    for (; at != open.end() && at->Distance == distance; ++at)
    {
        if (at->Node == node)
        {
            open.RemoveAt(static_cast<i32>(at - open.begin()));
            return;
        }
    }
}

// Files the entry after every entry of lower or equal distance (before
// them in the array's descending order), so equal distances leave first in,
// first out.
void SearchPathInsertOpen(Dynarray<SearchPathOpenEntry>& open, i32 node, float distance)
{
    const SearchPathOpenEntry* at = std::lower_bound(open.begin(), open.end(), distance,
                                                     [](const SearchPathOpenEntry& entry, float value)
                                                     { return entry.Distance > value; });
    open.InsertAt(SearchPathOpenEntry{node, distance}, static_cast<i32>(at - open.begin()));
}

bool SearchPathBit(const u64* bits, i32 id)
{
    return (bits[id >> 6] >> (id & 63) & 1u) != 0;
}

void SearchPathSetBit(u64* bits, i32 id, bool on)
{
    const u64 mask = u64(1) << (id & 63);
    bits[id >> 6] = on ? bits[id >> 6] | mask : bits[id >> 6] & ~mask;
}

// Whether the evaluator lets the walker use the link: asked once per link
// id in a search, its answer then holding for every link of that id. A link
// without a valid id is asked every time.
bool SearchPathAllows(SearchPathState& state, DravonEdgeEvaluator& evaluator, const DravonWalkingLink& link,
                      const DravonWalkingNode& from, const DravonWalkingNode& to)
{
    const i32 id = link.LinkId;
    if (id < 0 || id >= Dravon::kLinkIdCount)
        return evaluator.CanPass(link, from, to);
    if (!SearchPathBit(state.Asked, id))
    {
        SearchPathSetBit(state.Asked, id, true);
        SearchPathSetBit(state.Allowed, id, evaluator.CanPass(link, from, to));
    }
    return SearchPathBit(state.Allowed, id);
}
} // namespace

bool DravonPathSearch::SearchPath(const Dravon& world, i32 start, i32 goal, u32 ignoreMask,
                                  float maskCostMultiplier, DravonEdgeEvaluator* evaluator,
                                  Dynarray<DravonSearchStep>& steps, float* cost)
{
    steps.SetSize(0);
    const i32 count = world.GetNodeCount();
    if (start < 0 || start >= count || goal < 0 || goal >= count)
    {
        if (cost != nullptr)
            *cost = kUnreachedDistance;
        return false;
    }
    if (start == goal)
    {
        if (cost != nullptr)
            *cost = 0.0f;
        return true;
    }
    SearchPathState& state = g_searchPathState;
    if (!SearchPathPrepare(state, count))
    {
        if (cost != nullptr)
            *cost = kUnreachedDistance;
        return false;
    }
    if (evaluator != nullptr)
    {
        std::memset(state.Asked, 0, sizeof state.Asked);
        std::memset(state.Allowed, 0, sizeof state.Allowed);
    }
    float typeCosts[DravonPathLinkTypes::kTypeCount];
    DravonPathLinkTypes::MoveCosts(typeCosts);

    const DravonWalkingNode* nodes = world.Nodes.begin();
    float* distance = state.Distance.begin();
    u8* nodeState = state.NodeState.begin();
    distance[start] = 0.0f;
    nodeState[start] = kSearchPathOpen;
    state.Open.Add(SearchPathOpenEntry{start, 0.0f});

    // Every node reached is settled; the goal does not end the search.
    while (!state.Open.IsEmpty())
    {
        const SearchPathOpenEntry taken = state.Open.Last();
        state.Open.SetSize(state.Open.Size() - 1);
        nodeState[taken.Node] = kSearchPathTaken;
        const DravonWalkingNode& node = nodes[taken.Node];
        const u16 links =
            node.LinkCount < DravonWalkingNode::kMaxLinks ? node.LinkCount : DravonWalkingNode::kMaxLinks;
        for (u16 l = 0; l < links; ++l)
        {
            const DravonWalkingLink& link = node.Links[l];
            const i32 target = link.Target;
            if (target < 0 || target >= count)
                continue;
            float linkCost = link.CostFactor;
            if ((link.Mask & ignoreMask) != 0)
            {
                if (maskCostMultiplier < 0.0f)
                    continue;
                linkCost *= maskCostMultiplier;
            }
            const DravonWalkingNode& to = nodes[target];
            if (to.DisableCount != 0 && target != goal)
                continue;
            float factor = 1.0f;
            if (evaluator != nullptr)
            {
                if (!SearchPathAllows(state, *evaluator, link, node, to))
                    continue;
                factor = evaluator->GetCostMultiplier(link, node, to);
            }
            const float typeCost = link.Type < DravonPathLinkTypes::kTypeCount ? typeCosts[link.Type] : 1.0f;
            linkCost = linkCost * (factor * typeCost);
            // A negative cost would let the search run round a loop for
            // ever: it counts as nothing.
            if (linkCost < 0.0f)
                linkCost = 0.0f;
            const float reached = taken.Distance + linkCost;
            if (!(reached < distance[target]))
                continue;
            if (nodeState[target] == kSearchPathOpen)
                SearchPathRemoveOpen(state.Open, target, distance[target]);
            distance[target] = reached;
            nodeState[target] = kSearchPathOpen;
            SearchPathInsertOpen(state.Open, target, reached);
            state.Predecessor[target] = SearchPathPredecessor{
                taken.Node, link.LinkId, static_cast<i32>(link.Type), link.EvaluatorSet, 1, link.Mandatory};
        }
    }

    if (cost != nullptr)
        *cost = distance[goal];
    if (!state.Predecessor[goal].Valid)
        return false;
    // Back from the goal; a chain is never longer than the nodes.
    for (i32 node = goal, guard = 0; node >= 0 && guard <= count; ++guard)
    {
        const SearchPathPredecessor& predecessor = state.Predecessor[node];
        DravonSearchStep step;
        step.Node = node;
        if (predecessor.Valid)
        {
            step.LinkId = predecessor.LinkId;
            step.LinkType = predecessor.LinkType;
            step.EvaluatorSet = predecessor.EvaluatorSet;
            step.Mandatory = predecessor.Mandatory;
        }
        if (steps.Add(step) < 0)
        {
            steps.SetSize(0);
            return false;
        }
        node = predecessor.Valid ? predecessor.From : -1;
    }
    std::reverse(steps.begin(), steps.end());
    if (steps.Size() < 2)
    {
        steps.SetSize(0);
        return false;
    }
    return true;
}
