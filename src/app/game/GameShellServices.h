#pragma once
#include "platform/Types.h"

class GameConsoleScreen;
class GameDelegate;
class OutlineParams;
class UIScreen;

// The services of other subsystems (renderer, resources, scene, sound, video,
// UI, sequences, the window, touch devices and the system pointer) that
// the game object calls when it renders, gains or loses the focus, closes,
// initialises and switches scenes. The program wires the real subsystems
// behind it; every default is what the game needs when the service is
// absent, so a bare instance runs the game with nothing drawn or heard.
// Main thread only.
class GameShellServices
{
public:
    virtual ~GameShellServices() = default;

    // Renderer.
    virtual void FlushRenderTasks(bool wait) { (void)wait; }
    virtual bool IsLoadingScreenShown() { return false; }
    virtual bool IsDeviceLost() { return false; }
    virtual void SetLoadingScreen(UIScreen* screen, bool blending)
    {
        (void)screen;
        (void)blending;
    }
    virtual void SetLoadingScreenMayEnd() {}
    virtual void SetRendererDelegate(GameDelegate* gameDelegate) { (void)gameDelegate; }
    virtual void SetRendererOutlineParams(const OutlineParams& params) { (void)params; }
    // The UI viewport of a back buffer of (width, height): scales and offsets.
    virtual void GetUIViewport(u32 width, u32 height, bool fullScreen, float& scaleX, float& scaleY,
                               float& offsetX, float& offsetY)
    {
        (void)width;
        (void)height;
        (void)fullScreen;
        scaleX = scaleY = 1.0f;
        offsetX = offsetY = 0.0f;
    }
    // The configured UI size per axis (0: the client size).
    virtual void GetConfiguredUISize(u32& width, u32& height) { width = height = 0; }
    virtual void GetBackBufferSize(u32& width, u32& height)
    {
        width = 0;
        height = 0;
    }
    virtual void HandFrameTimes() {}

    // Frame rendering, in the order the game calls them; the scene's passes
    // between them are the entity manager's (scene/rendering/
    // SceneRenderPasses.h).
    // A video replaces the scene (full screen), or is in progress at all
    // (full screen or shown only by UI video elements).
    virtual bool IsFullScreenVideoPlaying() { return false; }
    virtual bool IsVideoPlaying() { return false; }
    virtual void SetRenderLayers(u32 blockRenderingMask) { (void)blockRenderingMask; }
    virtual void BeginFrame(bool noScene) { (void)noScene; }
    virtual void DrawVideo() {}
    virtual void FinishScenePart() {}
    virtual u32 GetVisualizationMode() { return 0; }
    virtual void BeginScenePass(u32 sceneFlags) { (void)sceneFlags; }
    virtual void DrawPreFSEScreen(UIScreen* screen) { (void)screen; }
    virtual void SetPostEffects(u32 outlineMask, const OutlineParams& params, u32 fullScreenEffectFlags)
    {
        (void)outlineMask;
        (void)params;
        (void)fullScreenEffectFlags;
    }
    virtual void DrawPathDebug() {}
    virtual bool IsUIRenderingEnabled() { return true; }
    virtual void RenderUIScreens() {}
    virtual void DrawProfilerOverlay(u32 width, u32 height)
    {
        (void)width;
        (void)height;
    }
    // Ends and presents the frame: false when the device was lost.
    virtual bool EndFrameAndPresent() { return true; }
    // After the present while a video is in progress: its decoding and
    // upload for the next frame, or the end of a finished one.
    virtual void EndVideoFrame() {}
    virtual void Sleep(u32 milliseconds) { (void)milliseconds; }

    // Sound, video and the multiplayer link.
    virtual bool IsSoundEngineRunning() { return false; }
    virtual void ResumeSoundOutput() {}
    virtual void SuspendSoundOutput() {}
    virtual void FadeMasterVolume(float volume, float seconds)
    {
        (void)volume;
        (void)seconds;
    }
    // True: the sound thread waits without time-out.
    virtual void SetSoundWaitMode(bool waitForever) { (void)waitForever; }
    // Every sound stopped with a 0.8 s fade; every channel's frequency ratio
    // back to 1.0 over 3 s.
    virtual void StopAllSounds() {}
    virtual void StopVideo() {}
    virtual void SetMultiplayerLinkSuspended(bool suspended) { (void)suspended; }

    // Closing.
    virtual void ClearTextReplacements() {}
    // The store SDK's pending data.
    virtual void ProcessStoreData() {}
    virtual void DeactivateSceneOverride() {}
    virtual void DisableUIMemoryGuard() {}
    // The profiler's selection: the configuration's profile list.
    virtual void UseConfiguredProfilers() {}

    // Initialisation.
    // Whether the system reports a touch device.
    virtual bool IsTouchScreenPresent() { return false; }
    virtual void SetUIScreenSize(float width, float height)
    {
        (void)width;
        (void)height;
    }
    virtual GameConsoleScreen* CreateConsoleScreen() { return nullptr; }
    // Resource manager: posts an eviction of the types in `typeMask` (-1
    // every type, 8 the fonts) without waiting; logs the texture memory in
    // use once the renderer's tasks are done, and waits for the line.
    virtual void RequestResourceEviction(i32 typeMask, u32 flags, u32 first, u32 second)
    {
        (void)typeMask;
        (void)flags;
        (void)first;
        (void)second;
    }
    virtual void LogTextureMemory() {}
    // The system pointer: answers the display counter after the change
    // (0 shown, -1 hidden).
    virtual i32 ShowSystemCursor(bool show) { return show ? 0 : -1; }
    virtual void CentreSystemCursor() {}
    // Client pixels.
    virtual void MoveSystemCursor(i32 x, i32 y)
    {
        (void)x;
        (void)y;
    }

    // The window. Without one it counts as active, so nothing asks for the
    // user's attention.
    virtual bool IsWindowActive() { return true; }
    // Flashes the caption and taskbar entry until the window gets the focus.
    virtual void FlashWindow() {}
    // Brings a minimised window back.
    virtual void RestoreWindow() {}

    // Scene switching.
    virtual bool IsStandaloneBuild() { return true; }
    virtual void CollectScriptGarbage() {}
    virtual void UnloadUnusedTemplates() {}
    // Posts the resource list's load and the binary scene's read to the
    // resource thread; the read's answer is ready after WaitForResourceThread.
    virtual void RequestSceneFiles(const char* sceneName) { (void)sceneName; }
    virtual void WaitForResourceThread() {}
    // Whether the last requested binary scene was found.
    virtual bool TakeBinarySceneRead() { return false; }
    virtual void LoadOptimizedTemplates(const char* sceneName, u8 variant)
    {
        (void)sceneName;
        (void)variant;
    }
    // A blending loading screen: its queued UI actions removed, a 0.2 s fade
    // to transparent started.
    virtual void FadeOutLoadingScreen(UIScreen* screen) { (void)screen; }
};
