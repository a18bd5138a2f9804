// The link nearest a point, where routes start and end: the breadth walk
// from the nearest node, the type filters, and the second look in the x/z
// plane when the best point lies on another height.
#include "game/movement/DravonPathSearch.h"
#include "game/movement/PathGraphFixture.h"

#include <gtest/gtest.h>

namespace pathnodesforpointtest
{
using graphfixture::At;

class PathNodesForPoint : public pathgraphfixture::PathGraphTest
{
};

TEST_F(PathNodesForPoint, TheNearestQualifyingLinkOfTheWalkWins)
{
    struct Case
    {
        const char* name;
        Vector point;
        bool startType;
        bool simpleOnly;
        i32 disabled;
        i32 source;
        i32 target;
        Vector nearest;
    };
    const Case cases[] = {
        {"a point beside a simple piece", At(3.4f, 1, 0.2f), true, false, -1, G[3], G[4], At(3.4f, 1, 0)},
        {"on a node its first link wins the tie", At(3, 1, 0), true, false, -1, G[3], G[2], At(3, 1, 0)},
        {"a disabled nearest node is walked from", At(3.4f, 1, 0.2f), true, false, G[3], G[3], G[4],
         At(3.4f, 1, 0)},
        {"the ladder is nearest", At(2.2f, 1, 0.8f), false, false, -1, G[2], U[2], At(2, 1, 0.8f)},
        {"no path starts on a ladder", At(2.2f, 1, 0.8f), true, false, -1, G[2], G[3], At(2.2f, 1, 0)},
        {"a door's links may start a path", At(4.6f, 1, 0.1f), true, false, -1, G[5], G[4], At(4.6f, 1, 0)},
        // From G5 the walk reaches G4 and G6 over door links; their simple
        // links come next, each measured from the side met first.
        {"simple only passes over the door's links", At(4.6f, 1, 0.1f), true, true, -1, G[4], G[3],
         At(4, 1, 0)},
        {"the stairs are measured along their slope", At(9.4f, 1, 1.6f), true, false, -1, S[1], S[2],
         At(9.5f, 1, 1.5f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.disabled >= 0)
            Disable(c.disabled);
        const DravonPointNodes found =
            DravonPathSearch::FindNodesForPoint(*m_world, c.point, c.startType, c.simpleOnly);
        EXPECT_EQ(found.Source, c.source);
        EXPECT_EQ(found.Target, c.target);
        EXPECT_NEAR(found.Nearest.x, c.nearest.x, 1e-5f);
        EXPECT_NEAR(found.Nearest.y, c.nearest.y, 1e-5f);
        EXPECT_NEAR(found.Nearest.z, c.nearest.z, 1e-5f);
        EXPECT_EQ(found.Nearest.w, 1.0f);
        if (c.disabled >= 0)
            Disable(c.disabled, false);
    }
}

TEST_F(PathNodesForPoint, WithoutANodeNearbyThereIsNoLink)
{
    const DravonPointNodes far = DravonPathSearch::FindNodesForPoint(*m_world, At(40, 1, 40), false, false);
    EXPECT_EQ(far.Source, -1);
    EXPECT_EQ(far.Target, -1);
    // Between the storeys no node lies in the cells around the point.
    const DravonPointNodes between = DravonPathSearch::FindNodesForPoint(*m_world, At(6, 1, 2), false, false);
    EXPECT_EQ(between.Source, -1);
    EXPECT_EQ(between.Target, -1);
    // A node without links gives no link either.
    const i32 lone = m_world->FindOrCreateNode(14, 1, 6);
    const DravonPointNodes alone = DravonPathSearch::FindNodesForPoint(*m_world, At(14, 1, 6), false, false);
    EXPECT_GE(lone, 0);
    EXPECT_EQ(alone.Source, -1);
    EXPECT_EQ(alone.Target, -1);
}

// Two simple links at different depths, joined by a ladder: A(0, 1, 1) -
// B(1, 1, 1) at depth 1 and C(0, 5, 0) - D(1, 5, 0) at depth 5. A point at
// depth 5 is nearest C-D in 3D, but A-B in the x/z plane. Near C the walk
// goes C, D, B and meets A-B from B.
class PathNodesForPointDepths : public graphfixture::GraphRoomTest
{
protected:
    void SetUp() override
    {
        graphfixture::GraphRoomTest::SetUp();
        AddRoom("Gallery", graphfixture::WorldBox(-3, 0, -3, 4, 6, 4));
        Dravon& world = Build();
        a = world.FindOrCreateNode(0, 1, 1);
        b = world.FindOrCreateNode(1, 1, 1);
        c = world.FindOrCreateNode(0, 5, 0);
        d = world.FindOrCreateNode(1, 5, 0);
        Link(a, b, DRAVON_LINKKIND_SIMPLE);
        Link(b, d, DRAVON_LINKKIND_LADDER);
        Link(d, c, DRAVON_LINKKIND_SIMPLE);
    }

    void Link(i32 from, i32 to, u32 type)
    {
        for (const i32 node : {from, to})
        {
            DravonWalkingNode& walkingNode = *m_world->GetNode(node);
            DravonWalkingLink& link = walkingNode.Links[walkingNode.LinkCount++];
            link = DravonWalkingLink();
            link.Target = node == from ? to : from;
            link.Type = type;
        }
    }

    i32 a = -1, b = -1, c = -1, d = -1;
};

TEST_F(PathNodesForPointDepths, ABestPointOnAnotherHeightIsLookedForAgainInThePlane)
{
    struct Case
    {
        const char* name;
        Vector point;
        bool plane;
        i32 source;
        i32 target;
        Vector nearest;
    };
    const Case cases[] = {
        {"within 1.0 of the height the 3D answer stands", At(0.5f, 5, 0.9f), false, c, d, At(0.5f, 5, 0)},
        {"2.2 above it the plane's answer replaces it", At(0.5f, 5, 2.2f), false, a, b, At(0.5f, 1, 1)},
        {"asked in the plane, depth is ignored", At(0.5f, 5, 0.9f), true, b, a, At(0.5f, 1, 1)},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        const DravonPointNodes found =
            DravonPathSearch::FindNodesForPoint(*m_world, k.point, true, true, k.plane);
        EXPECT_EQ(found.Source, k.source);
        EXPECT_EQ(found.Target, k.target);
        EXPECT_NEAR(found.Nearest.x, k.nearest.x, 1e-5f);
        EXPECT_NEAR(found.Nearest.y, k.nearest.y, 1e-5f);
        EXPECT_NEAR(found.Nearest.z, k.nearest.z, 1e-5f);
    }
}
} // namespace pathnodesforpointtest
