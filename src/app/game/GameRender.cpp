#include "app/camera/GameCameraController.h"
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
// Full-screen-effect flag bits of the game's own switches.
constexpr u32 kEffectFullScreen = 1;
constexpr u32 kEffectAntiAliasing = 4;

// The later passes draw with the matrices the frame's activation computed;
// other drawing in between may have posted its own.
void RepostCameraMatrices(GameCameraController* controller)
{
    if (controller)
        controller->GetCamera().UpdateMatrices(false);
}

BaseCamera* CameraOf(GameCameraController* controller)
{
    return controller ? &controller->GetCamera() : nullptr;
}
} // namespace

bool Game::ActivateCamera()
{
    // Without a camera there is nothing to draw the scene from.
    if (!m_cameraController)
        return false;
    m_cameraController->PostZoomScale();
    u32 width = 0;
    u32 height = 0;
    Shell().GetBackBufferSize(width, height);
    if (width == 0 || height == 0)
    {
        width = m_clientWidth;
        height = m_clientHeight;
    }
    GameCameraControllerCamera& camera = m_cameraController->GetCamera();
    camera.SetViewport(0, 0, width, height, 0.0f, 1.0f);
    return camera.Activate(true);
}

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

    if (ActivateCamera())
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

    RepostCameraMatrices(m_cameraController);
    const bool presented = shell.EndFrameAndPresent();
    if (videoPlaying)
        shell.EndVideoFrame();
    return presented;
}

void Game::RenderScenePart(u32 blockMask)
{
    GameShellServices& shell = Shell();

    const u32 sceneFlags = m_ambientOcclusionEnabled ? kSceneFlagAmbientOcclusion : 0;
    shell.GatherVisibleEntities(blockMask);
    shell.UpdatePointerRays();
    shell.PrepareRendering(sceneFlags, blockMask);
    if (!(blockMask & kBlockScenePass) && shell.GetVisualizationMode() == 0)
        shell.BeginScenePass(sceneFlags);

    RepostCameraMatrices(m_cameraController);
    if (m_delegate)
        m_delegate->RenderBeforeScene(CameraOf(m_cameraController), sceneFlags);
    shell.RenderScene(sceneFlags, blockMask);
    shell.FinishScenePart();
    if (m_delegate)
    {
        m_delegate->RenderAfterScene(CameraOf(m_cameraController), sceneFlags);
        m_delegate->OnAfterSceneRender();
    }

    RepostCameraMatrices(m_cameraController);
    shell.RenderPass(kPassAfterScene);
    if (UIScreen* preFSE = m_preFSEScreen.Get())
        shell.DrawPreFSEScreen(preFSE);
    shell.SetPostEffects(m_outlineMask, m_outlineParams, FullScreenEffectFlags());

    RepostCameraMatrices(m_cameraController);
    shell.RenderPass(kPassBeforeUI);
    if (m_delegate)
        m_delegate->OnBeforeUIRender();
    shell.ClearGatheredLists();
    shell.DrawPathDebug();
}

u32 Game::FullScreenEffectFlags() const
{
    return (m_antiAliasingEnabled ? kEffectAntiAliasing : 0) |
           (m_fullScreenEffectsEnabled ? kEffectFullScreen : 0) | m_extraFSEFlags;
}
