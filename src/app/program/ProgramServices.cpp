#include "app/program/ProgramServices.h"

#include "app/delegate/GameDelegate.h"
#include "app/engine/VornexEngine.h"
#include "app/game/Game.h"
#include "app/program/ProgramConsoleScreen.h"
#include "audio/SoundEngine.h"
#include "core/clock/InterpolatedFloat.h"
#include "core/memory/Memory.h"
#include "core/profiler/Profiler.h"
#include "platform/Thread.h"
#include "platform/window/Cursor.h"
#include "platform/window/TouchDevices.h"
#include "platform/window/Window.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/PathDebugGeometry.h"
#include "renderer/VornexRenderer.h"
#include "renderer/screen/ProfilerOverlayDrawing.h"
#include "renderer/thread/DeviceSettings.h"
#include "renderer/video/VideoEngine.h"
#include "resources/ResourceEngineHost.h"
#include "resources/ResourceManager.h"
#include "resources/templates/TemplateManager.h"
#include "scene/layers/EntityLayerSystem.h"
#include "ui/UIElement.h"
#include "ui/UIScreen.h"

namespace
{
// A blending loading screen's fade to transparent before it goes.
constexpr float kLoadingScreenFadeOutSeconds = 0.2f;
} // namespace

void ProgramFrameServices::EngineUpdate(const GameTimer& smoothGame, float smoothGameStep,
                                        const GameTimer& smoothGameplay, float smoothGameplayStep,
                                        bool sceneHidden)
{
    // Until the renderer's frame does it: the element handed over is taken
    // just before the frame's scene task is posted, and the render side
    // hands over the next one when it reaches that task.
    UIElement::_TakePendingRelease();
    RenderTaskStream::BeginDeferredCall([](u32, RenderTaskReader&) { UIElement::_PopPendingRelease(); }, 0,
                                        0);
    m_engine.Update(smoothGame, smoothGameStep, smoothGameplay, smoothGameplayStep, sceneHidden);
}

bool ProgramFrameServices::AllQueuedLoadsCompleted()
{
    return ResourceManager::Get().HasCaughtUp();
}

ProgramShellServices::~ProgramShellServices()
{
    MemFree(m_binaryScene);
}

void ProgramShellServices::FlushRenderTasks(bool wait)
{
    GetVornexRenderer().FlushTasks(wait);
}

void ProgramShellServices::SetRenderLayers(u32 blockRenderingMask)
{
    // Layers the game shows in play; render flags block what the game hides.
    const LayerMask layers = EntityLayerSystem::GetVisibleInGameLayersMask();
    GetVornexRenderer().SetVisibleLayers(layers.Words, blockRenderingMask);
}

void ProgramShellServices::BeginFrame(bool noScene)
{
    GetVornexRenderer().BeginFrame(nullptr, noScene);
}

void ProgramShellServices::BeginScenePass(u32 sceneFlags)
{
    (void)sceneFlags;
    // Casters of every quality level are the caller's to ask for (flag 8);
    // a plain scene pass keeps to the settings' level.
    GetVornexRenderer().RenderShadowMap(0);
}

void ProgramShellServices::FinishScenePart()
{
    // The scene is posted: the main thread waits until the render thread
    // has presented the previous frame before it posts the screen drawing.
    GetVornexRenderer().WaitForRenderThread(0);
}

void ProgramShellServices::SetPostEffects(u32 outlineMask, const OutlineParams& params,
                                          u32 fullScreenEffectFlags)
{
    VornexRenderer& renderer = GetVornexRenderer();
    renderer.SetOutlineMask(outlineMask);
    renderer.SetOutlineParams(params);
    renderer.RunPostProcessing(fullScreenEffectFlags);
}

void ProgramShellServices::DrawPathDebug()
{
    PathDebugGeometry::Draw();
}

void ProgramShellServices::DrawProfilerOverlay(u32 width, u32 height)
{
    // A font baked after the overlay was switched on is taken up here.
    GetProfilerOverlayDrawing().ResolveFont();
    GetProfiler().DrawOverlay(width, height);
}

bool ProgramShellServices::EndFrameAndPresent()
{
    VornexRenderer& renderer = GetVornexRenderer();
    renderer.EndFrame();
    const bool presented = renderer.Present(0);
    // The main thread keeps at most one frame ahead of the render thread.
    renderer.WaitForRenderThread(1);
    return presented;
}

void ProgramShellServices::DrawVideo()
{
    GetVideoEngine().Draw();
}

void ProgramShellServices::EndVideoFrame()
{
    GetVideoEngine().Update();
}

bool ProgramShellServices::IsFullScreenVideoPlaying()
{
    const VideoEngine& video = GetVideoEngine();
    return video.IsPlaying() && video.IsFullScreen();
}

bool ProgramShellServices::IsVideoPlaying()
{
    return GetVideoEngine().IsPlaying();
}

void ProgramShellServices::StopVideo()
{
    GetVideoEngine().Stop();
}

bool ProgramShellServices::IsLoadingScreenShown()
{
    return GetVornexRenderer().IsLoadingScreenActive();
}

bool ProgramShellServices::IsDeviceLost()
{
    return GetVornexRenderer().IsDeviceLost();
}

void ProgramShellServices::SetLoadingScreen(UIScreen* screen, bool blending)
{
    // A blending screen fades in when the renderer shows it.
    if (screen != nullptr)
        screen->SetBlendingWhenUsedAsLoadingScreen(blending);
    GetVornexRenderer().SetLoadingScreen(screen, 1, blending ? 1 : 0);
}

void ProgramShellServices::SetRendererDelegate(GameDelegate* gameDelegate)
{
    GetVornexRenderer().SetRendererDelegate(gameDelegate);
}

u32 ProgramShellServices::GetVisualizationMode()
{
    return GetVornexRenderer().GetVisualisationMode();
}

void ProgramShellServices::RenderUIScreens()
{
    m_game.GetUIScreenStack().Render(
        m_game.GetClientWidth(), m_game.GetClientHeight(), m_game.GetSmoothGameTimer().GetGameTime(),
        m_game.GetSmoothGameplayTimer().GetGameTime(), m_game.GetInputManager().GetCursorPosition());
}

void ProgramShellServices::GetUIViewport(u32 width, u32 height, bool fullScreen, float& scaleX, float& scaleY,
                                         float& offsetX, float& offsetY)
{
    // The settings of the size just applied are the renderer's main ones;
    // before any exist the UI covers the whole back buffer.
    (void)width;
    (void)height;
    (void)fullScreen;
    const DeviceSettings& settings = GetVornexRenderer().GetMainSettings();
    const bool hasPicture = settings.letterboxWidthFraction > 0.0f && settings.letterboxHeightFraction > 0.0f;
    scaleX = hasPicture ? settings.letterboxWidthFraction : 1.0f;
    scaleY = hasPicture ? settings.letterboxHeightFraction : 1.0f;
    offsetX = hasPicture ? settings.letterboxXFraction : 0.0f;
    offsetY = hasPicture ? settings.letterboxYFraction : 0.0f;
}

void ProgramShellServices::GetConfiguredUISize(u32& width, u32& height)
{
    const DeviceSettings& settings = GetVornexRenderer().GetMainSettings();
    width = settings.letterboxWidth;
    height = settings.letterboxHeight;
}

void ProgramShellServices::SetUIScreenSize(float width, float height)
{
    UIScreen::SetPhysicalScreenResolution(static_cast<i32>(width), static_cast<i32>(height), true, true);
}

GameConsoleScreen* ProgramShellServices::CreateConsoleScreen()
{
    return new ProgramConsoleScreen(m_game);
}

void ProgramShellServices::DrawPreFSEScreen(UIScreen* screen)
{
    if (screen == nullptr)
        return;
    const DeviceSettings& settings = GetVornexRenderer().GetMainSettings();
    const u32 width = settings.renderWidth != 0 ? settings.renderWidth : m_game.GetClientWidth();
    const u32 height = settings.renderHeight != 0 ? settings.renderHeight : m_game.GetClientHeight();
    screen->SubmitFrame(width, height, m_game.GetSmoothGameTimer().GetGameTime(),
                        m_game.GetSmoothGameplayTimer().GetGameTime(),
                        m_game.GetInputManager().GetCursorPosition());
}

void ProgramShellServices::FadeOutLoadingScreen(UIScreen* screen)
{
    if (screen == nullptr)
        return;
    screen->RemoveAllActions(-1);
    screen->ChangeColor(kLoadingScreenFadeOutSeconds, 1.0f, 1.0f, 1.0f, 0.0f, 0, 0);
}

void ProgramShellServices::Sleep(u32 milliseconds)
{
    platform::SleepMilliseconds(milliseconds);
}

bool ProgramShellServices::IsSoundEngineRunning()
{
    return GetSoundEngine().IsRunning();
}

void ProgramShellServices::ResumeSoundOutput()
{
    GetSoundEngine().OnAppActivate();
}

void ProgramShellServices::SuspendSoundOutput()
{
    GetSoundEngine().OnAppDeactivate();
}

void ProgramShellServices::FadeMasterVolume(float volume, float seconds)
{
    GetSoundEngine().SetMasterVolume(volume, seconds, INTERPOLATION_LINEAR);
}

void ProgramShellServices::SetSoundWaitMode(bool waitForever)
{
    GetSoundEngine().SetWaitMode(waitForever ? 1 : 0);
}

void ProgramShellServices::StopAllSounds()
{
    // Closing fades everything out and brings every group's pitch back.
    constexpr float kStopFadeSeconds = 0.8f;
    constexpr float kPitchResetSeconds = 3.0f;
    SoundEngine& sound = GetSoundEngine();
    sound.StopSound(SoundEngine::kAllSounds, kStopFadeSeconds, nullptr);
    sound.SetChannelFrequencyRatio(SoundEngine::kAllChannels, 1.0f, kPitchResetSeconds, INTERPOLATION_LINEAR);
}

void ProgramShellServices::ProcessStoreData()
{
    m_engine.ProcessData();
}

i32 ProgramShellServices::ShowSystemCursor(bool show)
{
    // The window system keeps no display counter, so the counter is the
    // state asked for: shown 0, hidden -1.
    platform::ShowPointer(show);
    return show ? 0 : -1;
}

bool ProgramShellServices::IsTouchScreenPresent()
{
    return platform::CountTouchDevices() > 0;
}

void ProgramShellServices::CentreSystemCursor()
{
    if (!m_window || !m_window->IsCreated())
        return;
    i32 width = 0;
    i32 height = 0;
    m_window->GetClientSize(width, height);
    m_window->WarpCursor(width / 2, height / 2);
}

void ProgramShellServices::MoveSystemCursor(i32 x, i32 y)
{
    if (m_window && m_window->IsCreated())
        m_window->WarpCursor(x, y);
}

bool ProgramShellServices::IsWindowActive()
{
    // No window to bring forward counts as active.
    return !m_window || !m_window->IsCreated() || m_window->HasFocus();
}

void ProgramShellServices::FlashWindow()
{
    if (m_window)
        m_window->Flash();
}

void ProgramShellServices::RestoreWindow()
{
    if (m_window && m_window->IsCreated())
        m_window->Show(platform::ShowCommand::Restore);
}

void ProgramShellServices::RequestResourceEviction(i32 typeMask, u32 flags, u32 first, u32 second)
{
    if (ResourceEngineHost* resources = m_engine.GetResourceHost())
        resources->RequestEviction(typeMask, flags, first, second);
}

void ProgramShellServices::LogTextureMemory()
{
    ResourceEngineHost* resources = m_engine.GetResourceHost();
    if (!resources || !resources->IsRunning())
        return;
    // The report counts what the renderer has created: let it finish first.
    FlushRenderTasks(true);
    resources->LogTextureMemory();
}

void ProgramShellServices::CollectScriptGarbage()
{
    if (m_collectScripts)
        m_collectScripts();
}

void ProgramShellServices::RequestSceneFiles(const char* sceneName)
{
    if (sceneName == nullptr)
        return;
    // A read nobody took (the switch takes every one) is dropped first.
    MemFree(m_binaryScene);
    m_binaryScene = nullptr;
    ResourceManager& resources = ResourceManager::Get();
    resources.RequestPreloadList(sceneName, "ResList", "scenes");
    resources.RequestReadWholeFile(&m_binaryScene, sceneName, "BinaryScene", "scenes");
}

void ProgramShellServices::WaitForResourceThread()
{
    ResourceManager::Get().Flush();
}

void ProgramShellServices::UnloadUnusedTemplates()
{
    if (ResourceManager::Get().IsInitialised())
        TemplateManager::Get().ReleaseIdleTemplates();
}

void ProgramShellServices::LoadOptimizedTemplates(const char* sceneName, u8 variant)
{
    if (ResourceManager::Get().IsInitialised())
        TemplateManager::Get().LoadOptimizedTemplates(sceneName, "scenes", variant);
}

void ProgramShellServices::DisableUIMemoryGuard()
{
    UIElement::DisableUIMemoryGuard();
}

bool ProgramShellServices::TakeBinarySceneRead()
{
    const bool found = m_binaryScene != nullptr;
    MemFree(m_binaryScene);
    m_binaryScene = nullptr;
    return found;
}
