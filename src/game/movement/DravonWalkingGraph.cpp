/*
 * Keeps a graph of walkable points and answers which node lies nearest a point and how long the
 * shortest walk between two points is. AddNode stores a node and files its index in a grid cell;
 * the cells are sorted, so filing and searching both go through FindCellSlot. FindPath snaps its
 * two ends to nodes with FindClosestWalkingNode, then runs Dijkstra's algorithm over the links
 * AddLink made. Cells and links refer to nodes by index, so Clear has to empty nodes and cells
 * together.
 */
#include "game/movement/DravonWalkingGraph.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

namespace
{
DravonWalkingGraph g_walkingGraph;

// Cells far outside any location still get a coordinate, and the 3 x 3
// neighbourhood around it cannot overflow.
constexpr float kCellLimit = 1073741824.0f;

// Floors instead of truncating, so the cells beside zero stay apart: with a side of 2, -0.5 falls
// in cell -1 and 0.5 in cell 0.
i32 CellCoordinate(float value)
{
    const float cell = std::floor(value / DravonWalkingGraph::kCellSize);
    // The negated comparison lets NaN in as well; it then fails the test below and gets cell 0,
    // while minus infinity gets the lower limit.
    if (!(cell > -kCellLimit))
        return cell < 0.0f ? -static_cast<i32>(kCellLimit) : 0;
    if (cell > kCellLimit)
        return static_cast<i32>(kCellLimit);
    return static_cast<i32>(cell);
}

// One more element at the end of `array` in its empty state, the capacity
// doubling as Add's does; its index, or -1 when memory runs out.
template <typename T> i32 AppendEmpty(DynarraySafe<T>& array)
{
    const i32 index = array.Size();
    if (index == array.MaxSize && !array.SetCapacity(index < 2 ? 4 : index * 2))
        return -1;
    if (!array.SetSize(index + 1))
        return -1;
    return index;
}

float Distance(const Vector& a, const Vector& b)
{
    return (a - b).Length3();
}

// A node waiting in the search's queue with the cost of reaching it.
struct QueueEntry
{
    float cost;
    i32 node;
};

// The queue's order: the cheapest first, of equal costs the lowest index.
bool ComesLater(const QueueEntry& a, const QueueEntry& b)
{
    // The standard heap functions keep the greatest element on top, so "greater" here means
    // costlier and the cheapest entry surfaces.
    if (a.cost != b.cost)
        return a.cost > b.cost;
    return a.node > b.node;
}
} // namespace

DravonWalkingGraph& GetDravonWalkingGraph()
{
    return g_walkingGraph;
}

i32 DravonWalkingGraph::FindCellSlot(i32 x, i32 z, bool* found) const
{
    i32 low = 0;
    i32 high = m_cells.Size();
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        const Cell& cell = m_cells[middle];
        if (cell.x < x || (cell.x == x && cell.z < z))
            low = middle + 1;
        else
            high = middle;
    }
    *found = low < m_cells.Size() && m_cells[low].x == x && m_cells[low].z == z;
    return low;
}

i32 DravonWalkingGraph::AddNode(const Vector& position)
{
    const i32 cellX = CellCoordinate(position.x);
    const i32 cellZ = CellCoordinate(position.z);
    bool found = false;
    i32 slot = FindCellSlot(cellX, cellZ, &found);
    if (!found)
    {
        const i32 last = AppendEmpty(m_cells);
        if (last < 0)
            return -1;
        // Moves the later cells up by one, from the end backwards, so none is overwritten before
        // it has moved. Inserting B at slot 1 of A, C moves C to slot 2 and frees slot 1.
        for (i32 i = last; i > slot; --i)
            m_cells[i] = std::move(m_cells[i - 1]);
        m_cells[slot] = Cell();
        m_cells[slot].x = cellX;
        m_cells[slot].z = cellZ;
    }
    const i32 node = AppendEmpty(m_nodes);
    if (node < 0)
        return -1;
    // A node its cell cannot list would never be found by a search, so it is taken back. It is the
    // last one, so no other index changes.
    if (m_cells[slot].nodes.Add(node) < 0)
    {
        m_nodes.SetSize(node);
        return -1;
    }
    m_nodes[node].position = Vector(position.x, position.y, position.z, 1.0f);
    return node;
}

void DravonWalkingGraph::SetNodeDisabled(i32 node, bool disabled)
{
    if (IsNode(node))
        m_nodes[node].disabled = disabled;
}

void DravonWalkingGraph::AddLink(i32 first, i32 second)
{
    if (!IsNode(first) || !IsNode(second) || first == second)
        return;
    // Links are kept at both ends, so one end's list is enough to spot a duplicate.
    if (m_nodes[first].links.Find(second) >= 0)
        return;
    if (m_nodes[first].links.Add(second) < 0)
        return;
    // Undoes the first half when the second cannot be stored, so no link is left going one way.
    if (m_nodes[second].links.Add(first) < 0)
        m_nodes[first].links.RemoveAll(second);
}

void DravonWalkingGraph::Clear()
{
    m_nodes.Clear();
    m_cells.Clear();
}

Vector DravonWalkingGraph::GetNodePosition(i32 node) const
{
    return IsNode(node) ? m_nodes[node].position : Vector(0.0f, 0.0f, 0.0f, 0.0f);
}

bool DravonWalkingGraph::IsNodeDisabled(i32 node) const
{
    return IsNode(node) && m_nodes[node].disabled;
}

i32 DravonWalkingGraph::GetLinkCount(i32 node) const
{
    return IsNode(node) ? m_nodes[node].links.Size() : 0;
}

// Finds every node less than one cell side away in x and z, and some further off. A point at x =
// 1.9 is in cell 0, so x from -2 up to 4 is covered: a node at 3.9 is seen, one at 4.0 is not.
i32 DravonWalkingGraph::FindClosestWalkingNode(float x, float y, float z, bool skipDisabled) const
{
    const Vector point(x, y, z, 1.0f);
    const i32 cellX = CellCoordinate(x);
    const i32 cellZ = CellCoordinate(z);
    i32 closest = -1;
    float closestDistance = FLT_MAX;
    for (i32 dx = -1; dx <= 1; ++dx)
    {
        for (i32 dz = -1; dz <= 1; ++dz)
        {
            bool found = false;
            const i32 slot = FindCellSlot(cellX + dx, cellZ + dz, &found);
            if (!found)
                continue;
            const DynarraySafe<i32>& nodes = m_cells[slot].nodes;
            for (i32 i = 0; i < nodes.Size(); ++i)
            {
                const i32 node = nodes[i];
                if (skipDisabled && m_nodes[node].disabled)
                    continue;
                const float distance = Distance(point, m_nodes[node].position);
                // Cells are visited in grid order, not index order, so the lowest index among
                // equals has to be picked explicitly.
                if (distance < closestDistance ||
                    (distance == closestDistance && closest >= 0 && node < closest))
                {
                    closest = node;
                    closestDistance = distance;
                }
            }
        }
    }
    return closest;
}

bool DravonWalkingGraph::FindPath(const Vector& from, const Vector& to, float* cost) const
{
    const i32 start = FindClosestWalkingNode(from.x, from.y, from.z, true);
    const i32 goal = FindClosestWalkingNode(to.x, to.y, to.z, true);
    if (start < 0 || goal < 0)
        return false;

    const i32 count = m_nodes.Size();
    Dynarray<float> reached;
    Dynarray<u8> settled;
    Dynarray<QueueEntry> queue;
    if (!reached.SetSize(count) || !settled.SetSize(count) || queue.Add(QueueEntry{0.0f, start}) < 0)
        return false;
    for (i32 i = 0; i < count; ++i)
    {
        reached[i] = FLT_MAX;
        settled[i] = 0;
    }
    reached[start] = 0.0f;

    // Each node is settled once and relaxes its links then, so the queue
    // holds at most one entry per directed link plus the start.
    bool arrived = false;
    while (!queue.IsEmpty())
    {
        // pop_heap only moves the cheapest entry to the end of the array; reading it and shrinking
        // the array complete the removal.
        std::pop_heap(queue.begin(), queue.end(), ComesLater);
        const QueueEntry entry = queue.Last();
        queue.SetSize(queue.Size() - 1);
        // A node is queued again whenever a cheaper way to it turns up, and the old entry stays.
        // Queued at 5 and then at 3, it settles at 3 and the entry at 5 is dropped here.
        if (settled[entry.node] != 0)
            continue;
        settled[entry.node] = 1;
        // Tested on leaving the queue, not on entering it: only then can no cheaper way to the
        // goal remain.
        if (entry.node == goal)
        {
            arrived = true;
            break;
        }
        const Node& node = m_nodes[entry.node];
        for (i32 i = 0; i < node.links.Size(); ++i)
        {
            const i32 next = node.links[i];
            if (settled[next] != 0 || m_nodes[next].disabled)
                continue;
            const float nextCost = entry.cost + Distance(node.position, m_nodes[next].position);
            if (nextCost < reached[next])
            {
                reached[next] = nextCost;
                if (queue.Add(QueueEntry{nextCost, next}) < 0)
                    return false;
                std::push_heap(queue.begin(), queue.end(), ComesLater);
            }
        }
    }
    if (!arrived)
        return false;
    if (cost != nullptr)
        *cost =
            Distance(from, m_nodes[start].position) + reached[goal] + Distance(m_nodes[goal].position, to);
    return true;
}
