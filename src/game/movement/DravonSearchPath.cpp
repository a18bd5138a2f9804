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
// The link by which the search reached a node; meaningful once the node
// was reached (its state is no longer unseen) and it is not the start.
struct SearchPathPredecessor
{
    i32 From;
    i32 LinkId;
    i32 LinkType;
    i32 EvaluatorSet;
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

// The open list: (node, distance) pairs by ascending distance in
// Entries[Head] .. Entries[Tail - 1]; the first leaves by moving Head on.
// Each node has at most one entry, so the node count bounds the live
// entries; when the tail reaches the end the live ones move down.
struct SearchPathOpenList
{
    Dynarray<SearchPathOpenEntry> Entries;
    i32 Head = 0;
    i32 Tail = 0;

    bool IsEmpty() const { return Head == Tail; }

    SearchPathOpenEntry TakeFirst() { return Entries[Head++]; }

    // The first live entry of distance above `distance` (bisection).
    i32 After(float distance) const
    {
        const SearchPathOpenEntry* begin = Entries.Data + Head;
        const SearchPathOpenEntry* end = Entries.Data + Tail;
        const SearchPathOpenEntry* at = std::upper_bound(begin, end, distance,
                                                         [](float value, const SearchPathOpenEntry& entry)
                                                         { return value < entry.Distance; });
        return static_cast<i32>(at - Entries.Data);
    }

    // Files the entry after every entry of lower or equal distance, so
    // equal distances leave first in, first out.
    void Insert(i32 node, float distance)
    {
        if (Tail == Entries.Size())
        {
            std::memmove(static_cast<void*>(Entries.Data), static_cast<const void*>(Entries.Data + Head),
                         sizeof(SearchPathOpenEntry) * static_cast<size_t>(Tail - Head));
            Tail -= Head;
            Head = 0;
        }
        const i32 at = After(distance);
        std::memmove(static_cast<void*>(Entries.Data + at + 1), static_cast<const void*>(Entries.Data + at),
                     sizeof(SearchPathOpenEntry) * static_cast<size_t>(Tail - at));
        Entries[at] = SearchPathOpenEntry{node, distance};
        ++Tail;
    }

    // Takes the node's entry out. Its distance is known, so the bisection
    // finds the end of the run of equal distances and the entry is looked
    // for back from there.
    void Remove(i32 node, float distance)
    {
        for (i32 at = After(distance) - 1; at >= Head && Entries[at].Distance == distance; --at)
        {
            if (Entries[at].Node == node)
            {
                std::memmove(static_cast<void*>(Entries.Data + at),
                             static_cast<const void*>(Entries.Data + at + 1),
                             sizeof(SearchPathOpenEntry) * static_cast<size_t>(Tail - at - 1));
                --Tail;
                return;
            }
        }
    }
};

// The search state, one set for the module (the searches are not
// re-entrant), reset by every call.
struct SearchPathState
{
    Dynarray<float> Distance;
    Dynarray<SearchPathPredecessor> Predecessor;
    Dynarray<u8> NodeState;
    SearchPathOpenList Open;
    // The link ids the evaluator was asked about, and those it allowed.
    u64 Asked[kSearchPathLinkIdWords];
    u64 Allowed[kSearchPathLinkIdWords];
};

SearchPathState g_searchPathState;

bool SearchPathPrepare(SearchPathState& state, i32 count)
{
    if (!state.Distance.SetSize(count) || !state.Predecessor.SetSize(count) ||
        !state.NodeState.SetSize(count) || !state.Open.Entries.SetSize(count))
        return false;
    std::fill(state.Distance.begin(), state.Distance.end(), DravonPathSearch::kUnreachedDistance);
    std::memset(state.NodeState.begin(), 0, static_cast<size_t>(count));
    state.Open.Head = 0;
    state.Open.Tail = 0;
    return true;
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

// Whether the evaluator was asked about the link id in this search (a link
// without a valid id is asked every time).
bool SearchPathAsked(const SearchPathState& state, i32 id)
{
    return id >= 0 && id < Dravon::kLinkIdCount && SearchPathBit(state.Asked, id);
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
    const DravonPathLinkTypes::Table types = DravonPathLinkTypes::Read();

    const DravonWalkingNode* nodes = world.Nodes.begin();
    float* distance = state.Distance.begin();
    u8* nodeState = state.NodeState.begin();
    SearchPathPredecessor* predecessor = state.Predecessor.begin();
    SearchPathOpenList& open = state.Open;
    distance[start] = 0.0f;
    nodeState[start] = kSearchPathOpen;
    open.Insert(start, 0.0f);

    // Every node reached is settled; the goal does not end the search.
    while (!open.IsEmpty())
    {
        const SearchPathOpenEntry taken = open.TakeFirst();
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
            // Costs are never below 0, so a taken node is never reached
            // cheaper: its link matters only while its id is still to be
            // asked about (in the search's order, after the checks below).
            const bool targetTaken = nodeState[target] == kSearchPathTaken;
            if (targetTaken && (evaluator == nullptr || SearchPathAsked(state, link.LinkId)))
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
            if (evaluator != nullptr && !SearchPathAllows(state, *evaluator, link, node, to))
                continue;
            if (targetTaken)
                continue;
            const float factor = evaluator != nullptr ? evaluator->GetCostMultiplier(link, node, to) : 1.0f;
            linkCost = linkCost * (factor * types.CostOf(link.Type));
            // A negative cost would let the search run round a loop for
            // ever: it counts as nothing.
            if (linkCost < 0.0f)
                linkCost = 0.0f;
            const float reached = taken.Distance + linkCost;
            if (!(reached < distance[target]))
                continue;
            if (nodeState[target] == kSearchPathOpen)
                open.Remove(target, distance[target]);
            distance[target] = reached;
            nodeState[target] = kSearchPathOpen;
            open.Insert(target, reached);
            predecessor[target] = SearchPathPredecessor{taken.Node, link.LinkId, static_cast<i32>(link.Type),
                                                        link.EvaluatorSet, link.Mandatory};
        }
    }

    if (cost != nullptr)
        *cost = distance[goal];
    if (nodeState[goal] == kSearchPathUnseen)
        return false;
    // Back from the goal to the start, the only reached node without a
    // predecessor; a chain is never longer than the nodes.
    for (i32 node = goal, guard = 0; node >= 0 && guard <= count; ++guard)
    {
        DravonSearchStep step;
        step.Node = node;
        const bool reachedByLink = node != start;
        if (reachedByLink)
        {
            const SearchPathPredecessor& link = predecessor[node];
            step.LinkId = link.LinkId;
            step.LinkType = link.LinkType;
            step.EvaluatorSet = link.EvaluatorSet;
            step.Mandatory = link.Mandatory;
        }
        if (steps.Add(step) < 0)
        {
            steps.SetSize(0);
            return false;
        }
        node = reachedByLink ? predecessor[node].From : -1;
    }
    std::reverse(steps.begin(), steps.end());
    if (steps.Size() < 2)
    {
        steps.SetSize(0);
        return false;
    }
    return true;
}
