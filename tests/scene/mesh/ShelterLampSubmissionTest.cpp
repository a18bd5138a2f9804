// The Shelter's hall lamp in the scene passes: its mesh data draws a
// translucent shade in the forward pass, so the frame's gathering receives
// its context with the forward flag, and not with the solid non-deferred one.
#include "scene/MeshEntity.h"
#include "scene/loading/BinarySceneFormat.h"
#include "scene/rendering/PassTestScene.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingSceneObserver.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

namespace shelterlampsubmission
{
class ShelterLampSubmission : public BuiltDataFixture
{
protected:
    void SetUp() override { BuildAndMount(testsupport::DataSourceDir()); }
    void TearDown() override
    {
        // Drop the frame lists and run the render tasks still queued while the scene exists; the
        // base class takes the built data down afterwards.
        Manager.ClearFrameLists();
        RenderTaskStream::FlushTasks(true);
        BuiltDataFixture::TearDown();
    }
    // As a member it captures from construction on, before SetUp builds the data, so a failed load
    // can print the build's messages too.
    LogCapture m_log;
};

TEST_F(ShelterLampSubmission, TheHallLampIsGatheredForTheForwardPass)
{
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    MeshEntity* lamp = MeshEntity::From(Manager.FindEntityByName("HallLamp"));
    ASSERT_NE(lamp, nullptr);
    // One box serves as both frustum and ground rectangle: x and z from -20 to 20, with height -10
    // to 10 from Box. The lamp must stand inside it to be gathered.
    GetVornexRenderer().SetMainCamera(passtest::CameraOver(passtest::Box(-20.0f, -20.0f, 20.0f, 20.0f),
                                                           passtest::Box(-20.0f, -20.0f, 20.0f, 20.0f)));
    testsupport::RecordingSceneObserver observer;
    // The steps depend on this order: lists are emptied, filled by gathering, then animated and
    // rendered from. The flush lets posted tasks finish before the submissions are read.
    Manager.ClearFrameLists();
    Manager.GatherVisibleEntities(false, 0, 0);
    Manager.AnimateVisibleEntities(0, 0);
    Manager.RenderVisibleEntities(0, 0, nullptr);
    RenderTaskStream::FlushTasks(true);

    const RenderingContextBase* context = lamp->GetRenderingContext();
    ASSERT_NE(context, nullptr);
    const testsupport::SceneSubmission* submitted = nullptr;
    // If the context was submitted more than once, the last submission is the one checked.
    for (const testsupport::SceneSubmission& submission : observer.Submissions)
        if (submission.Context == context)
            submitted = &submission;
    ASSERT_NE(submitted, nullptr) << "the lamp's context never reached the gathering";
    EXPECT_NE(submitted->Flags & kSceneFlagForward, 0u);
    EXPECT_EQ(submitted->Flags & kSceneFlagSolidNonDeferred, 0u);
}
} // namespace shelterlampsubmission
