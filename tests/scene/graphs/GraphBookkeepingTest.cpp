/*
 * Checks what a graph works out about its flags when it rebuilds: how many connections enter each
 * flag, which flag precedes it, and its distance from a chosen root. Each of these tests adds
 * flags in a deliberate child order, connects them and rebuilds, because both the root and the
 * predecessor depend on that order. The remaining tests cover when a rebuild is due, the graph's
 * bounds and which pairs of flags may be connected.
 */
#include "GraphTestScene.h"

using graphtest::Point;

namespace
{
class GraphBookkeepingTest : public graphtest::GraphScene
{
};

TEST_F(GraphBookkeepingTest, IncomingCountsAndPredecessorsFollowTheConnections)
{
    FlagEntity* a = AddFlag(Point(0, 0, 0));
    FlagEntity* b = AddFlag(Point(2, 0, 0));
    FlagEntity* c = AddFlag(Point(4, 0, 0));
    Connect(a, c);
    Connect(b, c);
    Connect(c, b);

    Rebuild();

    // c is entered from both a and b, b from c, and a from nowhere, which is why a has no
    // predecessor.
    EXPECT_EQ(a->GetIncomingCount(), 0);
    EXPECT_EQ(b->GetIncomingCount(), 1);
    EXPECT_EQ(c->GetIncomingCount(), 2);
    EXPECT_EQ(a->GetPredecessor(), nullptr);
    EXPECT_EQ(b->GetPredecessor(), c);
    // The first flag in child order that leads to c.
    EXPECT_EQ(c->GetPredecessor(), a);
}

TEST_F(GraphBookkeepingTest, TheRootIsTheFirstUnenteredFlagWhateverItsChildOrder)
{
    // Child order b, c, a; the chain runs a -> b -> c.
    FlagEntity* b = AddFlag(Point(0, 0, 3));
    FlagEntity* c = AddFlag(Point(4, 0, 3));
    FlagEntity* a = AddFlag(Point(0, 0, 0));
    Connect(a, b);
    Connect(b, c);

    Rebuild();

    // a is the last child but the one flag nothing leads to, so counting starts there: 0, then 3
    // along z, then 3 + 4 = 7.
    EXPECT_FLOAT_EQ(a->GetGraphDistance(), 0.0f);
    EXPECT_FLOAT_EQ(b->GetGraphDistance(), 3.0f);
    EXPECT_FLOAT_EQ(c->GetGraphDistance(), 7.0f);
}

TEST_F(GraphBookkeepingTest, WhenEveryFlagIsEnteredTheFirstFlagWithOneConnectionIsTheRoot)
{
    // a leads to b and c, both lead back: every flag is entered; b is the
    // first with exactly one connection.
    FlagEntity* a = AddFlag(Point(0, 0, 0));
    FlagEntity* b = AddFlag(Point(0, 0, 2));
    FlagEntity* c = AddFlag(Point(3, 0, 0));
    Connect(a, b);
    Connect(a, c);
    Connect(b, a);
    Connect(c, a);

    Rebuild();

    // From b it is 2 back to a, then 3 on to c, which makes 5. Taking the first child as root
    // would have given a 0.
    EXPECT_FLOAT_EQ(b->GetGraphDistance(), 0.0f);
    EXPECT_FLOAT_EQ(a->GetGraphDistance(), 2.0f);
    EXPECT_FLOAT_EQ(c->GetGraphDistance(), 5.0f);
}

TEST_F(GraphBookkeepingTest, WithoutAnyRootDistancesKeepTheirValues)
{
    // A two-way triangle: every flag is entered and has two connections.
    FlagEntity* a = AddFlag(Point(0, 0, 0));
    FlagEntity* b = AddFlag(Point(0, 0, 2));
    FlagEntity* c = AddFlag(Point(3, 0, 0));
    for (FlagEntity* from : {a, b, c})
    {
        for (FlagEntity* to : {a, b, c})
        {
            if (from != to)
                Connect(from, to);
        }
    }
    // Set before the rebuild, so that a reset to 0 or a fresh measurement would show.
    a->SetGraphDistance(7.0f);
    b->SetGraphDistance(8.0f);

    const GraphGeometry& geometry = Rebuild();

    EXPECT_FLOAT_EQ(a->GetGraphDistance(), 7.0f);
    EXPECT_FLOAT_EQ(b->GetGraphDistance(), 8.0f);
    // Three two-way pairs, each drawn once.
    EXPECT_EQ(geometry.GetLines().Size(), 3);
    // Lines are shared by a pair but arrows are not: each of the six connections has its own.
    EXPECT_EQ(geometry.GetArrows().Size(), 6);
}

TEST_F(GraphBookkeepingTest, RebuildRunsOnceAfterAChangeAndPrunesDeadDestinations)
{
    FlagEntity* a = AddFlag(Point(0, 0, 0));
    FlagEntity* b = AddFlag(Point(0, 0, 2));
    Connect(a, b);
    // Connecting leaves the graph both waiting for a rebuild and flagged for animation; the
    // rebuild clears both, so an unchanged graph drops out of animation.
    ASSERT_TRUE(GraphUnderTest->IsRebuildNeeded());
    ASSERT_NE(GraphUnderTest->CheckFlag(kEntityFlagAnimatedByScene), 0u);

    GraphUnderTest->Animate();
    EXPECT_FALSE(GraphUnderTest->IsRebuildNeeded());
    EXPECT_EQ(GraphUnderTest->CheckFlag(kEntityFlagAnimatedByScene), 0u);
    // The lengths are measured by the rebuild.
    EXPECT_FLOAT_EQ(a->GetConnections()[0].GetLength(), 2.0f);
    EntityRenderingContext* built = GraphUnderTest->GetRenderingContext();
    GraphUnderTest->Animate();
    // An unchanged pointer shows that the second Animate kept the context of the first.
    EXPECT_EQ(GraphUnderTest->GetRenderingContext(), built);

    // Losing a child asks for a rebuild, which drops the dead connection
    // before any geometry is built.
    Manager.DestroyEntity(b);
    EXPECT_TRUE(GraphUnderTest->IsRebuildNeeded());
    GraphUnderTest->Animate();
    EXPECT_EQ(a->GetNeighbourCount(), 0);
    auto* context = static_cast<GraphEntityRenderingContext*>(GraphUnderTest->GetRenderingContext());
    // A graph with nothing left to draw still gets a context; its geometry is merely empty.
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetGeometry()->GetLines().Size(), 0);
    EXPECT_EQ(context->GetGeometry()->GetArrows().Size(), 0);
}

TEST_F(GraphBookkeepingTest, LocalBoundsSpanTheLiftedFlags)
{
    AddFlag(Point(-2, 0, 1));
    AddFlag(Point(3, 1, -4));

    GraphUnderTest->RecomputeBounds();

    const BoundingBox4& box = GraphUnderTest->GetLocalBounds();
    // Only y is lifted, by 0.4: flags at heights 0 and 1 span 0.4 to 1.4, while x and z are the
    // plain extremes without a margin.
    EXPECT_FLOAT_EQ(box.min.x, -2.0f);
    EXPECT_FLOAT_EQ(box.min.y, 0.4f);
    EXPECT_FLOAT_EQ(box.min.z, -4.0f);
    EXPECT_FLOAT_EQ(box.max.x, 3.0f);
    EXPECT_FLOAT_EQ(box.max.y, 1.4f);
    EXPECT_FLOAT_EQ(box.max.z, 1.0f);
    // Recomputing the bounds leaves a rebuild pending.
    EXPECT_TRUE(GraphUnderTest->IsRebuildNeeded());
}

TEST_F(GraphBookkeepingTest, ConnectFlagsJoinsOnlyTwoDistinctFlagChildren)
{
    FlagEntity* a = AddFlag(Point(0, 0, 0));
    FlagEntity* b = AddFlag(Point(0, 0, 2));
    // Identity puts the outsider exactly where a stands, so its rejection must rest on not being a
    // child of the graph, not on its position.
    Matrix elsewhere = Matrix::ONE;
    FlagEntity* outsider =
        GraphEntity::AsFlag(Manager._CreateEntity(&Flag, nullptr, elsewhere, 0, SafePointer<Player>()));
    ASSERT_NE(outsider, nullptr);

    // The same flag twice, an outsider at either end and null are all ignored, leaving no
    // connection behind.
    GraphUnderTest->ConnectFlags(a, a);
    GraphUnderTest->ConnectFlags(a, outsider);
    GraphUnderTest->ConnectFlags(outsider, a);
    GraphUnderTest->ConnectFlags(a, nullptr);
    EXPECT_EQ(a->GetNeighbourCount(), 0);
    EXPECT_EQ(outsider->GetNeighbourCount(), 0);

    GraphUnderTest->ConnectFlags(a, b);
    EXPECT_TRUE(a->HasNeighbour(b));
}
} // namespace
