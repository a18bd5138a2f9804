// The renderer object's device reset, its render targets and the release of
// its device objects. Render thread only.
#include "core/log/GameConsole.h"
#include "rendercore/device/RenderJobDevice.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/device/ResourceQueue.h"
#include "rendercore/thread/RenderThread.h"
#include "renderer/RendererDelegate.h"
#include "renderer/VornexRenderer.h"
#include "renderer/post/PostProcessor.h"

void VornexRenderer::_ResetDevice(bool resetDevice, platform::Window* window)
{
    GameConsole::PrintMessage(kLogSuccess, kChannelRenderer, "Device reset requested [%u]",
                              resetDevice ? 1u : 0u);
    m_resetInProgress = true;
    // What depends on the targets and the device's state goes first.
    _ReleasePipelineStateSets();
    _ReleaseRenderTargets();
    // SDL's game controllers do not hang on the graphics device, so nothing
    // is released around the reset for them.
    if (resetDevice)
        m_device->Reset(window);
    GetRenderThread().SetDeviceResetRequested(false);
    _CreateRenderTargets();
    _CreatePipelineStateSets();
    m_resetInProgress = false;
    GameConsole::PrintMessage(kLogSuccess, kChannelRenderer, "Device reset done");
}

void VornexRenderer::_ReleaseRenderTargets()
{
    m_renderTargetsReady = false;
    // The ambient cube is one of the targets: what it held is gone.
    m_ambientCubeStampValid = false;
    if (m_rendererDelegate != nullptr)
        m_rendererDelegate->OnRenderTargetsReleased();
    GetPostProcessor().ReleaseLookupTextures();
    m_device->ReleaseRenderTargets();
}

void VornexRenderer::_CreateRenderTargets()
{
    const DeviceSettings& s = m_renderSettings;
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "Creating RTs [bb = %u x %u]", s.backBufferWidth,
                              s.backBufferHeight);
    _ReleaseRenderTargets();
    // What the frame's constants read of the settings.
    m_frame.effectSoftnessDistance = s.effectSoftnessDistance;

    // This device has no simplified (handheld) pipeline.
    const u32 quality = s.graphicsQualityLevel;
    const u32 visualisation = RenderJobDevice::GetVisualizationMode();
    RenderingDeviceBase::FrameConfiguration frame;
    frame.field1 = 1;
    frame.deferredLighting = 1;
    frame.field3 = 1;
    frame.field4 = 1;
    frame.field5 = 0;
    frame.ambientOcclusion = quality >= 3 ? 1 : 0;
    frame.extraTarget = quality >= 2 ? 1 : 0;
    frame.lowDynamicRange = (quality < 2 || visualisation == 1 || visualisation == 2) ? 1 : 0;
    frame.highQuality = s.highQuality ? 1 : 0;
    frame.screenScale = s.screenScale;
    frame.letterboxAmount = s.forcedAspectRatio;
    frame.shadowMapSize = s.shadowMapSize;
    frame.field13 = 1;
    frame.letterboxOn = s.forcedAspectRatio > 0.0f ? 1 : 0;
    frame.backBufferWidth = s.backBufferWidth;
    frame.backBufferHeight = s.backBufferHeight;
    frame.reducedWidth = s.backBufferWidth >> 1;
    frame.reducedHeight = s.backBufferHeight >> 1;
    frame.renderWidth = s.renderWidth;
    frame.renderHeight = s.renderHeight;
    frame.letterboxX = static_cast<i32>(s.letterboxX);
    frame.letterboxY = static_cast<i32>(s.letterboxY);
    frame.letterboxWidth = s.letterboxWidth;
    frame.letterboxHeight = s.letterboxHeight;
    m_device->SetFrameConfiguration(frame);

    // A zero-sized back buffer (a minimised window) gets no targets, so no
    // frame or loading frame draws until the next settings change.
    if (s.backBufferWidth == 0 || s.backBufferHeight == 0)
        return;
    m_device->CreateRenderTargets();
    GetPostProcessor().CreateLookupTextures();
    GameConsole::PrintMessage(kLogDefault, kChannelRenderer, "Render target size: %dx%d",
                              static_cast<int>(s.renderWidth), static_cast<int>(s.renderHeight));
    GameConsole::PrintMessage(kLogDefault, kChannelRenderer, "Backbuffer size: %dx%d",
                              static_cast<int>(s.backBufferWidth), static_cast<int>(s.backBufferHeight));
    // The device's frame fences, made as frames are issued, stand for the
    // frame event query.
    m_renderTargetsReady = true;
    if (m_rendererDelegate != nullptr)
        m_rendererDelegate->OnRenderTargetsCreated(s.renderWidth, s.renderHeight, s.backBufferWidth,
                                                   s.backBufferHeight);
}

void VornexRenderer::_ReleaseDeviceObjects()
{
    GetRenderThread().GetResourceQueue().DrainUntilEmpty();
    // Post-processing's lookup textures go with the render targets, its
    // states with the pass states. The screen-drawing states go before the
    // pass states, whose release purges what nothing holds any more.
    _ReleaseProfilerOverlayStates();
    m_pipelineStateSets.NotifyDeviceReleased();
    _ReleasePipelineStateSets();
    _DeleteShadowCasterGrid();
    _ReleaseRenderTargets();
    _ReleaseUIStates();
    _ReleaseTextStates();
    _ReleasePassStates();
}
