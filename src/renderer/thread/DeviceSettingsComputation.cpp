/*
 * Derives one complete set of device settings from the user's options, the project and the device.
 * The order matters: the back-buffer size is chosen and snapped first, the other sizes start as
 * copies of it, and ApplyForcedAspect then narrows the picture within them. The quality level is
 * limited before the shadow and quality fields are worked out from it.
 */
#include "renderer/thread/DeviceSettingsComputation.h"

#include "reflection/config/ProjectConfig.h"
#include "reflection/config/RendererConfigContainer.h"
#include "rendercore/device/RenderingDeviceBase.h"
#include "renderer/thread/DeviceSettings.h"

#include <algorithm>

namespace
{
// Letterboxes a back buffer wider than `aspect` (by more than the margin)
// to a centred picture of that aspect; a narrower one is left whole.
void ApplyForcedAspect(float aspect, bool forceOption, DeviceSettings& s)
{
    // An aspect of 0 means none is forced, and a height of 0 would divide by zero below.
    if (aspect <= 0.0f || !forceOption || s.backBufferHeight == 0)
        return;
    const float windowAspect = static_cast<float>(s.backBufferWidth) / static_cast<float>(s.backBufferHeight);
    // 1366 x 768 is about 0.001 wider than 16:9 and stays whole; 2560 x 1080 is about 0.59 wider
    // and is letterboxed.
    if (windowAspect - aspect <= kLetterboxAspectMargin)
        return;
    s.renderWidth = static_cast<u32>(static_cast<float>(s.renderHeight) * aspect);
    // For 2560 x 1080 at 16:9 the picture is 1920 wide and starts at (2560 - 1920) / 2 = 320, so
    // the fractions become 0.125 and 0.75. The subtraction cannot wrap, since the window is wider
    // than the aspect here.
    s.letterboxWidth = static_cast<u32>(static_cast<float>(s.backBufferHeight) * aspect);
    s.letterboxX = (s.backBufferWidth - s.letterboxWidth) >> 1;
    const float width = static_cast<float>(s.backBufferWidth);
    s.letterboxXFraction = static_cast<float>(s.letterboxX) / width;
    s.letterboxYFraction = 0.0f;
    s.letterboxWidthFraction = static_cast<float>(s.letterboxWidth) / width;
    s.letterboxHeightFraction = 1.0f;
}
} // namespace

void ComputeDeviceSettings(DeviceSettingsSources& sources, u32 width, u32 height, bool vsyncAllowed,
                           bool fullScreen, DeviceSettings& s)
{
    RendererConfigContainer& options = sources.renderer;
    const ProjectConfig& project = sources.project;
    RenderingDeviceBase& device = sources.device;

    // A device without display modes has no tallest mode to divide by.
    const u32 tallestMode = device.GetMaxDisplayModeHeight();
    // Uses the requested height, before any snapping: 1080 on a device whose tallest mode is 2160
    // stores 0.5.
    if (!fullScreen && height != 0 && tallestMode != 0)
        options.m_semiResolutionScreenScale = static_cast<float>(height) / static_cast<float>(tallestMode);

    s.fullScreen = fullScreen;
    // A refresh rate set in the options wins in a window too; 0 leaves the choice to the display.
    s.refreshRate = options.m_fullScreenRefreshRate != 0 ? options.m_fullScreenRefreshRate
                                                         : device.GetDisplayRefreshRate();

    // Both must be set, so 1280 x 0 counts as no size. In a window, `s` then keeps the size it
    // came with, which makes it an input as well.
    if (width != 0 && height != 0)
    {
        s.backBufferWidth = width;
        s.backBufferHeight = height;
    }
    else if (fullScreen)
    {
        s.backBufferWidth = options.m_fullScreenWidth;
        s.backBufferHeight = options.m_fullScreenHeight;
    }
    // Has to come before the copies below, or the letterbox, render and window sizes would miss
    // the snapped size.
    device.SnapToDisplayMode(s.backBufferWidth, s.backBufferHeight, fullScreen);

    // Reset on each call because `s` may hold an earlier letterbox, and ApplyForcedAspect returns
    // without writing when none is needed.
    s.letterboxX = 0;
    s.letterboxY = 0;
    s.letterboxWidth = s.renderWidth = s.windowWidth = s.backBufferWidth;
    s.letterboxHeight = s.renderHeight = s.windowHeight = s.backBufferHeight;
    s.letterboxXFraction = 0.0f;
    s.letterboxYFraction = 0.0f;
    s.letterboxWidthFraction = 1.0f;
    s.letterboxHeightFraction = 1.0f;

    // Depends on the build alone, so a value other than 0 does not mean that the picture is
    // letterboxed; the option and the window's shape decide that.
    s.forcedAspectRatio = sources.standaloneBuild ? kForcedAspectRatio : 0.0f;
    ApplyForcedAspect(s.forcedAspectRatio, options.m_force16To9Aspect, s);

    // A level beyond the named ones (a hand-edited file) is the highest.
    s.graphicsQualityLevel = std::min(options.m_gfxQualityLevel, RendererConfigContainer::kMaxQualityLevel);
    s.gpuSync = options.m_gpuSync;
    s.verticalSync = vsyncAllowed && options.m_vSync;
    s.standaloneBuild = sources.standaloneBuild;
    s.screenScale = 1.0f;

    if (s.graphicsQualityLevel > 0)
    {
        s.shadowMapEnabled = options.m_enableShadowMap;
        // The clamp applies to the configured size and the halving for level 1 follows it, so 8192
        // becomes 4096 and then 2048 on that level.
        s.shadowMapSize = std::clamp(options.m_shadowMapSize, kMinShadowMapSize, kMaxShadowMapSize);
        if (s.graphicsQualityLevel == 1)
            s.shadowMapSize >>= 1;
    }
    else
    {
        s.shadowMapEnabled = false;
        s.shadowMapSize = 0;
    }

    // Needs both options and level 3 or 4.
    s.shadowMapFiltering =
        options.m_enableShadowMap && options.m_enableShadowMapFiltering && s.graphicsQualityLevel > 2;
    s.shadowFilterKernelSize = project.m_filterKernelSize;
    s.shadowDepthBias = project.m_depthBias;
    s.shadowSlopeDepthBias = project.m_slopeDepthBias;

    // Either side can turn outlines on; neither can turn off what the other asks for.
    s.outlinesEnabled = options.m_enableOutlines || project.m_outlines;
    s.effectSoftnessDistance = project.m_effectSoftnessDistance;
    s.fakeShadows = project.m_fakeShadows;
    s.postUpscaleDepthStencil = project.m_postUpscaleDepthStencil;
    s.highQuality = s.graphicsQualityLevel >= 3;
}
