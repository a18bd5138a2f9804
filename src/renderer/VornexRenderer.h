#pragma once
#include "core/math/Matrix.h"
#include "core/time/Time.h"
#include "platform/Types.h"
#include "rendercore/device/RenderJobDevice.h"
#include "rendercore/thread/RenderThreadClient.h"

#include <atomic>
#include <memory>

class RenderTaskReader;
class RenderingDeviceDirectXPC;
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
// on the render thread. Until the scene is drawn through it, every frame
// presents the cleared back buffer. Without a window (tests, tools) there is
// no device: a present then waits for the next display refresh as a
// synchronised present would. What the frame posts is kept for the frame's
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
    // The start-of-operation task, once every start-up resource exists.
    void StartOperation();
    bool IsOperating() const { return m_operating; }
    // Releases the device's resources (engine close, before the stop).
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
    // Render thread: the stamp of the last ambient-cube refresh (0: none).
    u32 GetAmbientCubeRefreshStamp() const { return m_ambientCubeRefreshStamp; }
    void SetFrontToBackSorting(bool on) { m_frontToBackSorting = on; }
    bool IsFrontToBackSorting() const { return m_frontToBackSorting; }

private:
    // Render-thread sides of the start and close tasks.
    static void InitDeviceTask(void* owner, RenderTaskReader& payload);
    static void CloseDeviceTask(void* owner, RenderTaskReader& payload);
    static void InvalidateCachedStateTask(void* owner, RenderTaskReader& payload);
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
    u32 m_ambientCubeRefreshStamp = 0; // render thread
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
};

// The program's renderer.
VornexRenderer& GetVornexRenderer();
