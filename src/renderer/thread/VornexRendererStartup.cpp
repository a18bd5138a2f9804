// The renderer object's start, settings changes, reset requests, release and
// close, on both threads.
#include "core/log/GameConsole.h"
#include "platform/Thread.h"
#include "platform/window/Window.h"
#include "reflection/config/EngineConfig.h"
#include "reflection/config/ProjectConfig.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/device/RenderJobDevice.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/device/ResourceQueue.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "rendercore/thread/RenderThread.h"
#include "renderer/PathDebugGeometry.h"
#include "renderer/RenderFrontEnd.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "renderer/post/PostProcessor.h"
#include "renderer/thread/DeviceSettingsComputation.h"
#include "resources/ResourceManager.h"
#include "resources/fonts/ResourceFont.h"

#include <algorithm>
#include <iterator>

namespace
{
// How often a settings change looks whether the resource queue is empty.
constexpr u32 kResourceQueuePollMilliseconds = 30;

// The engine's renderer options; defaults while no engine configuration is
// attached (tools, tests).
RendererConfigContainer& RendererOptions()
{
    if (auto* engine = dynamic_cast<EngineConfig*>(CoreConfig::GetCoreConfig()))
        return engine->m_rendererConfig;
    static RendererConfigContainer defaults;
    return defaults;
}

bool IsStandalone()
{
    const PlatformConfiguration* configuration = CoreConfig::GetCoreConfig();
    return configuration != nullptr && configuration->IsStandaloneBuild();
}
} // namespace

void VornexRenderer::RegisterTaskHandlers(bool registered)
{
    void* owner = registered ? this : nullptr;
    const auto handler = [registered](RenderTaskHandler h) { return registered ? h : nullptr; };
    RenderTaskTable::Register(kRenderTaskInitDevice, handler(&VornexRenderer::InitDeviceTask), owner);
    RenderTaskTable::Register(kRenderTaskCloseDevice, handler(&VornexRenderer::CloseDeviceTask), owner);
    RenderTaskTable::Register(kRenderTaskChangeDeviceSettings,
                              handler(&VornexRenderer::ApplyDeviceSettingsTask), owner);
    RenderTaskTable::Register(kRenderTaskRequestDeviceReset, handler(&VornexRenderer::RequestDeviceResetTask),
                              owner);
    RenderTaskTable::Register(kRenderTaskSetRendererDelegate,
                              handler(&VornexRenderer::SetRendererDelegateTask), owner);
    RenderTaskTable::Register(kRenderTaskSetLoadingScreen, handler(&VornexRenderer::SetLoadingScreenTask),
                              owner);
    RenderTaskTable::Register(kRenderTaskInvalidateCachedState,
                              handler(&VornexRenderer::InvalidateCachedStateTask), owner);
    RenderTaskTable::Register(kRenderTaskCreatePassStates, handler(&VornexRenderer::CreatePassStatesTask),
                              owner);
    RenderTaskTable::Register(kRenderTaskReleaseDeviceObjects,
                              handler(&VornexRenderer::ReleaseDeviceObjectsTask), owner);
    RenderTaskTable::Register(kRenderTaskSetVisibleLayers, handler(&VornexRenderer::SetVisibleLayersTask),
                              owner);
    RenderTaskTable::Register(kRenderTaskAddLight, handler(&VornexRenderer::AddLightTask), owner);
    RegisterFrameTasks(registered);
    RegisterDebugDrawTasks(registered);
    RegisterShadowTasks(registered);
    RegisterSceneTasks(registered);
}

void VornexRenderer::ComputeDeviceSettings(u32 width, u32 height, bool vsyncAllowed, bool fullScreen,
                                           DeviceSettings& settings)
{
    DeviceSettingsSources sources{RendererOptions(), g_projectConfig, IsStandalone(), *m_device};
    ::ComputeDeviceSettings(sources, width, height, vsyncAllowed, fullScreen, settings);
}

bool VornexRenderer::Init(platform::Window* window, bool fullScreen)
{
    if (m_running)
        return true;
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "Initializing VornexRenderer...");
    GetShaderConstantRegistry().DeclareLayouts();
    ResourceFont::SetTextDrawer(&m_textDrawer);
    m_window = window;
    m_fullScreen = fullScreen;
    RenderThread& thread = GetRenderThread();
    RegisterTaskHandlers(true);
    thread.SetClient(this);
    if (!thread.Begin())
    {
        GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "VornexRenderer %s", "initialization failed");
        return false;
    }
    // A windowed device given no size takes its window's client area: the
    // computation keeps the size already in the settings in that case.
    i32 clientWidth = 0;
    i32 clientHeight = 0;
    if (window != nullptr)
        window->GetClientSize(clientWidth, clientHeight);
    m_mainSettings = DeviceSettings();
    m_mainSettings.backBufferWidth = clientWidth > 0 ? static_cast<u32>(clientWidth) : 0;
    m_mainSettings.backBufferHeight = clientHeight > 0 ? static_cast<u32>(clientHeight) : 0;
    ComputeDeviceSettings(0, 0, true, fullScreen, m_mainSettings);
    // What the scene gathers and the effects shade at follows the settings.
    RenderFrontEnd::SetQualityLevel(static_cast<u8>(m_mainSettings.graphicsQualityLevel));
    // Before task 2 exists the render side takes a direct copy; the post
    // publishes it.
    m_renderSettings = m_mainSettings;
    if (m_settingsComputed != nullptr)
        m_settingsComputed(m_settingsComputedOwner);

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
    // A new start knows no frame inputs, no drawn ambient cube, no frame
    // waiting for its present and no reset request left from an earlier run.
    GetRenderThread().SetDeviceResetRequested(false);
    self->m_frame.frameEnded = false;
    self->m_renderFlags = 0;
    std::fill(std::begin(self->m_visibleLayers), std::end(self->m_visibleLayers), ~0u);
    self->m_ambientCubeStampValid = false;
    const bool initialised = self->_InitDevice(window);
    self->m_deviceInitialised.store(initialised, std::memory_order_release);
}

bool VornexRenderer::_InitDevice(platform::Window* window)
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
    _CreateShadowCasterGrid();
    _CreateQuadDeclaration();
    const DeviceSettings& s = m_renderSettings;
    m_device->ConfigurePresentation(window, s.backBufferWidth, s.backBufferHeight, false, s.verticalSync,
                                    s.refreshRate);
    _ResetDevice(s.backBufferWidth != 0 && s.backBufferHeight != 0, window);
    m_sceneLists.Allocate();
    // The particle pool and the like live as long as the device.
    m_pipelineStateSets.NotifyDeviceInitialised();
    // Creation jobs run on this thread from now on and make their objects here.
    RenderJobDevice::SetDevice(m_device.get());
    m_devicePresents = true;
    // Everything exists now: one full reset builds the targets and the sets
    // on the device as it will be used.
    _ResetDevice(true, window);
    return true;
}

void VornexRenderer::ChangeDeviceSettings(platform::Window* window, u32 width, u32 height, bool vsyncAllowed,
                                          bool fullScreen)
{
    if (!m_running)
        return;
    RenderThread& thread = GetRenderThread();
    thread.FlushTasks(true);
    ResourceManager& resources = ResourceManager::Get();
    if (resources.IsRunning())
        resources.Flush();
    while (thread.GetResourceQueue().HasPendingWork())
        platform::SleepMilliseconds(kResourceQueuePollMilliseconds);

    const u8 previousQualityLevel = RenderFrontEnd::GetQualityLevel();
    ComputeDeviceSettings(width, height, vsyncAllowed, fullScreen, m_mainSettings);
    // What the scene gathers and the effects shade at follows the settings.
    RenderFrontEnd::SetQualityLevel(static_cast<u8>(m_mainSettings.graphicsQualityLevel));
    m_fullScreen = fullScreen;
    if (m_settingsComputed != nullptr)
        m_settingsComputed(m_settingsComputedOwner);

    RenderTaskWriter writer(thread.BeginTask(kRenderTaskChangeDeviceSettings,
                                             RenderTaskWriter::kPointerBytes + DeviceSettings::kStoredBytes));
    writer.WritePointer(window);
    u8 stored[DeviceSettings::kStoredBytes];
    m_mainSettings.Write(stored);
    writer.Write(stored, sizeof(stored));
    thread.FlushTasks(true);

    // Meshes strip their shader options by the quality level: they take the
    // new level's variants, then rebuild their pipeline states from them.
    if (RenderFrontEnd::GetQualityLevel() != previousQualityLevel)
    {
        MeshTemplateRenderingData::ReselectAllShaders();
        RenderTaskStream::BeginDeferredCall(
            [](u32, RenderTaskReader&) { MeshTemplateRenderingData::RecreateAllPipelineStates(); }, 0, 0);
        thread.FlushTasks(true);
    }
}

void VornexRenderer::ApplyDeviceSettingsTask(void* owner, RenderTaskReader& payload)
{
    auto* self = static_cast<VornexRenderer*>(owner);
    platform::Window* window = payload.ReadPointer<platform::Window>();
    u8 stored[DeviceSettings::kStoredBytes];
    payload.Read(stored, sizeof(stored));
    self->m_renderSettings.Read(stored);
    self->_ApplyDeviceSettings(window);
}

void VornexRenderer::_ApplyDeviceSettings(platform::Window* window)
{
    // Without a device (no window at start) there is nothing to reset.
    if (!m_devicePresents)
        return;
    const DeviceSettings& s = m_renderSettings;
    m_device->ConfigurePresentation(window, s.backBufferWidth, s.backBufferHeight, false, s.verticalSync,
                                    s.refreshRate);
    _ResetDevice(s.backBufferWidth != 0 && s.backBufferHeight != 0, window);
}

void VornexRenderer::RequestDeviceReset()
{
    if (m_running)
        GetRenderThread().BeginTask(kRenderTaskRequestDeviceReset, 0);
}

void VornexRenderer::RequestDeviceResetTask(void*, RenderTaskReader&)
{
    GetRenderThread().SetDeviceResetRequested(true);
}

bool VornexRenderer::IsDeviceLost() const
{
    return m_running && GetRenderThread().IsDeviceResetRequested();
}

void VornexRenderer::SetRendererDelegate(RendererDelegate* rendererDelegate)
{
    if (!m_running)
        return;
    RenderTaskWriter(
        GetRenderThread().BeginTask(kRenderTaskSetRendererDelegate, RenderTaskWriter::kPointerBytes))
        .WritePointer(rendererDelegate);
}

void VornexRenderer::SetRendererDelegateTask(void* owner, RenderTaskReader& payload)
{
    static_cast<VornexRenderer*>(owner)->m_rendererDelegate = payload.ReadPointer<RendererDelegate>();
}

void VornexRenderer::ReleaseDeviceObjects()
{
    m_operating = false;
    if (m_running)
        GetRenderThread().BeginTask(kRenderTaskReleaseDeviceObjects, 0);
}

void VornexRenderer::ReleaseDeviceObjectsTask(void* owner, RenderTaskReader&)
{
    static_cast<VornexRenderer*>(owner)->_ReleaseDeviceObjects();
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
    // The thread's stop writes the final task 0 and commits it without
    // reserving another block.
    thread.Stop();
    thread.SetClient(nullptr);
    RegisterTaskHandlers(false);
    m_operating = false;
    m_running = false;
    m_deviceInitialised.store(false, std::memory_order_release);
    m_window = nullptr;
    m_mainLoadingScreenActive = false;
    m_rendererDelegate = nullptr;
    if (ResourceFont::GetTextDrawer() == &m_textDrawer)
        ResourceFont::SetTextDrawer(nullptr);
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "VornexRenderer closed");
    GetShaderConstantRegistry().Clear();
}

void VornexRenderer::CloseDeviceTask(void* owner, RenderTaskReader&)
{
    static_cast<VornexRenderer*>(owner)->_CloseDX();
}

void VornexRenderer::_CloseDX()
{
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "_CloseDX waiting for jobs");
    GetRenderThread().GetResourceQueue().DrainUntilEmpty();
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "_CloseDX all jobs complete");
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "_CloseDX Delete arrays");
    m_sceneLists.Free();
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "_CloseDX closing device");
    // A close without the release task first still leaves no state object
    // of the renderer's behind on the closed device.
    _ReleaseProfilerOverlayStates();
    _ReleaseTextStates();
    _ReleaseUIStates();
    _ReleasePassStates();
    _ReleasePipelineStateSets();
    GetPostProcessor().ReleaseLookupTextures();
    PathDebugGeometry::_ReleaseDeviceBuffer();
    RenderJobDevice::SetDevice(nullptr);
    m_device->Shutdown();
    m_devicePresents = false;
    m_renderTargetsReady = false;
    m_loadingScreen = nullptr;
    m_deviceInitialised.store(false, std::memory_order_release);
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "_CloseDX All done!!!");
}
