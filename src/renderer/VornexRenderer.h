#pragma once
#include "core/math/Matrix.h"
#include "core/time/Time.h"
#include "platform/Types.h"
#include "rendercore/device/RenderJobDevice.h"
#include "rendercore/thread/RenderThreadClient.h"
#include "renderer/passes/PipelineStateSets.h"
#include "renderer/thread/DeviceSettings.h"
#include "renderer/thread/GatheredLists.h"

#include <atomic>
#include <memory>
#include <mutex>

class DeviceIndexBuffer;
class DeviceVertexBuffer;
class RenderTaskReader;
class RendererLightWrapper;
class RenderingDeviceDirectXPC;
class RenderingPipelineStateBase;
class LoadingScreenView;
class RendererDelegate;
namespace platform
{
class Window;
}

// The renderer as the application shell reaches it: its start and stop by the
// engine core, the frame's end and pacing, the camera matrices and the
// projection parameters of the frame. Main thread, unless a member says
// otherwise.
//
// The render thread runs behind it (GetRenderThread()); the renderer is its
// client and owns the rendering device, which it opens on the game's window
// on the render thread. Each frame first redraws the device's ambient cube
// when the ambient lights or the render flags changed; until the scene is
// drawn through it, every frame then presents the cleared back buffer.
// Without a window (tests, tools) there is no device: a present then waits
// for the next display refresh as a synchronised present would. What the frame posts is kept for the frame's
// readers: the last camera matrices posted (the game's camera posts them at
// every activation and before each later pass), the projection parameters
// and the zoom scale.
class VornexRenderer final : public RenderThreadClient
{
public:
    // How often a present that does not wait for the display (no device, or
    // a display without a refresh to wait for) lets a frame through.
    static constexpr i64 kDisplayRefreshTicks = 10'000'000 / 60;
    // Whether the device waits for the display's refresh when it presents.
    static constexpr bool kPresentWithVsync = true;

    VornexRenderer();
    // ---- Device lifetime: start, settings, resets, close (h56e) ----------
    // A renderer on a device of the caller's (tests record the device calls
    // with it). Only one renderer runs at a time: the render thread and the
    // task table are the program's.
    explicit VornexRenderer(std::unique_ptr<RenderingDeviceDirectXPC> device);
    // ---- end h56e ----------------------------------------------------------
    ~VornexRenderer() override;

    // Engine start: starts the render thread, opens the device on the
    // window there (presenting into its client area, read here) and waits
    // for that. The window must be an OpenGL window; it may be null: nothing
    // is presented then. Logs "Initializing VornexRenderer..." and
    // "VornexRenderer initialized" or "VornexRenderer initialization
    // failed". Answers whether the device was initialised; a running
    // renderer answers true.
    bool Init(platform::Window* window, bool fullScreen);
    bool IsRunning() const { return m_running; }
    bool IsFullScreen() const { return m_fullScreen; }
    // Hands the open task block to the render thread, waiting for it when
    // asked; nothing when the renderer is not running.
    void FlushTasks(bool wait);
    // Ends the frame: posts the present and hands the block over. False when
    // the render thread asked for a device reset.
    bool Present(u64 argument);
    // Blocks until no more than `allowedFrames` posted frames are still to
    // be presented.
    void WaitForRenderThread(u32 allowedFrames);
    // Once per engine update: hands the render thread the system clock, the
    // game clocks and their steps; `paused` stops render-side simulation.
    void SetFrameTiming(Time systemClock, float systemStep, Time gameClock, float gameStep,
                        Time gameplayClock, float gameplayStep, bool paused);
    // Once every start-up resource exists (the shader manager's built-in
    // shaders included): posts the creation of the renderer's pass states
    // (render task 3), which device resets keep.
    void CreatePassStates();
    bool IsOperating() const { return m_operating; }
    // Engine close, before the shader manager closes and the renderer
    // stops: posts the release of every device object the renderer made
    // (render task 4); nothing when not started.
    void ReleaseDeviceObjects();
    void SetVisualizationMode(u32 mode)
    {
        m_visualizationMode = mode;
        RenderJobDevice::SetVisualizationMode(mode);
    }
    u32 GetVisualizationMode() const { return m_visualizationMode; }
    // Closes the device on the render thread, runs what is still posted and
    // stops the thread ("VornexRenderer closing...", "VornexRenderer
    // closed"). Only the thread is stopped when the renderer never started.
    void Stop();

    // ---- Device settings (h56e) -------------------------------------------
    // Fills `settings` from the engine's renderer options and the project
    // configuration for a back buffer of width x height (see
    // DeviceSettingsComputation.h); main thread.
    void ComputeDeviceSettings(u32 width, u32 height, bool vsyncAllowed, bool fullScreen,
                               DeviceSettings& settings);
    // Applies a new window size, full-screen state or vertical sync: waits
    // until the render thread, the resource thread and the resource queue
    // are idle, computes the settings, tells the settings listener, and
    // waits until the render thread has reset the device with them. Also
    // how the main loop carries out a requested reset. Nothing before start.
    void ChangeDeviceSettings(platform::Window* window, u32 width, u32 height, bool vsyncAllowed,
                              bool fullScreen);
    // The settings last computed on the main thread (zero before start).
    const DeviceSettings& GetMainSettings() const { return m_mainSettings; }
    // Render thread (or after a waiting flush): the settings in use.
    const DeviceSettings& GetRenderSettings() const { return m_renderSettings; }
    // Main thread: called after every settings computation that precedes
    // their application (start and every change); the shell forwards it to
    // the game. Null for none.
    using SettingsComputedCallback = void (*)(void* owner);
    void SetSettingsComputedCallback(SettingsComputedCallback callback, void* owner)
    {
        m_settingsComputed = callback;
        m_settingsComputedOwner = owner;
    }
    // Posts a device reset request (render task 9): the next Present
    // answers false and the main loop then calls ChangeDeviceSettings.
    void RequestDeviceReset();
    // Main thread: whether the render thread asked for a device reset.
    bool IsDeviceLost() const;
    // Main thread: hands the render thread the delegate that hears of its
    // targets and scene passes (render task 10); null for none.
    void SetRendererDelegate(RendererDelegate* rendererDelegate);
    // Render thread: whether the render targets exist (false during a reset
    // and with a zero-sized back buffer).
    bool AreRenderTargetsReady() const { return m_renderTargetsReady; }

    // ---- Loading screen (h56e) --------------------------------------------
    // Main thread: enters (a screen) or leaves (null) loading-screen mode;
    // the render thread then draws the screen every 0.06 s between and
    // after tasks. The option bytes are carried, not used.
    void SetLoadingScreen(LoadingScreenView* screen, u8 firstOption, u8 secondOption);
    bool IsLoadingScreenActive() const { return m_mainLoadingScreenActive; }
    // Any thread but the render thread: switches loading frames on or off.
    void EnableLoadingScreenDrawing(bool enabled);
    // The seconds between two loading frames.
    static constexpr float kLoadingFrameInterval = 0.06f;
    // RenderThreadClient: the render thread's loading-screen hooks.
    bool IsLoadingScreenShown() override { return m_loadingScreen != nullptr; }
    void LoadingScreenTick() override { _LoadingScreenTick(); }
    bool BeginLoadingWait(float& secondsLeft) override;
    void DrawLoadingFrame() override;
    void EndLoadingWait() override;
    // ---- end h56e ----------------------------------------------------------

    // Render thread: the frame's present. With a device: the back buffer
    // cleared and shown; false when the device was lost (the main loop then
    // changes the device settings, which resets it).
    bool PresentFrame(u64 argument) override;
    // Render thread, or once the renderer is stopped: the device, present
    // from construction; HasDevice() while it is open.
    RenderingDeviceDirectXPC& GetDevice() { return *m_device; }

    // Stores the matrices and derives the inverse view and the inverse
    // view-projection matrices, readable right after the call. The view
    // frustum, its box (whose X and Z extent is the view's rectangle on the
    // ground) and the inverse view become the front end's camera
    // (RenderFrontEnd::SetCamera), which the scene gathers and draws with.
    void SetCameraMatrices(const Matrix& view, const Matrix& projection, const Matrix& world);
    const Matrix& GetViewMatrix() const { return m_view; }
    const Matrix& GetProjectionMatrix() const { return m_projection; }
    const Matrix& GetWorldMatrix() const { return m_world; }
    const Matrix& GetInvViewMatrix() const { return m_invView; }
    const Matrix& GetInvViewProjectionMatrix() const { return m_invViewProjection; }

    // Clip planes and projection of the frame (near, far, vertical field of
    // view in degrees, aspect ratio width / height).
    void SetProjectionParams(float nearZ, float farZ, float fovDegrees, float aspect);
    float GetNearZ() const { return m_nearZ; }
    float GetFarZ() const { return m_farZ; }
    float GetFOV() const { return m_fov; }
    float GetAspect() const { return m_aspect; }

    void SetZoomScale(float value) { m_zoomScale = value; }
    float GetZoomScale() const { return m_zoomScale; }

    // Settings the options menus change. The shading state comes with the
    // drawing code; until then these keep the values and count the requests.
    void SetBrightness(float brightness) { m_brightness = brightness; }
    float GetBrightness() const { return m_brightness; }
    void RebuildShadingState() { ++m_shadingRebuilds; }
    // Main thread: posts the task that forgets the last ambient-cube refresh,
    // so that the next frame refreshes it (after shaders are reloaded).
    void InvalidateCachedState();
    // Main thread: posts the frame's visible layers (256 bits, null: all) and
    // render flags (render task 17). Lights whose exclusion mask shares a bit
    // with the render flags stay out of the ambient cube.
    void SetVisibleLayers(const u32* layerMask, u32 renderFlags);
    // Main thread: the light's record joins the frame's light list (render
    // task 38), which the render thread empties after each present.
    void AddLight(const RendererLightWrapper* light);

    // ---- Ambient cube (render thread) ---------------------------------------
    // Draws every directional ambient light of the ambient light list whose
    // exclusion mask shares no bit with `mask` into the six faces of the
    // device's ambient cube. A frame calls it when the list changed or the
    // render flags differ from the last refresh's.
    void RefreshAmbientCube(u32 mask);
    // Refreshes counted since the renderer was made.
    u32 GetAmbientCubeRefreshCount() const { return m_ambientCubeRefreshCount; }
    // The render flags and visible layers of task 17 (0 and all layers
    // before one ran).
    u32 GetRenderFlags() const { return m_renderFlags; }
    const u32* GetVisibleLayerMask() const { return m_visibleLayers; }
    // The pipeline states that draw one ambient light without and with a
    // mask texture; null while the pass states are not made or the shaders
    // are missing.
    RenderingPipelineStateBase* GetAmbientLightState(bool masked) const
    {
        return m_ambientLightStates[masked ? 1 : 0];
    }
    void SetFrontToBackSorting(bool on) { m_frontToBackSorting = on; }
    bool IsFrontToBackSorting() const { return m_frontToBackSorting; }

    // ---- Pipeline-state sets (issue 56, H) ------------------------------------
    // Render thread: builds the built-in meshes, declarations, "Simple"
    // states, stencil-marking table and the hooked device objects, releasing
    // what exists first (see PipelineStateSets); without a device it only
    // releases. Runs after the render targets of every reset are made.
    void _CreatePipelineStateSets();
    // Render thread: releases all of it; before every reset and at close.
    void _ReleasePipelineStateSets();
    // Render thread: what the sets hold; valid between a build and the next
    // release.
    const PipelineStateSets& GetPipelineStateSets() const { return m_pipelineStateSets; }
    // The device-lifetime hook of a slot (null: none); main thread while the
    // renderer is not running, or render thread.
    void SetDeviceLifetimeHook(DeviceLifetimeHookSlot slot, DeviceLifetimeHook* hook);
    // Render thread: a device buffer of `size` bytes filled from `data` (may
    // be null); usage bit 0x200 asks for a dynamic buffer, pool 1 for the
    // managed pool (kept over resets), anything else the default pool. Null
    // when creation fails; the caller owns the buffer (ReleaseDeviceBuffer).
    DeviceVertexBuffer* CreateVertexBuffer(u32 size, u32 usage, u32 pool, const void* data);
    DeviceIndexBuffer* CreateIndexBuffer(u32 size, u32 usage, u32 pool, const void* data);
    // ---- end of pipeline-state sets -------------------------------------------

private:
    // ---- Device lifetime (h56e) --------------------------------------------
    // Task handlers: 2 start, 4 release, 5 close, 6 settings, 9 reset
    // request, 10 delegate, 13 loading screen.
    static void InitDeviceTask(void* owner, RenderTaskReader& payload);
    static void ReleaseDeviceObjectsTask(void* owner, RenderTaskReader& payload);
    static void CloseDeviceTask(void* owner, RenderTaskReader& payload);
    static void ApplyDeviceSettingsTask(void* owner, RenderTaskReader& payload);
    static void RequestDeviceResetTask(void* owner, RenderTaskReader& payload);
    static void SetRendererDelegateTask(void* owner, RenderTaskReader& payload);
    static void SetLoadingScreenTask(void* owner, RenderTaskReader& payload);
    void RegisterTaskHandlers(bool registered);
    // Render thread. The start on the window; the settings task; the reset
    // sequence (the device itself only with `resetDevice`); the targets with
    // the frame configuration and the delegate's hooks; the release of every
    // device object; the close.
    bool _InitDevice(platform::Window* window);
    void _ApplyDeviceSettings(platform::Window* window);
    void _ResetDevice(bool resetDevice, platform::Window* window);
    void _CreateRenderTargets();
    void _ReleaseRenderTargets();
    void _ReleaseDeviceObjects();
    void _CloseDX();
    // Render thread: the loading screen.
    void _SetLoadingScreen(LoadingScreenView* screen);
    void _LoadingScreenTick();
    void _DrawLoadingFrame();
    // Whether a loading frame is due (within a millisecond).
    bool IsLoadingFrameDue() const;

    // ---- Parts built beside this one (merged by the integrator) ------------
    // Pipeline-state sets and debug geometry; pass states; the shadow-caster
    // grid; the render camera and the frame's start and end. Placeholders in
    // VornexRendererPeerStubs.cpp until their own code lands.
    void _CreatePassStates();
    void _ReleasePassStates();
    void _CreateShadowCasterGrid();
    void _DeleteShadowCasterGrid();
    void _SetCameraMatrices(const Matrix& view, const Matrix& projection, const Matrix& third);
    void _BeginFrame(bool toTarget, bool clear);
    void _EndFrame();
    // ---- end h56e ----------------------------------------------------------

    static void InvalidateCachedStateTask(void* owner, RenderTaskReader& payload);
    static void CreatePassStatesTask(void* owner, RenderTaskReader& payload);
    static void SetVisibleLayersTask(void* owner, RenderTaskReader& payload);
    static void AddLightTask(void* owner, RenderTaskReader& payload);
    // Render thread: the ambient-light states from the shader manager's
    // built-in pairs (each only when its pair has a pixel shader), and their
    // release.
    void CreateAmbientLightStates();
    void ReleaseAmbientLightStates();
    // Render thread, at the start of a frame: refreshes the ambient cube
    // when the ambient light list or the render flags changed since the last
    // refresh, or it was forgotten (task 16, a device reset).
    void RefreshAmbientCubeWhenChanged();
    // Render thread: the display's pace for presents that do not wait for it.
    void PaceToDisplayRefresh();

    std::unique_ptr<RenderingDeviceDirectXPC> m_device;
    // ---- Device lifetime state (h56e) --------------------------------------
    // Main thread: the settings it computes, the listener of that, the
    // loading-screen flag.
    DeviceSettings m_mainSettings;
    SettingsComputedCallback m_settingsComputed = nullptr;
    void* m_settingsComputedOwner = nullptr;
    bool m_mainLoadingScreenActive = false;
    // Render thread: the settings in use, the delegate, the reset flag and
    // whether the targets exist.
    DeviceSettings m_renderSettings;
    RendererDelegate* m_rendererDelegate = nullptr;
    bool m_resetInProgress = false;
    bool m_renderTargetsReady = false;
    GatheredLists m_gatheredLists;
    // The loading screen: the lock serialises loading frames; the screen,
    // the drawing switch and the last frame's time belong to the render
    // thread (the switch is written under the lock).
    std::recursive_mutex m_loadingScreenLock;
    LoadingScreenView* m_loadingScreen = nullptr;
    bool m_loadingScreenDrawing = true;
    Time m_lastLoadingFrame;
    // ---- end h56e ----------------------------------------------------------
    // Render thread: the device is open and presents.
    bool m_devicePresents = false;

    std::atomic<bool> m_deviceInitialised{false};
    i64 m_lastPresentTicks = 0; // render thread
    // Render thread: what the last ambient-cube refresh drew (the ambient
    // list's change counter and the render flags); not valid until the
    // first refresh and after task 16 or a device reset.
    bool m_ambientCubeStampValid = false;
    u32 m_ambientCubeLightVersion = 0;
    u32 m_ambientCubeRenderFlags = 0;
    u32 m_ambientCubeRefreshCount = 0;
    // Render thread: task 17's values.
    u32 m_renderFlags = 0;
    u32 m_visibleLayers[8] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
    RenderingPipelineStateBase* m_ambientLightStates[2] = {};
    u32 m_shadingRebuilds = 0;
    float m_brightness = 0.5f;
    bool m_frontToBackSorting = false;
    platform::Window* m_window = nullptr;
    bool m_running = false;
    bool m_fullScreen = false;
    bool m_operating = false;
    u32 m_visualizationMode = 0;
    Matrix m_view = Matrix::ONE;
    Matrix m_projection = Matrix::ONE;
    Matrix m_world = Matrix::ONE;
    Matrix m_invView = Matrix::ONE;
    Matrix m_invViewProjection = Matrix::ONE;
    float m_nearZ = 0.0f;
    float m_farZ = 0.0f;
    float m_fov = 0.0f;
    float m_aspect = 0.0f;
    float m_zoomScale = 1.0f;
    // Render thread: the built-in device objects.
    PipelineStateSets m_pipelineStateSets;
};

// The program's renderer.
VornexRenderer& GetVornexRenderer();
