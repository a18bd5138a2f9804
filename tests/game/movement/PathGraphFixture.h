#pragma once
// A two-storey walking graph laid by hand for the path-search tests, on
// cells of 1 (a point sees the nodes within a cell or so of it), every node
// at depth 1, every link one unit along x unless said:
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
#include "game/entities/DravonGameEntity.h"
#include "game/movement/GraphRoomFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace pathgraphfixture
{
using graphfixture::At;

class PathGraphTest : public graphfixture::GraphRoomTest
{
protected:
    static constexpr i32 kStairsLinkId = 500;
    static constexpr i32 kLadderLinkId = 400;

    void SetUp() override
    {
        graphfixture::GraphRoomTest::SetUp();
        AddRoom("Block", graphfixture::WorldBox(-3, 0, -3, 16, 2, 8));
        Dravon& world = Build();
        for (i32 x = 0; x <= 8; ++x)
            G[x] = world.FindOrCreateNode(static_cast<float>(x), 1, 0);
        for (i32 x = 2; x <= 12; ++x)
            U[x] = world.FindOrCreateNode(static_cast<float>(x), 1, 4);
        for (i32 k = 1; k <= 3; ++k)
            S[k] = world.FindOrCreateNode(static_cast<float>(8 + k), 1, static_cast<float>(k));
        i32 id = 0;
        for (i32 x = 0; x < 8; ++x)
            Link(G[x], G[x + 1], DRAVON_LINKKIND_SIMPLE, id++);
        id = 100;
        for (i32 x = 2; x < 12; ++x)
            Link(U[x], U[x + 1], DRAVON_LINKKIND_SIMPLE, id++);
        Link(G[2], U[2], DRAVON_LINKKIND_LADDER, kLadderLinkId);
        Link(G[8], S[1], DRAVON_LINKKIND_STAIRS, kStairsLinkId);
        Link(S[1], S[2], DRAVON_LINKKIND_STAIRS, kStairsLinkId);
        Link(S[2], S[3], DRAVON_LINKKIND_STAIRS, kStairsLinkId);
        Link(S[3], U[12], DRAVON_LINKKIND_STAIRS, kStairsLinkId);
        m_door = std::make_unique<DravonGameEntity>();
        m_door->SetName("CellarDoor");
        world.AssignDoorsToNodes(G[5], m_door.get());
    }
    void TearDown() override
    {
        m_world.reset();
        m_door.reset();
        graphfixture::GraphRoomTest::TearDown();
    }

    // A link each way between two nodes, sharing one id.
    void Link(i32 a, i32 b, u32 type, i32 id)
    {
        for (const i32 from : {a, b})
        {
            DravonWalkingNode& node = *m_world->GetNode(from);
            ASSERT_LT(node.LinkCount, DravonWalkingNode::kMaxLinks);
            DravonWalkingLink& link = node.Links[node.LinkCount++];
            link = DravonWalkingLink();
            link.Target = from == a ? b : a;
            link.Type = type;
            link.LinkId = id;
        }
    }

    // The link from a to b; fails the test when there is none.
    const DravonWalkingLink& LinkOf(i32 a, i32 b) const
    {
        const DravonWalkingNode& node = *m_world->GetNode(a);
        for (u16 l = 0; l < node.LinkCount; ++l)
        {
            if (node.Links[l].Target == b)
                return node.Links[l];
        }
        ADD_FAILURE() << "no link " << a << " > " << b;
        return node.Links[0];
    }

    Vector PositionOf(i32 node) const
    {
        const float* p = m_world->GetNode(node)->Position;
        return At(p[0], p[1], p[2]);
    }

    void Disable(i32 node, bool disabled = true) { m_world->GetNode(node)->DisableCount = disabled ? 1 : 0; }

    i32 G[9] = {};
    i32 U[13] = {};
    i32 S[4] = {};
    std::unique_ptr<DravonGameEntity> m_door;
};
} // namespace pathgraphfixture
