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
// over the links.
//
// Main thread only.
class DravonWalkingGraph
{
public:
    // The side of the grid's cells in the x/z plane, in metres.
    static constexpr float kCellSize = 2.0f;

    // A new node at `position`; its index.
    i32 AddNode(const Vector& position);
    void SetNodeDisabled(i32 node, bool disabled);
    // A link both ways between two nodes (nothing for an index outside the
    // graph or a node linked to itself).
    void AddLink(i32 first, i32 second);
    void Clear();

    i32 GetNodeCount() const;
    // The node's position; the zero vector outside the graph.
    Vector GetNodePosition(i32 node) const;
    bool IsNodeDisabled(i32 node) const;

    // The closest node to the point among those filed in the 3 x 3 grid
    // cells around it, disabled ones passed over when asked; -1 when none.
    i32 FindClosestWalkingNode(float x, float y, float z, bool skipDisabled) const;
    // Whether a path joins the node closest to `from` and the node closest
    // to `to`; its cost (the walking distance: from the start to its node,
    // over the links, then on to the goal) in `cost` when given.
    bool FindPath(const Vector& from, const Vector& to, float* cost) const;

private:
    struct Node
    {
        Vector position;
        bool disabled = false;
        DynarraySafe<i32> links;
    };
    DynarraySafe<Node> m_nodes;
};

// The running location's walking graph, built before main.
DravonWalkingGraph& GetDravonWalkingGraph();
