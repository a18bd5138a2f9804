#pragma once
#include "core/math/Matrix.h"
#include "core/time/Time.h"
#include "platform/Types.h"
#include "rendercore/device/RenderJobDevice.h"
#include "rendercore/thread/RenderThreadClient.h"
#include "renderer/thread/MainSideCamera.h"
#include "renderer/thread/RenderSideFrameState.h"
#include "renderer/thread/RendererCamera.h"

#include <atomic>
#include <memory>

class DeviceSwapChain;
class OutlineParams;
class RenderTaskReader;
struct RenderingTexture;
class ShaderObject;
class RendererLightWrapper;
class RenderingDeviceDirectXPC;
class RenderingPipelineStateBase;
class UIScreen;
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
    void StartOperation();
    bool IsOperating() const { return m_operating; }
    // Releases the renderer's pass states (render task 4): engine close,
    // before the shader manager closes and the renderer stops.
    void ReleaseDevice();
    // Closes the device on the render thread, runs what is still posted and
    // stops the thread ("VornexRenderer closing...", "VornexRenderer
    // closed"). Only the thread is stopped when the renderer never started.
    void Stop();

    // Render thread: the frame's present. With a device: the back buffer
    // cleared and shown; false when the device was lost (it is reset at the
    // next frame).
    bool PresentFrame(u64 argument) override;
    // Render thread, or once the renderer is stopped: the device, present
    // from construction; HasDevice() while it is open.
    RenderingDeviceDirectXPC& GetDevice() { return *m_device; }

    // The screen shown while loading (null: none).
    void SetLoadingScreen(UIScreen* screen, i32 rendererArgument, bool blending);
    UIScreen* GetLoadingScreen() const { return m_loadingScreen; }

    // Settings the options menus change. The device and its shading state
    // come with the drawing code; until then these keep the values and
    // count the requests.
    void RequestDeviceReset() { ++m_deviceResetRequests; }
    u32 GetDeviceResetRequests() const { return m_deviceResetRequests; }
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
    // The settings' high-quality switch as the render thread sees it.
    void SetRenderHighQuality(bool on) { m_frame.highQuality = on; }

private:
    // Render-thread sides of the start and close tasks.
    static void InitDeviceTask(void* owner, RenderTaskReader& payload);
    static void CloseDeviceTask(void* owner, RenderTaskReader& payload);
    static void InvalidateCachedStateTask(void* owner, RenderTaskReader& payload);
    static void CreatePassStatesTask(void* owner, RenderTaskReader& payload);
    static void ReleasePassStatesTask(void* owner, RenderTaskReader& payload);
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
    // Render thread: opens the device on the window; the reset sequence that
    // sizes its back buffer and targets; the display's pace for presents
    // that do not wait for it.
    bool InitDevice(platform::Window* window);
    void ResetDevice(bool resetDevice, platform::Window* window);
    void PaceToDisplayRefresh();

    std::unique_ptr<RenderingDeviceDirectXPC> m_device;
    // The window's client size, read on the main thread before the start
    // task is posted (the post publishes it to the render thread).
    u32 m_startWidth = 0;
    u32 m_startHeight = 0;
    // Render thread: the device is open and presents; a present found it
    // lost and the next frame resets it first.
    bool m_devicePresents = false;
    bool m_deviceResetPending = false;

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
    // Render thread: the pass states exist between tasks 3 and 4 (made
    // again after each device reset).
    bool m_passStatesWanted = false;
    RenderingPipelineStateBase* m_ambientLightStates[2] = {};
    u32 m_deviceResetRequests = 0;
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
    UIScreen* m_loadingScreen = nullptr;
};

// The program's renderer.
VornexRenderer& GetVornexRenderer();
