#include "app/delegate/GameDelegate.h"
#include "app/game/Game.h"
#include "app/game/GameConsoleScreen.h"
#include "app/game/GameShellServices.h"
#include "core/profiler/Profiler.h"

namespace
{
constexpr u32 kRenderProfilerScope = 5;
constexpr u32 kSceneFlagAmbientOcclusion = 0x80000;
// Block-rendering bit that keeps the renderer's own scene pass from starting.
constexpr u32 kBlockScenePass = 2;
constexpr u32 kPassAfterScene = 128;
constexpr u32 kPassBeforeUI = 64;
constexpr u32 kLoadingScreenSleepMs = 12;
} // namespace

bool Game::Render(bool force)
{
    GameShellServices& shell = Shell();

    if (shell.IsLoadingScreenShown())
    {
        // The render thread draws the loading screen alone; keep it fed.
        shell.FlushRenderTasks(false);
        shell.Sleep(kLoadingScreenSleepMs);
        return !shell.IsDeviceLost();
    }

    ProfilerScope scope(*m_profiler, kRenderProfilerScope);
    if (m_switchRequested)
        return true;

    const bool videoPlaying = shell.IsFullScreenVideoPlaying();
    const bool sceneHidden = m_screenStack.IsSceneHiddenByScreen();
    const bool drawScene = force || (!sceneHidden && !videoPlaying);

    if (drawScene)
        shell.SetRenderLayers(m_blockRenderingMask);
    shell.BeginFrame(drawScene ? videoPlaying : true);

    if (shell.ActivateCamera())
    {
        if (videoPlaying)
        {
            shell.DrawVideo();
            shell.FinishScenePart();
        }
        else if (!drawScene)
        {
            shell.FinishScenePart();
        }
        else
        {
            RenderScenePart(m_blockRenderingMask);
        }

        if (!videoPlaying && shell.IsUIRenderingEnabled())
            shell.RenderUIScreens();
        if (m_console && !shell.IsLoadingScreenShown())
            m_console->Draw(m_clientWidth, m_clientHeight);
        shell.DrawProfilerOverlay(m_clientWidth, m_clientHeight);
    }

    shell.PostCameraMatrices();
    const bool presented = shell.EndFrameAndPresent();
    if (videoPlaying)
        shell.EndVideoFrame();
    return presented;
}

void Game::RenderScenePart(u32 blockMask)
{
    GameShellServices& shell = Shell();

    const u32 sceneFlags = shell.IsAmbientOcclusionEnabled() ? kSceneFlagAmbientOcclusion : 0;
    shell.GatherVisibleEntities(blockMask);
    shell.UpdatePointerRays();
    shell.PrepareRendering(sceneFlags, blockMask);
    if (!(blockMask & kBlockScenePass) && shell.GetVisualizationMode() == 0)
        shell.BeginScenePass(sceneFlags);

    shell.PostCameraMatrices();
    if (m_delegate)
        m_delegate->RenderBeforeScene(shell.GetCamera(), sceneFlags);
    shell.RenderScene(sceneFlags, blockMask);
    shell.FinishScenePart();
    if (m_delegate)
    {
        m_delegate->RenderAfterScene(shell.GetCamera(), sceneFlags);
        m_delegate->OnAfterSceneRender();
    }

    shell.PostCameraMatrices();
    shell.RenderPass(kPassAfterScene);
    if (UIScreen* preFSE = m_preFSEScreen.Get())
        shell.DrawPreFSEScreen(preFSE);
    shell.SetPostEffects(m_outlineMask, m_outlineParams, shell.GetFullScreenEffectFlags() | m_extraFSEFlags);

    shell.PostCameraMatrices();
    shell.RenderPass(kPassBeforeUI);
    if (m_delegate)
        m_delegate->OnBeforeUIRender();
    shell.ClearGatheredLists();
    shell.DrawPathDebug();
}
