#include "app/camera/GameCameraController.h"
#include "app/delegate/GameDelegate.h"
#include "app/game/Game.h"
#include "app/game/GameConsoleScreen.h"
#include "app/game/GameShellServices.h"
#include "core/profiler/Profiler.h"
#include "renderer/VornexRenderer.h"
#include "scene/EntityManager.h"
#include "scene/rendering/SceneRenderPasses.h"

namespace
{
constexpr u32 kRenderProfilerScope = 5;
constexpr u32 kSceneFlagAmbientOcclusion = 0x80000;
// Block-rendering bit that keeps the renderer's own scene pass from starting.
constexpr u32 kBlockScenePass = 2;
// The mouse buttons whose clicks pick entities.
constexpr u32 kFirstPickButton = 0x10000;
constexpr u32 kLastPickButton = 0x10005;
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

// The camera ray through the cursor of every pick button that went down this
// frame, handed to the scene's pick listeners.
void NotifyPointerHits(const Game& game, EntityManager& entities)
{
    PointerRay rays[kLastPickButton - kFirstPickButton + 1];
    i32 count = 0;
    for (u32 button = kFirstPickButton; button <= kLastPickButton; ++button)
    {
        if (!game.IsMouseButtonPressedForTheFirstTime(button))
            continue;
        PointerRay& ray = rays[count++];
        ray.Button = button;
        game.ScreenPointToWorld(game.GetCursorPosition(), ray.Origin, ray.Direction);
    }
    if (count > 0)
        entities.NotifyPointerHits(rays, count);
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

        if (!videoPlaying && m_uiRenderingEnabled && shell.IsUIRenderingEnabled())
            shell.RenderUIScreens();
        if (m_console && !shell.IsLoadingScreenShown())
            m_console->Draw(m_clientWidth, m_clientHeight);
        shell.DrawProfilerOverlay(m_clientWidth, m_clientHeight);
    }

    RepostCameraMatrices(m_cameraController);
    const bool presented = shell.EndFrameAndPresent();
    // Every video in progress decodes here, also one that only UI video
    // elements show: they draw nothing until a frame has been uploaded.
    if (videoPlaying || shell.IsVideoPlaying())
        shell.EndVideoFrame();
    return presented;
}

void Game::RenderScenePart(u32 blockMask)
{
    GameShellServices& shell = Shell();
    EntityManager& entities = GetEntityManager();

    const u32 sceneFlags = m_ambientOcclusionEnabled ? kSceneFlagAmbientOcclusion : 0;
    entities.GatherVisibleEntities(false, 0, blockMask);
    NotifyPointerHits(*this, entities);
    entities.AnimateVisibleEntities(sceneFlags, blockMask);
    if (!(blockMask & kBlockScenePass) && shell.GetVisualizationMode() == 0)
        shell.BeginScenePass(sceneFlags);

    RepostCameraMatrices(m_cameraController);
    if (m_delegate)
        m_delegate->RenderBeforeScene(CameraOf(m_cameraController), sceneFlags);
    entities.RenderVisibleEntities(sceneFlags, blockMask, &GetVornexRenderer().GetMainCamera());
    shell.FinishScenePart();
    if (m_delegate)
    {
        m_delegate->RenderAfterScene(CameraOf(m_cameraController), sceneFlags);
        m_delegate->OnAfterSceneRender();
    }

    RepostCameraMatrices(m_cameraController);
    entities.RenderLatePass(sceneFlags, 0, kLatePassMask, kLatePassBeforeEffects);
    if (UIScreen* preFSE = m_preFSEScreen.Get())
        shell.DrawPreFSEScreen(preFSE);
    shell.SetPostEffects(m_outlineMask, m_outlineParams, FullScreenEffectFlags());

    RepostCameraMatrices(m_cameraController);
    entities.RenderLatePass(sceneFlags, 0, kLatePassMask, kLatePassAfterEffects);
    if (m_delegate)
        m_delegate->OnBeforeUIRender();
    entities.ClearFrameLists();
    shell.DrawPathDebug();
}

u32 Game::FullScreenEffectFlags() const
{
    return (m_antiAliasingEnabled ? kEffectAntiAliasing : 0) |
           (m_fullScreenEffectsEnabled ? kEffectFullScreen : 0) | m_extraFSEFlags;
}
