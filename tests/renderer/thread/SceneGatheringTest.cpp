// Scene gathering on the real render thread: contexts posted between
// render tasks 40 and 41 land in the scene lists with keys from the render
// camera, a context posted outside a window is drawn at once, a context that
// dies leaves the lists, and the observer hears every submission whether the
// renderer runs or not.
#include "../passes/FakeSceneContext.h"

#include "renderer/SceneSubmissionObserver.h"
#include "renderer/VornexRenderer.h"
#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scenegathertest
{
using scenefakes::FakeSceneContext;

// A camera at (0, 0, -10) looking along +z.
Matrix GatherView()
{
    Matrix cameraToWorld = Matrix::ONE;
    cameraToWorld.rows[3] = Vector(0.0f, 0.0f, -10.0f, 1.0f);
    Matrix view;
    view.Inverse(cameraToWorld);
    return view;
}

class SceneGatheringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        if (!m_running.Start("vx-scene-gathering", 64, 36, why))
            GTEST_SKIP() << why;
        Matrix projection;
        projection.LoadPerspectiveFovLH(60.0f, 16.0f / 9.0f, 0.5f, 100.0f);
        Renderer().SetCameraMatrices(GatherView(), projection, Matrix::ONE);
        Renderer().SetOutlineMask(~0u);
    }
    void TearDown() override
    {
        // Nothing listed may outlive the test's contexts.
        EndFrame();
        m_running.Stop();
    }

    static VornexRenderer& Renderer() { return GetVornexRenderer(); }
    // The frame's end closes the window and empties the lists.
    static void EndFrame()
    {
        Renderer().BeginFrame(nullptr, false);
        Renderer().EndFrame();
        Renderer().Present(0);
        Renderer().FlushTasks(true);
    }
    // Reads the lists where they live.
    template <typename Work> static void OnRenderThread(Work work)
    {
        testsupport::RenderThreadCall([&] { work(Renderer().GetSceneLists()); });
    }

    testsupport::RunningRenderer m_running;
};

class CountingObserver final : public SceneSubmissionObserver
{
public:
    void OnBeginSceneGathering() override { Calls.push_back("begin"); }
    void OnGatherRenderingContext(RenderingContextBase*, u32 flags) override
    {
        Calls.push_back("gather " + std::to_string(flags));
    }
    void OnRenderScenePass(u32 flags) override { Calls.push_back("pass " + std::to_string(flags)); }
    std::vector<std::string> Calls;
};
} // namespace scenegathertest

using namespace scenegathertest;

TEST_F(SceneGatheringTest, ContextsPostedInAWindowLandInTheListsWithTheRenderCamerasKeys)
{
    FakeSceneContext deferred(Vector(0.0f, 0.0f, 5.0f, 1.0f));
    FakeSceneContext forward(Vector(0.0f, 0.0f, 5.0f, 1.0f));
    FakeSceneContext outlined;
    outlined.OutlineMask = 0x4;
    FakeSceneContext otherGroup;
    otherGroup.OutlineMask = 0x1;
    Renderer().SetOutlineMask(0x6);
    Renderer().BeginSceneGathering();
    Renderer().GatherRenderingContext(&deferred, kSceneFlagGBuffer);
    Renderer().GatherRenderingContext(&forward, kSceneFlagForward);
    Renderer().GatherRenderingContext(&outlined, kSceneFlagOutlined);
    Renderer().GatherRenderingContext(&otherGroup, kSceneFlagOutlined);
    Renderer().GatherRenderingContext(nullptr, kSceneFlagGBuffer);
    Renderer().FlushTasks(true);

    OnRenderThread(
        [&](const SceneLists& lists)
        {
            EXPECT_TRUE(lists.IsGathering());
            ASSERT_EQ(lists.GetDeferredCount(), 1u);
            EXPECT_EQ(lists.GetDeferred(0).context, &deferred);
            ASSERT_EQ(lists.GetForwardCount(), 1u);
            EXPECT_EQ(lists.GetForwardItem(0).context, &forward);
            // The unit box at z = 5 seen from z = -10: its nearest face is
            // 14 ahead.
            EXPECT_FLOAT_EQ(lists.GetForwardKey(0).key, 10014.0f);
            ASSERT_EQ(lists.GetOutlinedCount(), 1u);
            EXPECT_EQ(lists.GetOutlined(0).context, &outlined);
        });
    EXPECT_TRUE(deferred.Draws.empty() && forward.Draws.empty()) << "gathered, not drawn";
}

TEST_F(SceneGatheringTest, AContextPostedOutsideAWindowIsDrawnAtOnce)
{
    FakeSceneContext context(Vector(1.0f, 2.0f, 3.0f, 1.0f));
    Renderer().GatherRenderingContext(&context, kSceneFlagGBuffer | 0x1000);
    Renderer().FlushTasks(true);
    ASSERT_EQ(context.Draws.size(), 1u);
    EXPECT_EQ(context.Draws[0].pass, kScenePassImmediate);
    EXPECT_EQ(context.Draws[0].flags, kSceneFlagGBuffer | 0x1000u);
    EXPECT_EQ(context.Draws[0].colour, Vector(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(context.Draws[0].world, context.GetWorldMatrix());
    OnRenderThread([](const SceneLists& lists) { EXPECT_EQ(lists.GetDeferredCount(), 0u); });

    // After a window's frame has ended, contexts draw at once again.
    Renderer().BeginSceneGathering();
    Renderer().GatherRenderingContext(&context, kSceneFlagGBuffer);
    EndFrame();
    Renderer().GatherRenderingContext(&context, kSceneFlagForward);
    Renderer().FlushTasks(true);
    ASSERT_EQ(context.Draws.size(), 2u);
    EXPECT_EQ(context.Draws[1].flags, kSceneFlagForward);
}

TEST_F(SceneGatheringTest, AContextThatDiesWhileListedLeavesTheLists)
{
    FakeSceneContext kept;
    auto* dying = new FakeSceneContext();
    dying->OutlineMask = 1;
    Renderer().BeginSceneGathering();
    Renderer().GatherRenderingContext(dying, 0x2E0);
    Renderer().GatherRenderingContext(&kept, 0x2E0);
    Renderer().FlushTasks(true);
    OnRenderThread([&](const SceneLists&) { delete dying; });
    OnRenderThread(
        [&](const SceneLists& lists)
        {
            ASSERT_EQ(lists.GetDeferredCount(), 1u);
            EXPECT_EQ(lists.GetDeferred(0).context, &kept);
            ASSERT_EQ(lists.GetForwardCount(), 1u);
            EXPECT_EQ(lists.GetForwardItem(0).context, &kept);
            EXPECT_EQ(lists.GetOutlinedCount(), 0u);
        });
}

// The observer hears every call first, also while the renderer is stopped
// (when nothing is posted).
TEST(SceneSubmissionObserverTest, HearsEveryCallWhetherTheRendererRunsOrNot)
{
    VornexRenderer& renderer = GetVornexRenderer();
    ASSERT_FALSE(renderer.IsRunning());
    CountingObserver observer;
    renderer.SetSceneSubmissionObserver(&observer);
    FakeSceneContext context;
    renderer.BeginSceneGathering();
    renderer.GatherRenderingContext(&context, 0x60);
    const Vector grey(0.5f, 0.5f, 0.5f, 1.0f);
    renderer.RenderScenePass(0x10000, &grey);
    renderer.SetSceneSubmissionObserver(nullptr);
    renderer.BeginSceneGathering();
    EXPECT_EQ(observer.Calls, (std::vector<std::string>{"begin", "gather 96", "pass 65536"}));
    EXPECT_TRUE(context.Draws.empty());
}
