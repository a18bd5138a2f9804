// The Shelter scene's patrol graph in the scene passes: once its flags are
// loaded and the camera sees it, the frame's gathering receives its context
// for the forward pass.
#include "scene/GraphEntity.h"
#include "support/SourcePaths.h"
#include "scene/loading/BinarySceneFormat.h"
#include "scene/rendering/GraphEntityRenderingContext.h"
#include "scene/rendering/PassTestScene.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingSceneObserver.h"

#include <gtest/gtest.h>

namespace graphsubmission
{
class GraphSceneSubmission : public BuiltDataFixture
{
protected:
    void SetUp() override { BuildAndMount(testsupport::DataSourceDir()); }
    void TearDown() override
    {
        Manager.ClearFrameLists();
        RenderTaskStream::FlushTasks(true);
        BuiltDataFixture::TearDown();
    }
    LogCapture m_log;
};

TEST_F(GraphSceneSubmission, TheShelterPatrolGraphIsGatheredForTheForwardPass)
{
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    GraphEntity* graph = GraphEntity::From(Manager.FindEntityByName("PatrolGraph"));
    ASSERT_NE(graph, nullptr);
    GetVornexRenderer().SetMainCamera(passtest::CameraOver(passtest::Box(-20.0f, -20.0f, 20.0f, 20.0f),
                                                           passtest::Box(-20.0f, -20.0f, 20.0f, 20.0f)));
    testsupport::RecordingSceneObserver observer;

    // The first frame rebuilds the drawing; the second draws the new one.
    for (int frame = 0; frame < 2; ++frame)
    {
        observer.Clear();
        Manager.ClearFrameLists();
        Manager.GatherVisibleEntities(false, 0, 0);
        Manager.AnimateVisibleEntities(0, 0);
        Manager.RenderVisibleEntities(0, 0, nullptr);
    }
    RenderTaskStream::FlushTasks(true);

    auto* context = static_cast<GraphEntityRenderingContext*>(graph->GetRenderingContext());
    ASSERT_NE(context, nullptr);
    ASSERT_NE(context->GetGeometry(), nullptr);
    const testsupport::SceneSubmission* submitted = nullptr;
    for (const testsupport::SceneSubmission& submission : observer.Submissions)
        if (submission.Context == context)
            submitted = &submission;
    ASSERT_NE(submitted, nullptr) << "the graph's context never reached the gathering";
    EXPECT_NE(submitted->Flags & kSceneFlagForward, 0u);
}
} // namespace graphsubmission
