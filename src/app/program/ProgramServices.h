#pragma once
#include "app/game/GameInputFrameServices.h"
#include "app/game/GameShellServices.h"

namespace platform
{
class Window;
}
class VornexEngine;

// The frame update's services of the running program: the game object's
// own input, screens and camera, and the engine core's step. Main thread.
class ProgramFrameServices final : public GameInputFrameServices
{
public:
    ProgramFrameServices(Game& game, VornexEngine& engine) : GameInputFrameServices(game), m_engine(engine) {}

    // Releases the UI element the render side handed over last frame, then
    // posts the frame's scene task with the hand-over's next step at it.
    void EngineUpdate(const GameTimer& smoothGame, float smoothGameStep, const GameTimer& smoothGameplay,
                      float smoothGameplayStep, bool sceneHidden) override;
    // The resource worker has handled everything posted to it.
    bool AllQueuedLoadsCompleted() override;

private:
    VornexEngine& m_engine;
};

// The game object's shell services on the program's renderer, sound engine,
// store, file system and window. Services whose subsystem does not exist yet
// keep the bare answers (nothing drawn, heard or loaded). Main thread.
class ProgramShellServices final : public GameShellServices
{
public:
    using Collector = void (*)();

    ProgramShellServices(Game& game, VornexEngine& engine) : m_game(game), m_engine(engine) {}
    ~ProgramShellServices() override;
    ProgramShellServices(const ProgramShellServices&) = delete;
    ProgramShellServices& operator=(const ProgramShellServices&) = delete;

    void SetWindow(platform::Window* window) { m_window = window; }
    // A full collection of the script host (null: none runs).
    void SetScriptCollector(Collector collector) { m_collectScripts = collector; }

    void FlushRenderTasks(bool wait) override;
    // The frame through the renderer, in the order the game calls them: the
    // visible layers and render flags (task 17), the frame's start (18), the
    // scene part's end waiting for the previous frame's present, the
    // outlines and post-processing (20, 22, 23), the frame's end (19) and the
    // present (31).
    void SetRenderLayers(u32 blockRenderingMask) override;
    void BeginFrame(bool noScene) override;
    // The scene's shadow map (render task 24), before the scene is posted.
    void BeginScenePass(u32 sceneFlags) override;
    void FinishScenePart() override;
    void SetPostEffects(u32 outlineMask, const OutlineParams& params, u32 fullScreenEffectFlags) override;
    // The character controllers' debug path lines (PathDebugGeometry).
    void DrawPathDebug() override;
    // Presents at most 60 frames a second.
    bool EndFrameAndPresent() override;
    // The video engine (GetVideoEngine): its frame in place of the scene,
    // its decoding after the present, its state and its stop.
    void DrawVideo() override;
    void EndVideoFrame() override;
    bool IsFullScreenVideoPlaying() override;
    bool IsVideoPlaying() override;
    void StopVideo() override;
    bool IsLoadingScreenShown() override;
    bool IsDeviceLost() override;
    void SetLoadingScreen(UIScreen* screen, bool blending) override;
    void SetRendererDelegate(GameDelegate* gameDelegate) override;
    u32 GetVisualizationMode() override;
    // The stack's screens with the game's smoothed clocks and the pointer.
    void RenderUIScreens() override;
    // The picture inside the back buffer (the renderer's letterbox) as
    // fractions of it: the UI is drawn there, and the pointer maps into it.
    void GetUIViewport(u32 width, u32 height, bool fullScreen, float& scaleX, float& scaleY, float& offsetX,
                       float& offsetY) override;
    // The renderer's picture size (0 before the device settings exist).
    void GetConfiguredUISize(u32& width, u32& height) override;
    // The display's size in pixels for the UI (fonts follow it).
    void SetUIScreenSize(float width, float height) override;
    // The UI's developer console (ProgramConsoleScreen).
    GameConsoleScreen* CreateConsoleScreen() override;
    // The screen drawn before the full-screen effects, at the render size.
    void DrawPreFSEScreen(UIScreen* screen) override;
    // Ends the screen's actions and fades it to transparent white in 0.2 s.
    void FadeOutLoadingScreen(UIScreen* screen) override;
    // The engine profiler's overlay over the frame's back buffer, after the
    // UI, for a client area of width x height pixels.
    void DrawProfilerOverlay(u32 width, u32 height) override;
    void Sleep(u32 milliseconds) override;
    bool IsSoundEngineRunning() override;
    // The sound thread's focus commands; each returns once the thread has
    // handled every earlier command.
    void ResumeSoundOutput() override;
    void SuspendSoundOutput() override;
    // A linear fade of the master volume.
    void FadeMasterVolume(float volume, float seconds) override;
    void SetSoundWaitMode(bool waitForever) override;
    void StopAllSounds() override;
    void ProcessStoreData() override;
    i32 ShowSystemCursor(bool show) override;
    bool IsTouchScreenPresent() override;
    void CentreSystemCursor() override;
    void MoveSystemCursor(i32 x, i32 y) override;
    bool IsWindowActive() override;
    void FlashWindow() override;
    void RestoreWindow() override;
    // Through the engine's resource system; nothing when it has none.
    void RequestResourceEviction(i32 typeMask, u32 flags, u32 first, u32 second) override;
    void LogTextureMemory() override;
    void CollectScriptGarbage() override;
    // The resource worker preloads the scene's resource list and reads its
    // binary scene whole; a scene whose read brought data exists. Only its
    // presence matters until the scene loader reads it.
    void RequestSceneFiles(const char* sceneName) override;
    void WaitForResourceThread() override;
    bool TakeBinarySceneRead() override;
    // The template manager: unused templates unloaded in one eviction, and
    // the scene's optimised pack ("<scene>.opt" in "scenes", set `variant`).
    void UnloadUnusedTemplates() override;
    void LoadOptimizedTemplates(const char* sceneName, u8 variant) override;
    // Releases the UI memory guard and every element still under it.
    void DisableUIMemoryGuard() override;

private:
    Game& m_game;
    VornexEngine& m_engine;
    platform::Window* m_window = nullptr;
    Collector m_collectScripts = nullptr;
    // Filled by the resource worker (MemAlloc), null when the file is
    // missing; read after WaitForResourceThread.
    u8* m_binaryScene = nullptr;
};
