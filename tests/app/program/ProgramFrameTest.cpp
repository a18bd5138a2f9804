// The program's shell posts a game frame through the real renderer in the
// frame order: visible layers and render flags, the frame's start, the end
// of the scene part (waiting for the previous present), the outlines and
// post-processing, the debug path lines, the frame's end and the present.
#include "app/engine/VornexEngine.h"
#include "app/game/Game.h"
#include "app/program/ProgramServices.h"
#include "reflection/config/ConfigRecords.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/thread/RenderThread.h"
#include "renderer/PathDebugGeometry.h"
#include "renderer/RenderFrontEnd.h"
#include "renderer/VornexRenderer.h"
#include "renderer/post/PostProcessor.h"
#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <string>

TEST(ProgramFrame, TheShellsFrameRowsRunTheRenderersFrame)
{
    testsupport::RunningRenderer running;
    std::string why;
    if (!running.Start("vx-program-frame", 64, 36, why))
        GTEST_SKIP() << why;
    Game game;
    ProgramShellServices shell(game, GetVornexEngine());
    VornexRenderer& renderer = GetVornexRenderer();
    const u32 presentedBefore = GetRenderThread().FramesPresented();
    const u32 frameBefore = RenderFrontEnd::GetFrameNumber();

    OutlineParams outlines;
    outlines.m_softness = 0.25f;
    shell.SetRenderLayers(0x4);
    shell.BeginFrame(false);
    shell.FinishScenePart();
    shell.SetPostEffects(0x3, outlines, 0x2);
    // The debug path lines' draw is posted (a deferred call without data).
    const Vector route[2] = {Vector(0.0f, 0.0f, 0.0f, 1.0f), Vector(1.0f, 0.0f, 1.0f, 1.0f)};
    PathDebugGeometry::SetPath(route, 2);
    shell.DrawPathDebug();
    EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), kDeferredCallHeaderBytes);
    PathDebugGeometry::ClearPath();
    testsupport::RenderThreadCall(
        [&]
        {
            EXPECT_EQ(renderer.GetRenderFlags(), 0x4u);
            const RenderSideFrameState& frame = renderer.GetFrameState();
            EXPECT_TRUE(frame.frameOpen);
            EXPECT_FALSE(frame.screenDrawingOnly);
            EXPECT_EQ(frame.outlineMask, 0x3u);
            EXPECT_EQ(frame.postProcessingFlags, 0x2u);
            EXPECT_EQ(GetPostProcessor().GetOutlineParameters().softness, 0.25f)
                << "the parameters travel whole";
        });
    EXPECT_TRUE(shell.EndFrameAndPresent());
    renderer.FlushTasks(true);
    EXPECT_EQ(GetRenderThread().FramesPresented(), presentedBefore + 1);
    EXPECT_EQ(RenderFrontEnd::GetFrameNumber(), frameBefore + 1);

    // A frame of screen elements only.
    shell.BeginFrame(true);
    shell.FinishScenePart();
    testsupport::RenderThreadCall([&] { EXPECT_TRUE(renderer.GetFrameState().screenDrawingOnly); });
    EXPECT_TRUE(shell.EndFrameAndPresent());
    renderer.FlushTasks(true);
    EXPECT_EQ(GetRenderThread().FramesPresented(), presentedBefore + 2);
    testsupport::RenderThreadCall([&] { EXPECT_FALSE(renderer.GetFrameState().frameOpen); });
}
