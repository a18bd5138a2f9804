/*
 * Checks that a graph whose node template cannot be found refuses creation, logs one error and
 * gains no child.
 */
#include "GraphTestScene.h"
#include "support/LogCapture.h"

namespace
{
class GraphEditorTest : public graphtest::GraphScene
{
};

TEST_F(GraphEditorTest, ANodeTemplateThatNamesNoTemplateIsLoggedAndRefused)
{
    // Setting the property succeeds even for an unknown path; the refusal comes at creation.
    ASSERT_TRUE(Graph.SetPropertyFromString("Node template", "Graph/NoSuchNode"));
    LogCapture log;

    EXPECT_FALSE(GraphUnderTest->OnCreatedInEditor());

    EXPECT_EQ(
        log.Count("Cannot create graph because the 'Node template' property is invalid (Graph/NoSuchNode). "
                  "It should define a full path to a valid Flag template."),
        1);
    EXPECT_EQ(GraphUnderTest->GetChildCount(), 0);
}
} // namespace
