/*
 * Checks graph entities on data built from the project's sources, once as loaded from a binary
 * scene and once as newly created. The first test finds the nodes by name, checks their links,
 * animates the graph and counts the shapes in its rendering geometry. The second runs the editor's
 * creation step and checks the names, placement and links of the nodes it makes.
 */
#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"

#include "scene/EntityManager.h"
#include "scene/FlagEntity.h"
#include "scene/GraphEntity.h"
#include "scene/GraphGeometry.h"
#include "scene/loading/BinarySceneFormat.h"
#include "scene/rendering/GraphEntityRenderingContext.h"
#include "scene/templates/GraphTemplate.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

// The Shelter scene's patrol network and new graphs made from the project's
// graph template.

namespace
{
class PatrolGraph : public BuiltDataFixture
{
protected:
    void SetUp() override { BuildAndMount(testsupport::DataSourceDir()); }

    // Returns null when the graph has no rendering context, so callers assert on the result before
    // reading it. The cast is unchecked and relies on a graph's context being of the graph kind.
    static const GraphGeometry* GeometryOf(GraphEntity* graph)
    {
        auto* context = static_cast<GraphEntityRenderingContext*>(graph->GetRenderingContext());
        return context != nullptr ? context->GetGeometry() : nullptr;
    }

    LogCapture m_log;
};
} // namespace

TEST_F(PatrolGraph, TheShelterNetworkLoadsWithItsConnectionsAndDraws)
{
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    GraphEntity* graph = GraphEntity::From(Manager.FindEntityByName("PatrolGraph"));
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->GetChildCount(), 4);
    FlagEntity* first = GraphEntity::AsFlag(Manager.FindEntityByName("PatrolFlag1"));
    FlagEntity* second = GraphEntity::AsFlag(Manager.FindEntityByName("PatrolFlag2"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetParent(), graph);
    EXPECT_TRUE(first->HasNeighbour(second));
    EXPECT_TRUE(second->HasNeighbour(first));
    // Its two neighbours are flags 1 and 3: the link with 1 runs both ways, while the one to 3
    // leaves from here.
    ASSERT_EQ(second->GetNeighbourCount(), 2);

    graph->Animate();

    const GraphGeometry* geometry = GeometryOf(graph);
    ASSERT_NE(geometry, nullptr);
    // 1 <-> 2 once, 3 -> 4 and 4 -> 1 straight; 2 -> 3 bends through one
    // point.
    EXPECT_EQ(geometry->GetLines().Size(), 3);
    // The single bent link accounts for both curves, one on each side of its middle point.
    EXPECT_EQ(geometry->GetCurves().Size(), 2);
    // One arrow for each direction: 1 to 2, 2 to 1, 2 to 3, 3 to 4 and 4 to 1. The two-way link
    // shares a line but still has two arrows.
    EXPECT_EQ(geometry->GetArrows().Size(), 5);
    EXPECT_FLOAT_EQ(first->GetNeighbourDistance(second), 4.0f);
    EXPECT_FALSE(m_log.Contains("Unable to")) << m_log.All();
}

TEST_F(PatrolGraph, ANewGraphStartsWithTwoIndexedNodesJoinedBothWays)
{
    Manager.NewScene();
    GraphEntity* graph =
        GraphEntity::From(Manager.CreateEntity("Graph/PatrolGraph", nullptr, Matrix::ONE, 0));
    ASSERT_NE(graph, nullptr);
    ASSERT_STREQ(GraphTemplate::Of(graph->GetTemplate())->GetNodeTemplate().c_str(), "Graph/GraphNode");

    // The test makes this call itself after CreateEntity; the two starting nodes are checked only
    // once it has succeeded.
    ASSERT_TRUE(graph->OnCreatedInEditor()) << m_log.All();

    ASSERT_EQ(graph->GetChildCount(), 2);
    FlagEntity* first = GraphEntity::AsFlag(graph->GetChild(0));
    FlagEntity* second = GraphEntity::AsFlag(graph->GetChild(1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::string nodeName = first->GetTemplate()->GetName();
    // The right side is a std::string, so this compares the text and not the pointers.
    EXPECT_EQ(first->GetName().c_str(), nodeName + "_000");
    EXPECT_EQ(second->GetName().c_str(), nodeName + "_001");
    EXPECT_FLOAT_EQ(second->GetLocalPosition().z, 1.0f);
    EXPECT_TRUE(first->HasNeighbour(second));
    EXPECT_TRUE(second->HasNeighbour(first));

    // The next graph numbers its nodes on from there.
    GraphEntity* another =
        GraphEntity::From(Manager.CreateEntity("Graph/PatrolGraph", nullptr, Matrix::ONE, 0));
    ASSERT_NE(another, nullptr);
    ASSERT_TRUE(another->OnCreatedInEditor());
    // Numbering carries on across graphs in the same scene: _000 and _001 are taken by the first
    // graph, so the first node here gets _002.
    EXPECT_EQ(another->GetChild(0)->GetName().c_str(), nodeName + "_002");
}
