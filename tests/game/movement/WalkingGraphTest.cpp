#include "game/movement/DravonWalkingGraph.h"

#include <gtest/gtest.h>

#include <cmath>

// The walking graph's node search in its grid cells and its path costs.
namespace walkinggraphtest
{
Vector At(float x, float y, float z)
{
    return Vector(x, y, z, 1.0f);
}

// Cells are 2 m wide: a point in cell (0, 0) (x and z in [0, 2)) sees the
// nodes of cells -1 to 1 on each axis, that is x and z in [-2, 4).
TEST(WalkingGraphClosestNode, IsTheNearestAmongTheNineCellsAroundThePoint)
{
    struct Case
    {
        const char* name;
        Vector nodes[3];
        int nodeCount;
        Vector point;
        int expected;
    };
    const Case cases[] = {
        {"the nearer of two in the point's cell", {At(0.2f, 0, 0.2f), At(1.5f, 0, 1.5f)}, 2, At(1, 0, 1), 1},
        {"a node in a neighbouring cell", {At(-1.5f, 0, 3.5f)}, 1, At(1, 0, 1), 0},
        {"a node two cells away along x is not seen", {At(4.1f, 0, 1)}, 1, At(1, 0, 1), -1},
        {"a node two cells away along z is not seen", {At(1, 0, -2.1f)}, 1, At(1, 0, 1), -1},
        {"depth does not file a node elsewhere", {At(1, 30, 1)}, 1, At(1, 0, 1), 0},
        {"depth counts in the distance", {At(0.5f, 3, 1), At(3.5f, 0, 1)}, 2, At(1, 0, 1), 1},
        {"a seen node beats a nearer unseen one", {At(-1.9f, 0, 1), At(4.0f, 0, 1)}, 2, At(1.9f, 0, 1), 0},
        {"of equal distances the first added", {At(2, 0, 1), At(0, 0, 1)}, 2, At(1, 0, 1), 0},
        {"negative coordinates round down to their cell", {At(-0.5f, 0, -0.5f)}, 1, At(-3.9f, 0, -3.9f), 0},
        {"an empty graph", {}, 0, At(1, 0, 1), -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DravonWalkingGraph graph;
        for (int i = 0; i < c.nodeCount; ++i)
            EXPECT_EQ(graph.AddNode(c.nodes[i]), i);
        EXPECT_EQ(graph.FindClosestWalkingNode(c.point.x, c.point.y, c.point.z, true), c.expected);
    }
}

TEST(WalkingGraphClosestNode, PassesOverDisabledNodesOnlyWhenAsked)
{
    DravonWalkingGraph graph;
    const i32 near = graph.AddNode(At(1, 0, 1));
    const i32 far = graph.AddNode(At(3, 0, 1));
    graph.SetNodeDisabled(near, true);

    EXPECT_EQ(graph.FindClosestWalkingNode(1, 0, 1, false), near);
    EXPECT_EQ(graph.FindClosestWalkingNode(1, 0, 1, true), far);
    graph.SetNodeDisabled(far, true);
    EXPECT_EQ(graph.FindClosestWalkingNode(1, 0, 1, true), -1);
    graph.SetNodeDisabled(near, false);
    EXPECT_EQ(graph.FindClosestWalkingNode(1, 0, 1, true), near);
}

TEST(WalkingGraphClosestNode, ManyNodesInManyCellsAreEachFoundAtTheirPlace)
{
    // Cells are created out of order: the sorted cell list must still find
    // each one.
    DravonWalkingGraph graph;
    for (int i = 0; i < 40; ++i)
    {
        const float x = static_cast<float>((i * 17) % 40) * 3.0f - 60.0f;
        const float z = static_cast<float>((i * 7) % 5) * 5.0f;
        ASSERT_EQ(graph.AddNode(At(x, 0, z)), i);
    }
    for (int i = 0; i < 40; ++i)
    {
        const Vector position = graph.GetNodePosition(i);
        EXPECT_EQ(graph.FindClosestWalkingNode(position.x + 0.1f, 0, position.z - 0.1f, true), i) << i;
    }
}

TEST(WalkingGraphNodes, OutOfRangeIndicesAreIgnoredAndClearEmptiesTheGraph)
{
    DravonWalkingGraph graph;
    const i32 a = graph.AddNode(At(0, 0, 0));
    const i32 b = graph.AddNode(At(1, 0, 0));
    graph.AddLink(a, b);
    graph.AddLink(b, a);
    graph.AddLink(a, a);
    graph.AddLink(a, 7);
    graph.AddLink(-1, b);
    graph.SetNodeDisabled(9, true);
    EXPECT_EQ(graph.GetLinkCount(a), 1);
    EXPECT_EQ(graph.GetLinkCount(b), 1);
    EXPECT_FALSE(graph.IsNodeDisabled(9));
    EXPECT_EQ(graph.GetNodePosition(5), Vector(0, 0, 0, 0));

    graph.Clear();
    EXPECT_EQ(graph.GetNodeCount(), 0);
    EXPECT_EQ(graph.FindClosestWalkingNode(0, 0, 0, false), -1);
    EXPECT_EQ(graph.AddNode(At(5, 0, 5)), 0);
    EXPECT_EQ(graph.FindClosestWalkingNode(5, 0, 5, false), 0);
}

// A square of corridors with a short cut through a middle node:
//
//   D(0,0,6) ---- C(6,0,6)
//     |             |
//   A(0,0,0) -M- B(6,0,0)      M at (3,0,1): A-M-B is 2 x sqrt(10)
//
class WalkingGraphPaths : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a = graph.AddNode(At(0, 0, 0));
        b = graph.AddNode(At(6, 0, 0));
        c = graph.AddNode(At(6, 0, 6));
        d = graph.AddNode(At(0, 0, 6));
        m = graph.AddNode(At(3, 0, 1));
        graph.AddLink(a, d);
        graph.AddLink(d, c);
        graph.AddLink(c, b);
        graph.AddLink(a, m);
        graph.AddLink(m, b);
    }

    DravonWalkingGraph graph;
    i32 a = -1, b = -1, c = -1, d = -1, m = -1;
};

TEST_F(WalkingGraphPaths, CostIsTheWalkFromTheStartOverTheCheapestLinksToTheGoal)
{
    const float shortCut = 2.0f * std::sqrt(10.0f);
    struct Case
    {
        const char* name;
        Vector from;
        Vector to;
        float cost;
    };
    const Case cases[] = {
        {"from node to node over the short cut", At(0, 0, 0), At(6, 0, 0), shortCut},
        {"the walks to and from the nodes count", At(-0.5f, 0, 0), At(6, 0.5f, 0.5f),
         0.5f + shortCut + std::sqrt(0.5f)},
        {"around the square when it is shorter", At(0, 0, 6), At(6, 0, 6), 6.0f},
        {"start and goal at one node", At(0.3f, 0, 0.4f), At(0, 0, -0.5f), 0.5f + 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        float cost = -1.0f;
        ASSERT_TRUE(graph.FindPath(c.from, c.to, &cost));
        EXPECT_NEAR(cost, c.cost, 1e-4f);
    }
}

TEST_F(WalkingGraphPaths, ADisabledNodeIsWalkedAround)
{
    graph.SetNodeDisabled(m, true);
    float cost = -1.0f;
    ASSERT_TRUE(graph.FindPath(At(0, 0, 0), At(6, 0, 0), &cost));
    EXPECT_NEAR(cost, 18.0f, 1e-4f);
    // Nor is a disabled node an end: the start moves to the next node.
    graph.SetNodeDisabled(m, false);
    graph.SetNodeDisabled(a, true);
    ASSERT_TRUE(graph.FindPath(At(0, 0, 0.5f), At(6, 0, 0), &cost));
    EXPECT_NEAR(cost, std::sqrt(9.25f) + std::sqrt(10.0f), 1e-4f);
}

TEST_F(WalkingGraphPaths, NoPathLeavesTheCostAlone)
{
    const i32 island = graph.AddNode(At(20, 0, 0));
    (void)island;
    float cost = -1.0f;
    EXPECT_FALSE(graph.FindPath(At(0, 0, 0), At(20, 0, 0), &cost));
    EXPECT_EQ(cost, -1.0f);
    // No node near one end.
    EXPECT_FALSE(graph.FindPath(At(0, 0, 0), At(50, 0, 0), &cost));
    EXPECT_FALSE(graph.FindPath(At(50, 0, 0), At(0, 0, 0), &cost));
    EXPECT_EQ(cost, -1.0f);
    // Cut both ways out of A.
    graph.SetNodeDisabled(d, true);
    graph.SetNodeDisabled(m, true);
    EXPECT_FALSE(graph.FindPath(At(0, 0, 0), At(6, 0, 0), &cost));
    // A path is found without a cost output too.
    graph.SetNodeDisabled(m, false);
    EXPECT_TRUE(graph.FindPath(At(0, 0, 0), At(6, 0, 0), nullptr));
    EXPECT_EQ(cost, -1.0f);
}

TEST(WalkingGraphPathsEmpty, AnEmptyGraphHasNoPath)
{
    DravonWalkingGraph graph;
    float cost = -1.0f;
    EXPECT_FALSE(graph.FindPath(At(0, 0, 0), At(0, 0, 0), &cost));
    EXPECT_EQ(cost, -1.0f);
}
} // namespace walkinggraphtest
