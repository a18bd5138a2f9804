#pragma once
// The two-storey walking graph (TwoStoreyGraph.h) on a world of its own,
// built over one room "Block", for the path-search tests.
#include "game/entities/DravonGameEntity.h"
#include "game/movement/GraphRoomFixture.h"
#include "game/movement/TwoStoreyGraph.h"

#include <gtest/gtest.h>

#include <memory>

namespace pathgraphfixture
{
using graphfixture::At;

// The node names G, U and S are the graph's own (TwoStoreyNodes).
class PathGraphTest : public graphfixture::GraphRoomTest, protected twostoreygraph::TwoStoreyNodes
{
protected:
    static constexpr i32 kStairsLinkId = twostoreygraph::kStairsLinkId;
    static constexpr i32 kLadderLinkId = twostoreygraph::kLadderLinkId;

    void SetUp() override
    {
        graphfixture::GraphRoomTest::SetUp();
        AddRoom("Block", twostoreygraph::TwoStoreyRoomBox());
        Dravon& world = Build();
        m_door = std::make_unique<DravonGameEntity>();
        m_door->SetName("CellarDoor");
        static_cast<twostoreygraph::TwoStoreyNodes&>(*this) = twostoreygraph::LayTwoStoreyGraph(world, *m_door);
    }
    void TearDown() override
    {
        m_world.reset();
        m_door.reset();
        graphfixture::GraphRoomTest::TearDown();
    }

    // A link each way between two nodes, sharing one id.
    void Link(i32 a, i32 b, u32 type, i32 id) { twostoreygraph::LinkBothWays(*m_world, a, b, type, id); }

    // The link from a to b; fails the test when there is none.
    const DravonWalkingLink& LinkOf(i32 a, i32 b) const { return twostoreygraph::LinkBetween(*m_world, a, b); }

    Vector PositionOf(i32 node) const { return twostoreygraph::NodePosition(*m_world, node); }

    void Disable(i32 node, bool disabled = true) { m_world->GetNode(node)->DisableCount = disabled ? 1 : 0; }

    std::unique_ptr<DravonGameEntity> m_door;
};
} // namespace pathgraphfixture
