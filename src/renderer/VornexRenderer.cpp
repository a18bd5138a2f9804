#include "renderer/VornexRenderer.h"

#include "core/log/GameConsole.h"
#include "platform/Clock.h"
#include "platform/Thread.h"
#include "platform/window/Window.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/device/RenderJobDevice.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/device/ResourceQueue.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/thread/RenderFrameTiming.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "rendercore/thread/RenderThread.h"
#include "renderer/RenderFrontEnd.h"
#include "renderer/ShaderManager.h"
#include "renderer/lighting/RendererLightWrapper.h"
#include "renderer/thread/ShadowCasterWalk.h"

#include <algorithm>
#include <iterator>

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

VornexRenderer::VornexRenderer() : m_device(std::make_unique<RenderingDeviceDirectXPC>())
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
    GetShaderConstantRegistry().DeclareLayouts();
    m_window = window;
    m_fullScreen = fullScreen;
    RenderThread& thread = GetRenderThread();
    RenderTaskTable::Register(kRenderTaskInitDevice, &VornexRenderer::InitDeviceTask, this);
    RenderTaskTable::Register(kRenderTaskCloseDevice, &VornexRenderer::CloseDeviceTask, this);
    RenderTaskTable::Register(kRenderTaskInvalidateCachedState, &VornexRenderer::InvalidateCachedStateTask,
                              this);
    RenderTaskTable::Register(kRenderTaskCreatePassStates, &VornexRenderer::CreatePassStatesTask, this);
    RenderTaskTable::Register(kRenderTaskReleaseDeviceObjects, &VornexRenderer::ReleasePassStatesTask, this);
    RenderTaskTable::Register(kRenderTaskSetVisibleLayers, &VornexRenderer::SetVisibleLayersTask, this);
    RenderTaskTable::Register(kRenderTaskAddLight, &VornexRenderer::AddLightTask, this);
    RegisterShadowTasks(true); // shadow map and caster grid
    thread.SetClient(this);
    if (!thread.Begin())
    {
        GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "VornexRenderer %s", "initialization failed");
        return false;
    }
    // The device presents into the client area; its size travels with the
    // start task (the hand-over of the task block publishes it).
    i32 clientWidth = 0;
    i32 clientHeight = 0;
    if (window != nullptr)
        window->GetClientSize(clientWidth, clientHeight);
    m_startWidth = clientWidth > 0 ? static_cast<u32>(clientWidth) : 0;
    m_startHeight = clientHeight > 0 ? static_cast<u32>(clientHeight) : 0;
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
    platform::Window* window = payload.ReadPointer<platform::Window>();
    payload.Read<u8>(); // the device starts windowed; the shell switches to full screen
    self->m_lastPresentTicks = 0;
    // A new start knows no frame inputs and no drawn ambient cube yet.
    self->m_renderFlags = 0;
    std::fill(std::begin(self->m_visibleLayers), std::end(self->m_visibleLayers), ~0u);
    self->m_ambientCubeStampValid = false;
    const bool initialised = self->InitDevice(window);
    self->m_deviceInitialised.store(initialised, std::memory_order_release);
}

bool VornexRenderer::InitDevice(platform::Window* window)
{
    GameConsole::PrintMessage(kLogSuccess, kChannelRenderer, "Rendering device initialization started");
    if (window == nullptr)
    {
        // Nothing to present into (tests, tools): the renderer runs without a
        // device and its presents only keep the display's pace.
        GameConsole::PrintMessage(kLogSuccess, kChannelRenderer,
                                  "No window: the renderer runs without a device");
        GameConsole::PrintMessage(kLogSuccess, kChannelRenderer, "Rendering device initialization status: %u",
                                  1u);
        return true;
    }
    const bool initialised = m_device->Init(window);
    GameConsole::PrintMessage(kLogSuccess, kChannelRenderer, "Rendering device initialization status: %u",
                              initialised ? 1u : 0u);
    if (!initialised)
        return false;
    // Shaders asked for from now on get the device's depth-reading options.
    ShaderManager::SetHardwareDepthOptionBits(GetDepthTextureOptionMask());
    m_device->ConfigurePresentation(window, m_startWidth, m_startHeight, false, kPresentWithVsync, 0);
    ResetDevice(m_startWidth != 0 && m_startHeight != 0, window);
    // Creation jobs run on this thread from now on and make their objects here.
    RenderJobDevice::SetDevice(m_device.get());
    m_devicePresents = true;
    return true;
}

void VornexRenderer::ResetDevice(bool resetDevice, platform::Window* window)
{
    GameConsole::PrintMessage(kLogSuccess, kChannelRenderer, "Device reset requested [%u]",
                              resetDevice ? 1u : 0u);
    // The pass states go before the device objects they are made of, and the
    // new ambient cube holds nothing until it is drawn again.
    ReleaseAmbientLightStates();
    m_ambientCubeStampValid = false;
    m_device->ReleaseRenderTargets();
    if (resetDevice)
        m_device->Reset(window);
    m_deviceResetPending = false;
    GetRenderThread().SetDeviceResetRequested(false);

    // The least frame configuration: the whole client area is the back
    // buffer and the render size, the reduced targets half of it.
    const u32 width = m_startWidth;
    const u32 height = m_startHeight;
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "Creating RTs [bb = %u x %u]", width, height);
    RenderingDeviceBase::FrameConfiguration frame;
    frame.backBufferWidth = frame.renderWidth = frame.letterboxWidth = width;
    frame.backBufferHeight = frame.renderHeight = frame.letterboxHeight = height;
    frame.reducedWidth = width >> 1;
    frame.reducedHeight = height >> 1;
    m_device->SetFrameConfiguration(frame);
    if (width != 0 && height != 0)
    {
        m_device->CreateRenderTargets();
        GameConsole::PrintMessage(kLogDefault, kChannelRenderer, "Render target size: %dx%d",
                                  static_cast<int>(frame.renderWidth), static_cast<int>(frame.renderHeight));
        GameConsole::PrintMessage(kLogDefault, kChannelRenderer, "Backbuffer size: %dx%d",
                                  static_cast<int>(width), static_cast<int>(height));
    }
    if (m_passStatesWanted)
        CreateAmbientLightStates();
    GameConsole::PrintMessage(kLogSuccess, kChannelRenderer, "Device reset done");
}

void VornexRenderer::CloseDeviceTask(void* owner, RenderTaskReader&)
{
    auto* self = static_cast<VornexRenderer*>(owner);
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "_CloseDX waiting for jobs");
    GetRenderThread().GetResourceQueue().DrainUntilEmpty();
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "_CloseDX all jobs complete");
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "_CloseDX Delete arrays");
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "_CloseDX closing device");
    self->m_passStatesWanted = false;
    self->_ReleasePassStates(); // pass states
    RenderJobDevice::SetDevice(nullptr);
    self->m_device->Shutdown();
    self->m_devicePresents = false;
    self->m_deviceResetPending = false;
    self->m_deviceInitialised.store(false, std::memory_order_release);
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "_CloseDX All done!!!");
}

void VornexRenderer::InvalidateCachedState()
{
    if (m_running)
        GetRenderThread().BeginTask(kRenderTaskInvalidateCachedState, 0);
}

void VornexRenderer::InvalidateCachedStateTask(void* owner, RenderTaskReader&)
{
    static_cast<VornexRenderer*>(owner)->m_ambientCubeStampValid = false;
}

void VornexRenderer::SetVisibleLayers(const u32* layerMask, u32 renderFlags)
{
    if (!m_running)
        return;
    u32 layers[8] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
    if (layerMask != nullptr)
        std::copy(layerMask, layerMask + 8, layers);
    RenderTaskWriter writer(GetRenderThread().BeginTask(kRenderTaskSetVisibleLayers, sizeof(layers) + 4));
    writer.Write(layers, sizeof(layers));
    writer.Write(renderFlags);
}

void VornexRenderer::SetVisibleLayersTask(void* owner, RenderTaskReader& payload)
{
    auto* self = static_cast<VornexRenderer*>(owner);
    payload.Read(self->m_visibleLayers, sizeof(self->m_visibleLayers));
    self->m_renderFlags = payload.Read<u32>();
}

void VornexRenderer::AddLight(const RendererLightWrapper* light)
{
    if (!m_running || light == nullptr)
        return;
    RenderTaskWriter(GetRenderThread().BeginTask(kRenderTaskAddLight, RenderTaskWriter::kPointerBytes))
        .WritePointer(light);
}

void VornexRenderer::AddLightTask(void*, RenderTaskReader& payload)
{
    const RendererLightWrapper* light = payload.ReadPointer<const RendererLightWrapper>();
    if (light != nullptr)
        GetFrameLights().AddLight(&light->GetData());
}

void VornexRenderer::CreatePassStatesTask(void* owner, RenderTaskReader&)
{
    auto* self = static_cast<VornexRenderer*>(owner);
    self->m_passStatesWanted = true;
    self->_CreatePassStates(); // pass states
}

void VornexRenderer::ReleasePassStatesTask(void* owner, RenderTaskReader&)
{
    auto* self = static_cast<VornexRenderer*>(owner);
    self->m_passStatesWanted = false;
    // Pass states and the shadow-caster grid go with the device objects.
    self->_ReleasePassStates();
    self->m_shadowCasterGrid.Clear();
}

bool VornexRenderer::PresentFrame(u64)
{
    // The lights gathered for this frame have had their frame.
    GetFrameLights().Clear();
    if (!m_devicePresents)
    {
        // Without a device nothing waits for the display.
        PaceToDisplayRefresh();
        return true;
    }
    if (m_deviceResetPending)
        ResetDevice(true, nullptr);
    // The frame's start: the ambient cube follows the ambient lights first.
    RefreshAmbientCubeWhenChanged();
    // Until the scene is drawn, every frame shows the cleared back buffer.
    RenderingDeviceDirectXPC& device = *m_device;
    device.BeginFrame(nullptr);
    device.ClearFrame(0.0f, 0.0f, 0.0f, 1.0f);
    device.EndFrame();
    const bool presented = device.Present(nullptr);
    if (!presented)
        m_deviceResetPending = true;
    // A synchronised swap that does not wait (a virtual display has no
    // refresh to wait for) would let the loop draw as fast as it can.
    if (kPresentWithVsync)
        PaceToDisplayRefresh();
    return presented;
}

void VornexRenderer::PaceToDisplayRefresh()
{
    // Holds each frame to the display's pace, so the main loop paced by
    // WaitForRenderThread does not spin. After a present that waited for the
    // refresh the next one is due about now, and nothing is slept.
    const i64 now = platform::ReadMonotonicClock();
    const i64 due = m_lastPresentTicks + kDisplayRefreshTicks;
    if (m_lastPresentTicks != 0 && now < due)
        platform::SleepMilliseconds(static_cast<u32>((due - now) / 10'000));
    m_lastPresentTicks = platform::ReadMonotonicClock();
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
    if (!m_running)
        return;
    m_operating = true;
    GetRenderThread().BeginTask(kRenderTaskCreatePassStates, 0);
}

void VornexRenderer::ReleaseDevice()
{
    m_operating = false;
    if (m_running)
        GetRenderThread().BeginTask(kRenderTaskReleaseDeviceObjects, 0);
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
    RenderTaskTable::Register(kRenderTaskInvalidateCachedState, nullptr, nullptr);
    RenderTaskTable::Register(kRenderTaskCreatePassStates, nullptr, nullptr);
    RenderTaskTable::Register(kRenderTaskReleaseDeviceObjects, nullptr, nullptr);
    RenderTaskTable::Register(kRenderTaskSetVisibleLayers, nullptr, nullptr);
    RenderTaskTable::Register(kRenderTaskAddLight, nullptr, nullptr);
    RegisterShadowTasks(false); // shadow map and caster grid
    m_operating = false;
    m_running = false;
    m_window = nullptr;
    GetShaderConstantRegistry().Clear();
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
