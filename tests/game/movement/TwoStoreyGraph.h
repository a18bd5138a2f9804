#pragma once
// A two-storey walking graph laid by hand, on cells of 1 (a point sees the
// nodes within a cell or so of it), every node at depth 1, every link one
// unit along x unless said:
//
//   upper floor, z 4:            U2 - U3 - ... - U11 - U12
//                                |                       \ stairs S3 (11, 3)
//                                | ladder                 S2 (10, 2)
//                                |                       / S1 (9, 1)
//   ground floor, z 0:  G0 - G1 - G2 - G3 - G4 -[G5]- G6 - G7 - G8
//
// G5 is a door's node (its links "DoorIn" into it and "DoorOut" out of it,
// all masked 0x80 and mandatory). Each simple piece and the ladder has a
// link id of its own (both directions share it); the four stairs pieces
// share one. Links are laid ground first, then the upper floor, the ladder
// and the stairs, so e.g. G2's slots are G1, G3, U2 and G8's are G7, S1.
//
// The path-search tests lay it on a world of their own; the route-walking
// tests lay it on the running scene's world.
#include "core/math/BoundingBox4.h"
#include "game/entities/DravonGameEntity.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonWalkingGraphRecords.h"
#include "game/movement/GraphRoomFixture.h"

#include <gtest/gtest.h>

namespace twostoreygraph
{
inline constexpr i32 kStairsLinkId = 500;
inline constexpr i32 kLadderLinkId = 400;

// The node indices of the graph, by the names of the drawing.
struct TwoStoreyNodes
{
    i32 G[9] = {};
    i32 U[13] = {};
    i32 S[4] = {};
};

// The box of the one room the graph lies in (the grid is built over it).
inline BoundingBox4 TwoStoreyRoomBox()
{
    return graphfixture::WorldBox(-3, 0, -3, 16, 2, 8);
}

// A link each way between two nodes, sharing one id; fails the test when
// a node has no free slot left.
inline void LinkBothWays(Dravon& world, i32 a, i32 b, u32 type, i32 id)
{
    for (const i32 from : {a, b})
    {
        DravonWalkingNode& node = *world.GetNode(from);
        if (node.LinkCount >= DravonWalkingNode::kMaxLinks)
        {
            ADD_FAILURE() << "node " << from << " has no free link slot";
            return;
        }
        DravonWalkingLink& link = node.Links[node.LinkCount++];
        link = DravonWalkingLink();
        link.Target = from == a ? b : a;
        link.Type = type;
        link.LinkId = id;
    }
}

// Lays the graph's nodes and links on `world` (built over a room filling
// TwoStoreyRoomBox, cell sizes 1) and gives G5 to `door`, which must
// outlive the world's use of it (the world keeps a safe pointer).
inline TwoStoreyNodes LayTwoStoreyGraph(Dravon& world, DravonGameEntity& door)
{
    TwoStoreyNodes nodes;
    for (i32 x = 0; x <= 8; ++x)
        nodes.G[x] = world.FindOrCreateNode(static_cast<float>(x), 1, 0);
    for (i32 x = 2; x <= 12; ++x)
        nodes.U[x] = world.FindOrCreateNode(static_cast<float>(x), 1, 4);
    for (i32 k = 1; k <= 3; ++k)
        nodes.S[k] = world.FindOrCreateNode(static_cast<float>(8 + k), 1, static_cast<float>(k));
    i32 id = 0;
    for (i32 x = 0; x < 8; ++x)
        LinkBothWays(world, nodes.G[x], nodes.G[x + 1], DRAVON_LINKKIND_SIMPLE, id++);
    id = 100;
    for (i32 x = 2; x < 12; ++x)
        LinkBothWays(world, nodes.U[x], nodes.U[x + 1], DRAVON_LINKKIND_SIMPLE, id++);
    LinkBothWays(world, nodes.G[2], nodes.U[2], DRAVON_LINKKIND_LADDER, kLadderLinkId);
    LinkBothWays(world, nodes.G[8], nodes.S[1], DRAVON_LINKKIND_STAIRS, kStairsLinkId);
    LinkBothWays(world, nodes.S[1], nodes.S[2], DRAVON_LINKKIND_STAIRS, kStairsLinkId);
    LinkBothWays(world, nodes.S[2], nodes.S[3], DRAVON_LINKKIND_STAIRS, kStairsLinkId);
    LinkBothWays(world, nodes.S[3], nodes.U[12], DRAVON_LINKKIND_STAIRS, kStairsLinkId);
    world.AssignDoorsToNodes(nodes.G[5], &door);
    return nodes;
}

// The link from a to b; fails the test when there is none (and answers the
// node's first slot).
inline const DravonWalkingLink& LinkBetween(const Dravon& world, i32 a, i32 b)
{
    const DravonWalkingNode& node = *world.GetNode(a);
    for (u16 l = 0; l < node.LinkCount; ++l)
    {
        if (node.Links[l].Target == b)
            return node.Links[l];
    }
    ADD_FAILURE() << "no link " << a << " > " << b;
    return node.Links[0];
}

inline Vector NodePosition(const Dravon& world, i32 node)
{
    const float* p = world.GetNode(node)->Position;
    return graphfixture::At(p[0], p[1], p[2]);
}
// Empties `world` down to one grid cell over the box -100..100 that holds
// every node (lookups clamp to it) and an empty graph.
inline void ResetToOneCell(Dravon& world)
{
    world.Columns = 1;
    world.Rows = 1;
    world.Origin = Vector(-100.0f, 0.0f, -100.0f, 1.0f);
    world.Bounds = BoundingBox4{Vector(-100.0f, -100.0f, -100.0f, 1.0f), Vector(100.0f, 100.0f, 100.0f, 1.0f)};
    world.Cells.Add(new DravonCellDescriptor());
    world.ResetGraphStorage();
}

// On a one-cell world: a walking chain along x at height 0 from 0 to 10
// (nodes every 2, simple links both ways) and an island at 40-42 that no
// link reaches. Link ids are taken from `nextLinkId` on.
inline void BuildCorridorAndIsland(Dravon& world, i32& nextLinkId)
{
    i32 previous = -1;
    for (float x = 0.0f; x <= 10.0f; x += 2.0f)
    {
        const i32 node = world.FindOrCreateNode(x, 0.0f, 0.0f);
        ASSERT_GE(node, 0);
        if (previous >= 0)
            LinkBothWays(world, previous, node, DRAVON_LINKKIND_SIMPLE, nextLinkId++);
        previous = node;
    }
    LinkBothWays(world, world.FindOrCreateNode(40.0f, 0.0f, 0.0f), world.FindOrCreateNode(42.0f, 0.0f, 0.0f),
                 DRAVON_LINKKIND_SIMPLE, nextLinkId++);
}
} // namespace twostoreygraph
