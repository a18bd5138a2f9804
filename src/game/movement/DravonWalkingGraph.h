#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "platform/Types.h"

// The walking graph of the running location: the nodes characters walk
// between (a world position and a disabled flag each) and the links joining
// them. Item actions ask it where a user can stand and how far he has to
// walk there.
//
// Least stand-in until the movement system builds the graph from the
// rooms' walk links: nodes and links are added by hand (the scene adds
// none yet, so the running program's graph is empty); nodes are filed in a
// grid of square cells in the x/z plane, and a path's cost is its length
// over the links. Disabled nodes are never walked through.
//
// Main thread only.
class DravonWalkingGraph
{
public:
    // The side of the grid's cells in the x/z plane, in metres.
    static constexpr float kCellSize = 2.0f;

    // A new node at `position`; its index (-1 when memory runs out). Nodes
    // keep their place: a node's index stays valid until Clear.
    i32 AddNode(const Vector& position);
    // Nothing for an index outside the graph.
    void SetNodeDisabled(i32 node, bool disabled);
    // A link both ways between two nodes, its cost their 3D distance
    // (nothing for an index outside the graph, a node linked to itself or a
    // pair already linked).
    void AddLink(i32 first, i32 second);
    void Clear();

    i32 GetNodeCount() const { return m_nodes.Size(); }
    // The node's position; the zero vector outside the graph.
    Vector GetNodePosition(i32 node) const;
    bool IsNodeDisabled(i32 node) const;
    // How many nodes the node is linked to (0 outside the graph).
    i32 GetLinkCount(i32 node) const;

    // The closest node (3D distance; of equal ones the lowest index) to the
    // point among those filed in the 3 x 3 grid cells around it, disabled
    // ones passed over when asked; -1 when none.
    i32 FindClosestWalkingNode(float x, float y, float z, bool skipDisabled) const;
    // Whether a path joins the enabled node closest to `from` and the
    // enabled node closest to `to` over enabled nodes; its cost in `cost`
    // when given: the walking distance from `from` to its node, over the
    // links, then on to `to`. False, `cost` untouched, when either end has
    // no node near it or no path joins them. The search visits each node
    // and each link at most once.
    bool FindPath(const Vector& from, const Vector& to, float* cost) const;

private:
    struct Node
    {
        Vector position;
        bool disabled = false;
        DynarraySafe<i32> links;
    };
    // The nodes filed in one grid cell, in the order they were added.
    struct Cell
    {
        i32 x = 0;
        i32 z = 0;
        DynarraySafe<i32> nodes;
    };

    // The cell at (x, z) in the sorted cell list, or where it would go.
    i32 FindCellSlot(i32 x, i32 z, bool* found) const;
    bool IsNode(i32 node) const { return node >= 0 && node < m_nodes.Size(); }

    DynarraySafe<Node> m_nodes;
    // Sorted by (x, z): a lookup is a binary search.
    DynarraySafe<Cell> m_cells;
};

// The running location's walking graph, built before main.
DravonWalkingGraph& GetDravonWalkingGraph();
