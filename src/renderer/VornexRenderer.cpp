#include "renderer/VornexRenderer.h"

#include "core/log/GameConsole.h"
#include "platform/Clock.h"
#include "platform/Thread.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/device/ResourceQueue.h"
#include "rendercore/thread/RenderFrameTiming.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "rendercore/thread/RenderThread.h"
#include "renderer/RenderFrontEnd.h"

#include <algorithm>

namespace
{
// The clip-space planes of the view volume (inside where the dot product
// with a clip-space point is >= 0): near, far, right, left, top, bottom.
constexpr Vector kClipPlanes[6] = {Vector(0.0f, 0.0f, 1.0f, 0.0f),  Vector(0.0f, 0.0f, -1.0f, 1.0f),
                                   Vector(-1.0f, 0.0f, 0.0f, 1.0f), Vector(1.0f, 0.0f, 0.0f, 1.0f),
                                   Vector(0.0f, -1.0f, 0.0f, 1.0f), Vector(0.0f, 1.0f, 0.0f, 1.0f)};

// The world-space frustum of a camera: each clip plane taken to world space
// by the transposed view-projection, and the box around the eight corners of
// the clip volume (x, y in -1..1, z in 0..1) brought back by the inverse
// view-projection.
void ComputeFrustum(const Matrix& viewProjection, const Matrix& invViewProjection, RenderCamera& camera)
{
    Matrix transposed;
    transposed.Transpose(viewProjection);
    for (int i = 0; i < 6; ++i)
        Vector::Transform(camera.FrustumPlanes[i], transposed, kClipPlanes[i]);

    BoundingBox4 box = BoundingBox4::INVALID;
    for (int corner = 0; corner < 8; ++corner)
    {
        Vector point;
        point.LoadTransformHomogen(invViewProjection,
                                   Vector((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                          (corner & 4) ? 1.0f : 0.0f, 1.0f));
        box.min = Vector(std::min(box.min.x, point.x), std::min(box.min.y, point.y),
                         std::min(box.min.z, point.z), 1.0f);
        box.max = Vector(std::max(box.max.x, point.x), std::max(box.max.y, point.y),
                         std::max(box.max.z, point.z), 1.0f);
    }
    camera.GroundBox = box;
}
} // namespace

VornexRenderer::VornexRenderer()
{
    // The render thread is built first, so that it is destroyed after this
    // object at exit and this destructor can still reach it.
    GetRenderThread();
}

VornexRenderer::~VornexRenderer()
{
    // The render thread may outlive this object; it must not call a client
    // that is gone.
    GetRenderThread().ClearClient(this);
}

bool VornexRenderer::Init(platform::Window* window, bool fullScreen)
{
    if (m_running)
        return true;
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "Initializing VornexRenderer...");
    m_window = window;
    m_fullScreen = fullScreen;
    RenderThread& thread = GetRenderThread();
    RenderTaskTable::Register(kRenderTaskInitDevice, &VornexRenderer::InitDeviceTask, this);
    RenderTaskTable::Register(kRenderTaskCloseDevice, &VornexRenderer::CloseDeviceTask, this);
    thread.SetClient(this);
    if (!thread.Begin())
    {
        GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "VornexRenderer %s", "initialization failed");
        return false;
    }
    RenderTaskWriter writer(thread.BeginTask(kRenderTaskInitDevice, RenderTaskWriter::kPointerBytes + 1));
    writer.WritePointer(window);
    writer.Write(static_cast<u8>(fullScreen ? 1 : 0));
    m_running = true;
    thread.FlushTasks(true);
    const bool initialised = m_deviceInitialised.load(std::memory_order_acquire);
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "VornexRenderer %s",
                              initialised ? "initialized" : "initialization failed");
    return initialised;
}

void VornexRenderer::InitDeviceTask(void* owner, RenderTaskReader& payload)
{
    auto* self = static_cast<VornexRenderer*>(owner);
    payload.ReadPointer<platform::Window>();
    payload.Read<u8>(); // the device settings already hold the full-screen choice
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "Rendering device initialization started");
    // No graphics device is created yet: there is nothing that could fail.
    self->m_lastPresentTicks = 0;
    self->m_deviceInitialised.store(true, std::memory_order_release);
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "Rendering device initialization status: %u", 1u);
}

void VornexRenderer::CloseDeviceTask(void* owner, RenderTaskReader&)
{
    auto* self = static_cast<VornexRenderer*>(owner);
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "_CloseDX waiting for jobs");
    GetRenderThread().GetResourceQueue().DrainUntilEmpty();
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "_CloseDX all jobs complete");
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "_CloseDX Delete arrays");
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "_CloseDX closing device");
    self->m_deviceInitialised.store(false, std::memory_order_release);
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "_CloseDX All done!!!");
}

bool VornexRenderer::PresentFrame(u64)
{
    // Without a device nothing waits for the display: hold each frame to the
    // display's pace, so the main loop paced by WaitForRenderThread does not
    // spin.
    const i64 now = platform::ReadMonotonicClock();
    const i64 due = m_lastPresentTicks + kRefreshTicksWithoutDevice;
    if (m_lastPresentTicks != 0 && now < due)
        platform::SleepMilliseconds(static_cast<u32>((due - now) / 10'000));
    m_lastPresentTicks = platform::ReadMonotonicClock();
    return true;
}

void VornexRenderer::FlushTasks(bool wait)
{
    GetRenderThread().FlushTasks(wait);
}

bool VornexRenderer::Present(u64 argument)
{
    return GetRenderThread().Present(argument);
}

void VornexRenderer::WaitForRenderThread(u32 allowedFrames)
{
    GetRenderThread().WaitForRenderThread(allowedFrames);
}

void VornexRenderer::SetFrameTiming(Time systemClock, float systemStep, Time gameClock, float gameStep,
                                    Time gameplayClock, float gameplayStep, bool paused)
{
    if (!m_running)
        return;
    RenderTaskWriter writer(
        GetRenderThread().BeginTask(kRenderTaskFrameTiming, RenderFrameTiming::kPayloadBytes));
    writer.Write(systemClock.Ticks());
    writer.Write(systemStep);
    writer.Write(gameClock.Ticks());
    writer.Write(gameStep);
    writer.Write(gameplayClock.Ticks());
    writer.Write(gameplayStep);
    writer.Write(paused ? RenderFrameTiming::kPaused : 0u);
}

void VornexRenderer::StartOperation()
{
    if (m_running)
        m_operating = true;
}

void VornexRenderer::ReleaseDevice()
{
    m_operating = false;
}

void VornexRenderer::Stop()
{
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "VornexRenderer closing...");
    RenderThread& thread = GetRenderThread();
    if (m_running)
    {
        thread.BeginTask(kRenderTaskCloseDevice, 0);
        thread.FlushTasks(true);
    }
    thread.Stop();
    thread.SetClient(nullptr);
    RenderTaskTable::Register(kRenderTaskInitDevice, nullptr, nullptr);
    RenderTaskTable::Register(kRenderTaskCloseDevice, nullptr, nullptr);
    m_operating = false;
    m_running = false;
    m_window = nullptr;
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "VornexRenderer closed");
}

void VornexRenderer::SetCameraMatrices(const Matrix& view, const Matrix& projection, const Matrix& world)
{
    m_view = view;
    m_projection = projection;
    m_world = world;
    m_invView.Inverse(view);
    Matrix viewProjection;
    viewProjection.Mul(projection, view); // view acts first
    m_invViewProjection.Inverse(viewProjection);

    // What the scene's gathering and camera-facing drawing read: the view
    // frustum, its extent on the ground and the camera's place.
    RenderCamera camera;
    ComputeFrustum(viewProjection, m_invViewProjection, camera);
    camera.CameraWorld = m_invView;
    RenderFrontEnd::SetCamera(camera);
}

void VornexRenderer::SetProjectionParams(float nearZ, float farZ, float fovDegrees, float aspect)
{
    m_nearZ = nearZ;
    m_farZ = farZ;
    m_fov = fovDegrees;
    m_aspect = aspect;
}

void VornexRenderer::SetLoadingScreen(UIScreen* screen, i32 rendererArgument, bool blending)
{
    (void)rendererArgument;
    (void)blending;
    m_loadingScreen = screen;
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "VornexRenderer::SetLoadingScreen %s",
                              screen ? "NOT NULL" : "NULL");
}

VornexRenderer& GetVornexRenderer()
{
    static VornexRenderer renderer;
    return renderer;
}
