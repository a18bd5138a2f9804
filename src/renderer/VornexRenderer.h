#pragma once
#include "core/math/Matrix.h"
#include "core/time/Time.h"
#include "platform/Types.h"
#include "rendercore/device/RenderJobDevice.h"
#include "rendercore/thread/RenderThreadClient.h"
#include "renderer/thread/ShadowCamera.h"
#include "renderer/thread/ShadowCasterGrid.h"

#include <atomic>
#include <memory>

class RenderTaskReader;
class RendererLightWrapper;
class RenderingDeviceDirectXPC;
class RenderingPipelineStateBase;
class DepthStencilStateBase;
class VertexDeclarationBase;
class ShadowCasterVisitedSet;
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

    // Render thread: the frame's present. With a device: the back buffer
    // cleared and shown; false when the device was lost (it is reset at the
    // next frame).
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

    // The screen shown while loading (null: none).
    void SetLoadingScreen(UIScreen* screen, i32 rendererArgument, bool blending);
    UIScreen* GetLoadingScreen() const { return m_loadingScreen; }

    // Settings the options menus change. The device and its shading state
    // come with the drawing code; until then these keep the values and
    // count the requests.
    void RequestDeviceReset() { ++m_deviceResetRequests; }
    u32 GetDeviceResetRequests() const { return m_deviceResetRequests; }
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
    // The box of the shadow display. Nothing fills it yet (what it should
    // show is open), so it draws nothing.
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

    // ---- Stand-ins for the render camera and settings of the renderer
    // object (replaced when those land): the render camera installed with
    // _SetCameraMatrices and sent to the device, the depth bias, and the
    // render-side values the shadow pass reads.
    struct ShadowPassSettings
    {
        u32 qualityLevel = 4;
        float depthBias = 0.01f;
        float slopeDepthBias = 0.02f;
    };
    void SetShadowPassSettings(const ShadowPassSettings& settings) { m_shadowPassSettings = settings; }
    void _SetCameraMatrices(const Matrix& view, const Matrix& projection, const Matrix& third);
    void SetDepthBias(float bias);
    void SetDepthBiasStates(float depthBias, float slopeDepthBias);
    const Matrix& GetRenderViewMatrix() const { return m_renderView; }
    const Matrix& GetRenderProjectionMatrix() const { return m_renderProjection; }
    const Matrix& GetRenderViewProjectionMatrix() const { return m_renderViewProjection; }
    const Matrix& GetRenderInverseViewMatrix() const { return m_renderInverseView; }
    const Matrix& GetRenderInverseViewProjectionMatrix() const { return m_renderInverseViewProjection; }
    // ==== end of shadow map, caster grid, refraction and pass states =========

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
    UIScreen* m_loadingScreen = nullptr;

    // ==== Shadow map, caster grid, refraction and pass states ================
    static void ResetShadowCasterGridTask(void* owner, RenderTaskReader& payload);
    static void SetShadowCasterGridHeightTask(void* owner, RenderTaskReader& payload);
    static void RenderShadowMapTask(void* owner, RenderTaskReader& payload);
    void ApplyShadowCasterGridReset(const BoundingBox4& box, float cellSize);
    // Registers (or with false removes) the handlers of tasks 7, 8 and 24.
    void RegisterShadowTasks(bool on);
    // Stand-in: the loading screen's tick while one is shown.
    void _TickLoadingScreenWhileShown() {}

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
    // Stand-ins (see above).
    ShadowPassSettings m_shadowPassSettings;
    Matrix m_renderView = Matrix::ONE;
    Matrix m_renderProjection = Matrix::ONE;
    Matrix m_renderThird = Matrix::ONE;
    Matrix m_renderViewProjection = Matrix::ONE;
    Matrix m_renderInverseView = Matrix::ONE;
    Matrix m_renderInverseViewProjection = Matrix::ONE;
    float m_depthBias = 0.0f;
    float m_depthBiasState = 0.0f;
    float m_slopeDepthBiasState = 0.0f;
    // ==== end of shadow map, caster grid, refraction and pass states =========
};

// The program's renderer.
VornexRenderer& GetVornexRenderer();
