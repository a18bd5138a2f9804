#pragma once
#include "core/math/Matrix.h"
#include "core/time/Time.h"
#include "platform/Types.h"
#include "rendercore/device/RenderJobDevice.h"
#include "rendercore/thread/RenderThreadClient.h"
#include "renderer/passes/ForwardLightConstants.h"
#include "renderer/passes/PipelineStateSets.h"
#include "renderer/passes/SceneLists.h"
#include "renderer/screen/ScreenQuadBatch.h"
#include "renderer/screen/ScreenTextDrawer.h"
#include "renderer/thread/DeviceSettings.h"
#include "renderer/thread/MainSideCamera.h"
#include "renderer/thread/RenderSideFrameState.h"
#include "renderer/thread/RendererCamera.h"
#include "renderer/thread/ShadowCamera.h"
#include "renderer/thread/ShadowCasterGrid.h"

#include <atomic>
#include <memory>
#include <mutex>

class DeviceIndexBuffer;
class DeviceVertexBuffer;
class DeviceSwapChain;
class OutlineParams;
class RenderTaskReader;
struct RenderingTexture;
class ShaderObject;
class RendererLightWrapper;
class RenderingDeviceDirectXPC;
class RenderingPipelineStateBase;
class LoadingScreenView;
class RendererDelegate;
class DepthStencilStateBase;
class MeshTemplateRenderingData;
class RenderingContextBase;
class SceneSubmissionObserver;
struct BonePaletteMatrix;
struct RendererLightData;
class VertexDeclarationBase;
class ShadowCasterVisitedSet;
class ResourceFont;
struct ProfilerPanel;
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
// on the render thread. A frame's start (task 18) first redraws the device's
// ambient cube when the ambient lights or the render flags changed; a frame
// is shown as its tasks drew it, and a present posted without a frame shows
// the cleared back buffer. Without a window (tests, tools) there is no
// device: a present then waits for the next display refresh as a
// synchronised present would. The main-side camera (the last matrices
// posted: the game's camera posts them at every activation and before each
// later pass) and the projection parameters are kept for the frame's
// readers.
class VornexRenderer final : public RenderThreadClient
{
public:
    // How often a present that does not wait for the display (no device, or
    // a display without a refresh to wait for) lets a frame through.
    static constexpr i64 kDisplayRefreshTicks = 10'000'000 / 60;
    // Whether the device waits for the display's refresh when it presents.
    static constexpr bool kPresentWithVsync = true;

    VornexRenderer();
    // ---- Device lifetime: start, settings, resets, close -----------------
    // A renderer on a device of the caller's (tests record the device calls
    // with it). Only one renderer runs at a time: the render thread and the
    // task table are the program's.
    explicit VornexRenderer(std::unique_ptr<RenderingDeviceDirectXPC> device);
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
    // Main thread: called by SetFrameTiming before it posts the task, with
    // the system clock, its step and the game clock (the UI's pending time
    // hook); null for none.
    using PendingTimeHook = void (*)(Time systemClock, float systemStep, Time gameClock);
    void SetPendingTimeHook(PendingTimeHook hook) { m_pendingTimeHook = hook; }
    // Once every start-up resource exists (the shader manager's built-in
    // shaders included): posts the creation of the renderer's pass states
    // (render task 3), which device resets keep.
    void CreatePassStates();
    bool IsOperating() const { return m_operating; }
    // Engine close, before the shader manager closes and the renderer
    // stops: posts the release of every device object the renderer made
    // (render task 4); nothing when not started.
    void ReleaseDeviceObjects();
    // Closes the device on the render thread, runs what is still posted and
    // stops the thread ("VornexRenderer closing...", "VornexRenderer
    // closed"). Only the thread is stopped when the renderer never started.
    void Stop();

    // ---- Device settings --------------------------------------------------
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
    // Render thread: the delegate in use (null: none).
    RendererDelegate* GetRendererDelegate() const { return m_rendererDelegate; }
    // Render thread: whether the render targets exist (false during a reset
    // and with a zero-sized back buffer).
    bool AreRenderTargetsReady() const { return m_renderTargetsReady; }

    // ---- Loading screen ---------------------------------------------------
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

    // Render thread: the frame's present. With a device: the back buffer
    // cleared and shown; false when the device was lost (the main loop then
    // changes the device settings, which resets it).
    bool PresentFrame(u64 argument) override;
    // Render thread, or once the renderer is stopped: the device, present
    // from construction; HasDevice() while it is open.
    RenderingDeviceDirectXPC& GetDevice() { return *m_device; }

    void RebuildShadingState() { ++m_shadingRebuilds; }
    // Main thread: posts the task that forgets the last ambient-cube refresh,
    // so that the next frame refreshes it (after shaders are reloaded).
    void InvalidateCachedState();
    // Main thread: posts the frame's visible layers (256 bits, null: all) and
    // render flags (render task 17). Lights whose exclusion mask shares a bit
    // with the render flags stay out of the ambient cube.
    void SetVisibleLayers(const u32* layerMask, u32 renderFlags);
    // Main thread: the light's record joins the scene's light list (render
    // task 38) while a gathering window is open; outside one it is dropped.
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

    // ---- Camera, brightness and the frame ---------------------------------
    // Main thread: the producers of the frame's tasks.
    // The camera: derives the main-side camera (readable at once) and posts
    // the three matrices with the frustum planes (task 26). The game's
    // camera passes the identity as `third`; the UI its own.
    void SetCameraMatrices(const Matrix& view, const Matrix& projection, const Matrix& third);
    const MainSideCamera& GetMainCamera() const { return m_mainCamera; }
    // Installs a main-side camera computed elsewhere, posting nothing: a view
    // the scene gathers with that the device does not draw (tests).
    void SetMainCamera(const MainSideCamera& camera) { m_mainCamera = camera; }
    const Matrix& GetViewMatrix() const { return m_mainCamera.View; }
    const Matrix& GetProjectionMatrix() const { return m_mainCamera.Projection; }
    const Matrix& GetInvViewMatrix() const { return m_mainCamera.InverseView; }
    const Matrix& GetInvViewProjectionMatrix() const { return m_mainCamera.InverseViewProjection; }
    // Clip planes and projection (near, far, vertical field of view in
    // degrees, width / height), kept here and posted (task 27) whenever the
    // camera's clip planes change.
    void SetCameraParameters(float nearZ, float farZ, float fovDegrees, float aspect);
    float GetNearZ() const { return m_mainNearZ; }
    float GetFarZ() const { return m_mainFarZ; }
    float GetFOV() const { return m_mainFov; }
    float GetAspect() const { return m_mainAspect; }
    // A value the frame's shaders may read (task 28; the game's camera posts
    // its shake as a zoom scale); each frame starts at 0 on the render side.
    void SetCameraValue(float value);
    float GetCameraValue() const { return m_mainCameraValue; }
    // Stores the mode, sets the process-wide linear-colour flag (colours
    // are linear only in mode 0) and posts the mode (task 29).
    void SetVisualisationMode(u32 mode);
    u32 GetVisualisationMode() const { return m_visualizationMode; }
    // Task 15: the scene pass sorts forward contexts front to back.
    void EnableFrontToBackSorting(bool on);
    // Tasks 18 and 19. `target` null draws into the window's back buffer;
    // `screenDrawingOnly` frames skip the scene and post-processing and start
    // cleared to transparent black.
    void BeginFrame(DeviceSwapChain* target, bool screenDrawingOnly);
    void EndFrame();
    // Tasks 20 and 22: the outline categories drawn and their parameters.
    void SetOutlineMask(u32 mask);
    void SetOutlineParams(const OutlineParams& params);
    // Task 23; with "full screen effects" off only bit 0 of the flags stays.
    void RunPostProcessing(u32 flags);
    // Task 25: the user's brightness, 0..1 (0.5 shows the picture as drawn).
    void SetBrightness(float brightness);
    float GetBrightness() const { return m_mainBrightness; }
    // Main side: whether "Enable full screen effects" is on (the engine
    // configuration's value, handed over at start and at every change).
    void SetFullScreenEffectsEnabled(bool on) { m_fullScreenEffectsEnabled = on; }

    // Render thread: the camera (RendererCamera) and what depends on it.
    // Installs a camera; the shadow map, the UI's 3D views and game code
    // that renders its own views call it directly.
    void _SetCameraMatrices(const Matrix& view, const Matrix& projection, const Matrix& third);
    // The current view and third matrix with a new projection.
    void _SetProjectionMatrix(const Matrix& projection);
    // Rebuilds the biased matrices and the device's camera record after a
    // depth-bias change.
    void _UpdateCameraConstants();
    // The display's gamma ramp from the brightness; nothing when it equals
    // the last one applied.
    void _SetBrightness(float brightness);
    void _BeginFrame(DeviceSwapChain* target, bool screenDrawingOnly);
    void _EndFrame();
    void _RunPostProcessing(u32 flags);
    // The per-frame constant blocks, from the camera, the shadow camera, the
    // frame clocks and the active scene parameters. Run after every camera
    // and depth-bias change.
    void _UploadFrameConstants();
    // Small states every drawing pass uses (render thread).
    // A bias of equal value (or NaN) changes nothing and uploads nothing.
    void SetDepthBias(float bias);
    float GetDepthBias() const { return m_depthBias; }
    // The rasteriser's depth bias and slope-scaled bias, in depth units.
    void SetDepthBiasStates(float depthBias, float slopeDepthBias);
    // 1 none, 2 clockwise, 3 counter-clockwise; other kinds change nothing.
    void SetCullMode(u32 kind);
    void SelectDepthStencilState(u32 mode, u32 variant);
    // Texture flags: 0x1000 the scene's environment map instead (when the
    // active parameters have one), 0x2 / 0x4 clamp U / V, 0x8 point
    // sampling, 0x800 trilinear when the settings say high quality, else
    // bilinear.
    void SetTexture(u32 stage, RenderingTexture* texture, u32 flags);
    // The sampler mode SetTexture derives from the flags (see above).
    static u32 SamplerModeOfTextureFlags(u32 flags, bool highQuality);
    void SetVertexShader(ShaderObject* shader);
    void SetPixelShader(ShaderObject* shader);
    // The fog vector becomes the scene's fog parameters, or (0, 0, 0, 1).
    void EnableFog(bool on);
    const RendererCamera& GetRenderCamera() const { return m_renderCamera; }
    const RenderSideFrameState& GetFrameState() const { return m_frame; }
    // Render thread: the frame's values as the task handlers and passes
    // change them.
    RenderSideFrameState& MutableFrameState() { return m_frame; }

    // ---- Pipeline-state sets --------------------------------------------------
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

    // ==== Shadow map, caster grid, refraction and pass states ================
    // ---- Main thread ----
    // A new scene's grid of shadow casters over `box` with square cells of
    // `cellSize` (render task 7; applied at once while the renderer does not
    // run). The scene's contexts list themselves in it as they are placed.
    void ResetShadowCasterGrid(const BoundingBox4& box, float cellSize);
    // The grid's height range (render task 8; at once while not running).
    void SetShadowCasterGridHeight(float minimum, float maximum);
    // Draws the sun's shadow map for the frame (render task 24), with the
    // shadow debug box when SetShadowDebugDisplay asked for it. Flag 8 lets
    // casters of quality level 5 in.
    void RenderShadowMap(u32 flags);
    void SetShadowDebugDisplay(bool on) { m_shadowDebugDisplay = on; }

    // ---- Render thread ----
    ShadowCasterGrid& GetShadowCasterGrid() { return m_shadowCasterGrid; }
    // The shadow camera of the last shadow map drawn.
    const ShadowCamera& GetShadowCamera() const { return m_shadowCamera; }
    // The shadow map for the frame: nothing without a shadow map or with a
    // scene whose shadow strength is 0 or less; `box` (null: the render
    // camera's view) is what the map must cover.
    void _UpdateShadowMap(u32 flags, const BoundingBox4* box);
    void _ComputeShadowCamera(const BoundingBox4* box);
    // Draws every caster of the grid cells under the light's box that casts
    // shadows, is visible and passes the frame's layers and quality into the
    // shadow map, once each.
    void _RenderShadowMap(u32 flags);
    // The shadow display: the box the last shadow map covers, in green, as
    // a debug box; nothing before a shadow camera was computed.
    void _DrawShadowDebugBox();
    // Caster listings the last shadow pass drew without de-duplication
    // (caster ids of 32,768 and above).
    u32 GetShadowPassUnmarkedDraws() const { return m_shadowPassUnmarkedDraws; }
    u32 GetShadowPassDraws() const { return m_shadowPassDraws; }
    // Copies the part of the scene behind `box` under `world` (the whole
    // screen when a corner lies behind the camera) into the extra target,
    // for refracting materials that sample what lies behind them. Nothing
    // without the extra target.
    void UpdateRefraction(const BoundingBox4& box, const Matrix& world);
    // Draws a screen rectangle (clip-space x0, y0 to x1, y1) with texture
    // coordinates tu0, tv0 to tu1, tv1 through the composition declaration.
    void DrawScreenRect(float x0, float y0, float x1, float y1, float tu0, float tv0, float tu1, float tv1);
    // The pass states made by _CreatePassStates (null where a shader is
    // missing or before they are made): the lighting table (group 0 point,
    // 1 spot, 2 tube, 3 cube generation, 4 final components; entry: the
    // light-variant bits), the composition state and declaration, and the
    // five depth-stencil states in creation order.
    RenderingPipelineStateBase* GetLightingState(u32 group, u32 entry) const
    {
        return group < kLightingGroups && entry < kLightingEntries ? m_lightingStates[group][entry] : nullptr;
    }
    RenderingPipelineStateBase* GetCompositionState() const { return m_compositionState; }
    VertexDeclarationBase* GetCompositionDeclaration() const { return m_compositionDeclaration; }
    VertexDeclarationBase* GetLightingDeclaration() const { return m_lightingDeclaration; }
    DepthStencilStateBase* GetPassDepthStencilState(u32 index) const
    {
        return index < kPassDepthStencilStates ? m_passDepthStencilStates[index] : nullptr;
    }
    static constexpr u32 kLightingGroups = 5;
    static constexpr u32 kLightingEntries = 16;
    static constexpr u32 kPassDepthStencilStates = 5;
    // Render thread, once the device exists: the pass states (task 3); their
    // release (task 4). Device resets keep them.
    void _CreatePassStates();
    void _ReleasePassStates();

    // ==== Profiler overlay (render thread) ===================================
    // The overlay's device objects: the panel vertex buffer (managed, kept
    // over resets), the position declaration and the two "Simple" states
    // (kProfilerOverlayBackground blends, kProfilerOverlayLines is opaque);
    // made with the pass states, released with the device objects. A state
    // whose shader is missing stays null and the overlay then draws nothing.
    void _CreateProfilerOverlayStates();
    void _ReleaseProfilerOverlayStates();
    // Draws the profiler's placed panels under the camera the profiler
    // posted: every background, every outline, every graph, then each
    // panel's name and right-aligned statistics in `font`.
    void _DrawProfilerPanels(const ResourceFont& font, const ProfilerPanel* panels, u32 count);
    // The profiler's frame figures, before it samples: "RenderIdle",
    // "FrameTime" and "FPS" (milliseconds since the last call), "DrawCalls"
    // and "Triangles" (the device's), "UIInst" and the allocation counters,
    // then a new allocation period. Nothing is set before the first present.
    void _UpdateFrameStatistics();
    static constexpr u32 kProfilerPanelVertices = 11;
    static constexpr u32 kProfilerOverlayBackground = 0;
    static constexpr u32 kProfilerOverlayLines = 1;
    static constexpr u32 kProfilerOverlayStates = 2;
    DeviceVertexBuffer* GetProfilerPanelBuffer() const { return m_profilerPanelBuffer; }
    RenderingPipelineStateBase* GetProfilerOverlayState(u32 index) const
    {
        return index < kProfilerOverlayStates ? m_profilerOverlayStates[index] : nullptr;
    }

private:
    // ---- Device lifetime ---------------------------------------------------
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

    // The shadow-caster grid: empty at device start, gone with the device
    // objects.
    void _CreateShadowCasterGrid();
    void _DeleteShadowCasterGrid();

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
    // ---- Device lifetime state ---------------------------------------------
    // Main thread: the settings it computes, the listener of that, the
    // loading-screen flag.
    DeviceSettings m_mainSettings;
    SettingsComputedCallback m_settingsComputed = nullptr;
    void* m_settingsComputedOwner = nullptr;
    bool m_mainLoadingScreenActive = false;
    PendingTimeHook m_pendingTimeHook = nullptr;
    // Render thread: the settings in use, the delegate, the reset flag and
    // whether the targets exist.
    DeviceSettings m_renderSettings;
    RendererDelegate* m_rendererDelegate = nullptr;
    bool m_resetInProgress = false;
    bool m_renderTargetsReady = false;
    SceneLists m_sceneLists;
    // The loading screen: the lock serialises loading frames; the screen,
    // the drawing switch and the last frame's time belong to the render
    // thread (the switch is written under the lock).
    std::recursive_mutex m_loadingScreenLock;
    LoadingScreenView* m_loadingScreen = nullptr;
    bool m_loadingScreenDrawing = true;
    Time m_lastLoadingFrame;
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
    // ---- Camera, brightness and the frame ----
    // Registers (or, with `on` false, removes) the handlers of the frame's
    // tasks: start and close.
    void RegisterFrameTasks(bool on);
    MainSideCamera m_mainCamera;
    float m_mainNearZ = 1.0f;
    float m_mainFarZ = 1000.0f;
    float m_mainFov = 60.0f;
    float m_mainAspect = 16.0f / 9.0f;
    float m_mainBrightness = 0.5f;
    float m_mainCameraValue = 0.0f;
    bool m_fullScreenEffectsEnabled = true;
    // Render thread.
    RendererCamera m_renderCamera;
    float m_depthBias = 0.0f;
    RenderSideFrameState m_frame;
    platform::Window* m_window = nullptr;
    bool m_running = false;
    bool m_fullScreen = false;
    bool m_operating = false;
    u32 m_visualizationMode = 0;
    // Render thread: the built-in device objects.
    PipelineStateSets m_pipelineStateSets;

    // ==== Shadow map, caster grid, refraction and pass states ================
    static void ResetShadowCasterGridTask(void* owner, RenderTaskReader& payload);
    static void SetShadowCasterGridHeightTask(void* owner, RenderTaskReader& payload);
    static void RenderShadowMapTask(void* owner, RenderTaskReader& payload);
    void ApplyShadowCasterGridReset(const BoundingBox4& box, float cellSize);
    // Registers (or with false removes) the handlers of tasks 7, 8 and 24.
    void RegisterShadowTasks(bool on);

    ShadowCasterGrid m_shadowCasterGrid;
    ShadowCamera m_shadowCamera;
    std::unique_ptr<ShadowCasterVisitedSet> m_shadowCasterVisited;
    bool m_shadowDebugDisplay = false;
    // Render thread: caster ids that did not fit the visited set were
    // logged for this scene (cleared by task 7).
    bool m_shadowCasterIdOverflowLogged = false;
    u32 m_shadowPassUnmarkedDraws = 0;
    u32 m_shadowPassDraws = 0;
    RenderingPipelineStateBase* m_lightingStates[kLightingGroups][kLightingEntries] = {};
    VertexDeclarationBase* m_lightingDeclaration = nullptr;
    VertexDeclarationBase* m_compositionDeclaration = nullptr;
    RenderingPipelineStateBase* m_compositionState = nullptr;
    DepthStencilStateBase* m_passDepthStencilStates[kPassDepthStencilStates] = {};

    // ---- Screen drawing: quad batches, UI states ----
public:
    static constexpr u32 kQuadBatches = 4;
    // The UI state table: rows are the device's blend modes 0..9, columns
    // the kinds (UIStateKind).
    static constexpr u32 kUIBlendModes = 10;
    enum UIStateKind : u32
    {
        kUIKindColour = 0,          // "UI" without texture
        kUIKindTextured = 1,        // "UI"
        kUIKindVideo = 2,           // "Video"
        kUIKindBlurComposition = 3, // "BlurComposition"
        kUIKindBlurSaturation = 4,  // "BlurComposition" with saturation
        kUIKindStencilOnly = 5,     // no colour writes; blend mode 0 only
        kUIKindBlurAsColour = 6,    // "UI" reading the blurred screen as colour
        kUIStateKinds = 7,
    };
    // Most vertices one _AddQuadVertices call takes (64 quads).
    static constexpr u32 kMaxQuadVerticesPerCall = 256;

    // Render thread. The four batches, 0..3 (an index past them gives the
    // last; callers use constants).
    ScreenQuadBatch& GetQuadBatch(u32 index)
    {
        return m_quadBatches[index < kQuadBatches ? index : kQuadBatches - 1];
    }
    // Makes the six values the batch's state; when any of them differs from
    // the batch's current ones, what is pending is drawn first with the old.
    void _SetQuadBatchState(ScreenQuadBatch& batch, i32 blendMode, i32 kind, RenderingTexture* texture0,
                            u32 samplerMode0, RenderingTexture* texture1, u32 samplerMode1);
    // Appends one quad: the unit square placed by `matrix`, `colour` at all
    // four corners (or one colour per corner, in vertex order), texture
    // coordinates origin + corner x size; `flip` reverses the winding (for
    // transforms that mirror: back faces are not drawn). A full batch (64
    // quads) is drawn at once.
    void _AddQuad(ScreenQuadBatch& batch, const Matrix& matrix, const Vector& colour, bool flip,
                  const Vector2& textureSize, const Vector2& textureOrigin);
    void _AddQuadCornerColours(ScreenQuadBatch& batch, const Matrix& matrix, const Vector (&colours)[4],
                               bool flip, const Vector2& textureSize, const Vector2& textureOrigin);
    // Appends `count` / 4 quads of prepared vertices, each position moved by
    // `matrix`; what is pending is drawn first when they would not fit. More
    // than kMaxQuadVerticesPerCall vertices are refused (logged); vertices
    // past the last whole quad are ignored.
    void _AddQuadVertices(ScreenQuadBatch& batch, const Matrix& matrix, const ScreenQuadVertex* vertices,
                          u32 count);
    // The four vertices _AddQuad would append, into the caller's memory.
    static void _BuildQuad(ScreenQuadVertex (&vertices)[4], const Matrix& matrix, const Vector& colour,
                           bool flip, const Vector2& textureSize, const Vector2& textureOrigin);
    // Positions and texture coordinates only. Unflipped, vertices 0..3 take
    // the corners (0, 0), (1, 0), (1, 1), (0, 1); flipped, (0, 1), (1, 1),
    // (1, 0), (0, 0).
    static void _SetQuadGeometry(ScreenQuadVertex (&vertices)[4], const Matrix& matrix, bool flip,
                                 const Vector2& textureSize, const Vector2& textureOrigin);
    // Draws what the batch holds with its state and empties it; nothing when
    // it is empty. Quads of a batch whose state has no table entry (never
    // set, out of range, or a shader missing) are dropped, the first time
    // with a logged error.
    void _FlushQuadBatch(ScreenQuadBatch& batch);
    // All four, in order 0 to 3: before device state that pending quads must
    // not be drawn with (scissor, stencil) changes.
    void _FlushAllQuadBatches();
    // Draws a mesh template's rendering data inside the UI: the pending quads
    // first (the mesh covers what was drawn before it), then every material
    // of shader preset `presetIndex` (skinning preset `skinningPreset`, -1
    // none) placed by `world` under the camera in use, its colours times
    // `colour` with the rgb scaled by `intensity`, the windings swapped when
    // `parity` is 1. The UI's depth-stencil state is kept. Nothing for null
    // data or data whose device objects are not made yet. `box` is the
    // content's local box (unused by the draw itself).
    void _DrawMeshTemplate(MeshTemplateRenderingData* data, const Matrix& world, const BoundingBox4& box,
                           const Vector& colour, float intensity, u8 parity, i32 presetIndex,
                           i32 skinningPreset);
    // The table's state, null outside the table, for kind 5 in blend modes
    // 1 to 9, and where a shader is missing.
    RenderingPipelineStateBase* _GetUIPipelineState(u32 blendMode, u32 kind) const;
    VertexDeclarationBase* GetQuadDeclaration() const { return m_quadDeclaration; }
    // Life cycle: the declaration at device start, the table (with the
    // screen mask stack's states) with the pass states, all of it released
    // with the device objects. Creation keeps what exists.
    void _CreateQuadDeclaration();
    void _CreateUIStates();
    void _ReleaseUIStates();

private:
    ScreenQuadBatch m_quadBatches[kQuadBatches];
    VertexDeclarationBase* m_quadDeclaration = nullptr;
    RenderingPipelineStateBase* m_uiStates[kUIBlendModes][kUIStateKinds] = {};
    bool m_quadStateErrorLogged = false;
    // ---- End of screen drawing: quad batches, UI states ----
    // ---- Screen drawing: blurred screen regions, effects quality ----
public:
    // Render thread, inside a frame on the back buffer. Blurs the region of
    // what has been drawn so far that `rectangle` gives as (x, y, width,
    // height) in fractions of the picture (top-left origin) with `softness`
    // and `passes`; afterwards _GetBlurTexture holds the result at the same
    // fractions of its own size, and the back buffer is the target again.
    // Until the post-processing passes exist the result is the region's
    // reduced-size copy (phases 9 and 10 copy and bind; no Gaussian pass is
    // drawn between them), which softens the image only by its filtering.
    void _BlurScreenRect(float softness, i32 passes, const Vector& rectangle);
    // The texture holding the last blurred region; null without targets.
    RenderingTexture* _GetBlurTexture() const;
    // The mapping the blur composition shaders read the blurred image with:
    // texture coordinate = window pixel position (top-left origin, pixel
    // centres at .5) * (x, y) + (z, w). It follows the letterbox, inside
    // which the picture lies.
    Vector _GetBlurTextureMapping() const;
    // The effects quality level (render thread): the graphics quality level
    // of the settings in use, 0 "Ultra low" to 4 "Very high". Blur panels
    // and the saturation of blurs are drawn only at 2 or more. A level set
    // by _SetEffectsQualityLevel replaces the settings' until -1 is set
    // (tools and tests that compare the looks of the levels).
    u32 GetEffectsQualityLevel() const;
    void _SetEffectsQualityLevel(i32 level) { m_effectsQualityLevelOverride = level; }

private:
    i32 m_effectsQualityLevelOverride = -1;
    // ---- End of screen drawing: blurred screen regions, effects quality ----
    // ---- Screen drawing: text ----
public:
    // Render thread: the font declaration, the font states of every blend
    // mode without and with outlines, and a cleared text vertex array (with
    // the pass states, task 3); their release (with the device objects,
    // task 4). The drawer is the fonts' text drawer from Init to Stop.
    void _CreateTextStates();
    void _ReleaseTextStates();
    ScreenTextDrawer& GetTextDrawer() { return m_textDrawer; }

private:
    ScreenTextDrawer m_textDrawer{*this};
    // ---- end of screen drawing: text ----

    // ==== Profiler overlay (render thread) ===================================
    DeviceVertexBuffer* m_profilerPanelBuffer = nullptr;
    VertexDeclarationBase* m_profilerOverlayDeclaration = nullptr;
    RenderingPipelineStateBase* m_profilerOverlayStates[kProfilerOverlayStates] = {};
    // The clock and the render thread's idle total at the last frame figures.
    Time m_statisticsTime;
    Time m_statisticsIdleTime;

    // ==== Scene gathering and scene passes ===================================
public:
    // Main thread: render tasks 40 (open the gathering window), 63 (submit
    // a context with its render flags) and 41 (draw the gathered scene with
    // the render-pass flags kScenePass*, clearing to `clearColour`, (0, 0,
    // 0, 0) when null). Nothing is posted while the renderer is not
    // running; the observer hears every call either way.
    void BeginSceneGathering();
    void GatherRenderingContext(RenderingContextBase* context, u32 flags);
    void RenderScenePass(u32 flags, const Vector* clearColour = nullptr);
    // Main thread: null for none. Tools and tests watch what the scene
    // submits through it.
    void SetSceneSubmissionObserver(SceneSubmissionObserver* observer) { m_sceneObserver = observer; }

    // Render thread.
    SceneLists& GetSceneLists() { return m_sceneLists; }
    const SceneLists& GetSceneLists() const { return m_sceneLists; }
    // Where the render camera stands, for the sort keys.
    SceneViewPoint _GetSceneViewPoint() const;
    void _BeginSceneGathering();
    // Inside the window the context goes to the lists; outside it, it is
    // drawn at once with colour (1, 1, 1, 1), its flags and pass 16.
    void _GatherRenderingContext(RenderingContextBase* context, u32 flags);
    // Inside the window the light joins the list; outside it is dropped.
    void _AddLight(const RendererLightData* light);
    // The scene pass in its fixed order (outline grid, fake shadows, fog,
    // deferred passes, forward items, list reports, delegate hooks).
    void _RenderScenePass(u32 flags, const Vector& clearColour);
    void _RenderDeferredPasses(u32 flags, const Vector& clearColour);
    // The sun, ambient and sky light in one full-screen pass, then the
    // light volumes.
    void _RenderLightFinal(bool allowShadow);
    void _RenderLights();
    void _RenderForwardItems();
    // The forward lighting of the scene pass: the sun part from the active
    // scene parameters, the sun's shadow only after a deferred part that
    // drew the shadowed sun (its map belongs to this scene's camera); binds
    // the ambient cube and, when read, the shadow map, where the material
    // shaders read them.
    void _PrepareForwardLighting(bool deferred, u32 flags);
    // Binds them before the solid non-deferred and forward draws (phases
    // the pass did not open may hold other textures there).
    void _BindForwardLightingTextures();
    // The battle-mode desaturation the pass's lights take.
    float _GetForwardLightDesaturation() const { return m_forwardLightingDesaturation; }
    void _SortDeferredByDepth();
    void _RenderFakeShadows();
    // The composition step of the deferred passes: opens render phase 1
    // cleared to `clearColour` (four floats, null for black) and lights the
    // G-buffer's pixels with the light target (stencil bit 0 marks them),
    // fogged; the phase stays open. Nothing is drawn without the
    // composition state.
    void _ComposeDeferredScene(const float* clearColour);
    // The fog vector of the scene pass: the scene's fog scale, offset and the
    // two values after them, or (0, 1, 0, 0) with fog off.
    const Vector& GetSceneFogVector() const { return m_sceneFogVector; }
    // The shadow vector the last sun pass uploaded: (1 - shadow strength,
    // filter kernel size / shadow map size, shadow map size, 0).
    const Vector& GetSceneShadowVector() const { return m_sceneShadowVector; }
    // While the scene pass draws its solid non-deferred and forward
    // materials: the sun part of the light they take (the lights are chosen
    // per draw from the light list); null at every other time, when
    // materials draw unlit (the G-buffer's are lit by the passes after it).
    const ForwardLightingConstants* _GetForwardLighting() const
    {
        return m_forwardLightingActive ? &m_forwardLighting : nullptr;
    }

private:
    static void BeginSceneGatheringTask(void* owner, RenderTaskReader& payload);
    static void GatherRenderingContextTask(void* owner, RenderTaskReader& payload);
    static void RenderScenePassTask(void* owner, RenderTaskReader& payload);
    // Registers (or with false removes) the handlers of tasks 40, 41 and 63.
    void RegisterSceneTasks(bool on);

    SceneSubmissionObserver* m_sceneObserver = nullptr;
    Vector m_sceneFogVector{0.0f, 1.0f, 0.0f, 0.0f};
    Vector m_sceneShadowVector{1.0f, 0.0f, 0.0f, 0.0f};
    ForwardLightingConstants m_forwardLighting;
    float m_forwardLightingDesaturation = 0.0f;
    bool m_forwardLightingPrepared = false;
    bool m_forwardLightingActive = false;

    // ==== Debug drawing ======================================================
public:
    // Main thread: one render task each (47 to 62), drawn at once where the
    // render thread stands when it reaches it, with the render camera and
    // the built-in meshes and "Simple" states. Colours are linear. Nothing
    // while the renderer is not running.
    void DrawDebugBox(const BoundingBox4& box, const Matrix& world, const Vector& colour);
    // `cullSelector` is compared with the render camera's mirrored flag;
    // `depthTest` 1 hides the box behind nearer geometry, 0 draws it over.
    void DrawDebugBoxEx(const BoundingBox4& box, const Matrix& world, const Vector& colour, u8 cullSelector,
                        u8 depthTest);
    void DrawDebugShape(const Matrix& world, const Vector& colour);
    void DrawDebugSpheres(const Matrix& world, const Vector& colour, float innerRadius, float radius);
    void DrawDebugCone(const Matrix& world, const Vector& colour, float innerRange, float range,
                       float angleDegrees);
    void DrawDebugCylinder(const Matrix& world, const Vector& colour, float innerRadius, float radius,
                           float halfLength);
    void DrawDebugDirection(const Matrix& world, const Vector& colour);
    void DrawDebugAxes(const Matrix& world, u8 depthTest);
    void DrawDebugFlag(const Matrix& world, const Vector& colour, u8 cullSelector);
    // A mesh in its debug view (tasks 58 and 59) and its edges (60 and 61).
    // `bones` (null: none) holds `boneCount` palette matrices; the task
    // carries exactly the mesh's bone count of them, padded with identity
    // matrices or cut. True when the task was posted; false for a null mesh,
    // a renderer that is not running, and (logged) a task that cannot fit a
    // fresh task block.
    bool DrawDebugMesh(const MeshTemplateRenderingData* mesh, const Matrix& world, const Matrix& second,
                       const BoundingBox4& box, const Vector& colour, bool mirrored, u32 presetIndex,
                       u32 skinningPresetIndex, const BonePaletteMatrix* bones, u32 boneCount);
    bool DrawDebugMeshWireframe(const MeshTemplateRenderingData* mesh, const Matrix& world,
                                const Vector& colour, const BonePaletteMatrix* bones, u32 boneCount);
    // Task 62: a particle system context drawn for an editor view through
    // the hook its library registers (nothing without one). The box and the
    // colour travel unused.
    void DrawDebugParticles(void* particleContext, const Matrix& world, const BoundingBox4& box,
                            const Vector& colour);
    using DebugParticlesHook = void (*)(void* particleContext, const Matrix& world);
    // Start-up and close only.
    void SetDebugParticlesHook(DebugParticlesHook hook) { m_debugParticlesHook = hook; }

    // Render thread: the shape handlers, also called directly by render-side
    // code.
    void _DrawDebugBox(const BoundingBox4& box, const Matrix& world, const Vector& colour);
    void _DrawDebugBoxEx(const BoundingBox4& box, const Matrix& world, const Vector& colour, u8 cullSelector,
                         u8 depthTest);
    void _DrawDebugShape(const Matrix& world, const Vector& colour);
    void _DrawDebugSpheres(const Matrix& world, const Vector& colour, float innerRadius, float radius);
    void _DrawDebugCone(const Matrix& world, const Vector& colour, float innerRange, float range,
                        float angleDegrees);
    void _DrawDebugCylinder(const Matrix& world, const Vector& colour, float innerRadius, float radius,
                            float halfLength);
    void _DrawDebugDirection(const Matrix& world, const Vector& colour);
    void _DrawDebugAxes(const Matrix& world, u8 depthTest);
    void _DrawDebugFlag(const Matrix& world, const Vector& colour, u8 cullSelector);

private:
    // Registers (or with false removes) the handlers of tasks 47 to 62.
    void RegisterDebugDrawTasks(bool on);
    // The handlers of tasks 58 to 62; those of 59 and 61 frame their own
    // payloads (the bone count they carry).
    static void DebugMeshTask(void* owner, RenderTaskReader& payload);
    static void DebugMeshBonesTask(void* owner, RenderTaskReader& payload);
    static void DebugMeshWireframeTask(void* owner, RenderTaskReader& payload);
    static void DebugMeshWireframeBonesTask(void* owner, RenderTaskReader& payload);
    static void DebugParticlesTask(void* owner, RenderTaskReader& payload);
    DebugParticlesHook m_debugParticlesHook = nullptr;
};

// The program's renderer.
VornexRenderer& GetVornexRenderer();
