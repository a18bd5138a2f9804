// Blurred copies of screen regions for the UI's blur panels and pictures with
// a blurred background, and the effects quality level that decides whether
// they are drawn. Render thread only.
#include "core/math/Vector.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/VornexRenderer.h"
#include "renderer/post/PostProcessor.h"
#include "renderer/screen/KeptDepthStencilState.h"

namespace
{
// The picture inside the back buffer: the letterbox when one is set up,
// else the whole back buffer.
void BlurPictureRect(const RenderingDeviceBase::FrameConfiguration& frame, float& x, float& y, float& width,
                     float& height)
{
    x = static_cast<float>(frame.letterboxX);
    y = static_cast<float>(frame.letterboxY);
    width = static_cast<float>(frame.letterboxWidth);
    height = static_cast<float>(frame.letterboxHeight);
    if (width <= 0.0f || height <= 0.0f)
    {
        x = 0.0f;
        y = 0.0f;
        width = static_cast<float>(frame.backBufferWidth);
        height = static_cast<float>(frame.backBufferHeight);
    }
}
} // namespace

void VornexRenderer::_BlurScreenRect(float softness, i32 passes, const Vector& rectangle)
{
    if (!m_device)
        return;
    RenderingDeviceDirectXPC& device = *m_device;
    // The blur's first stage sets the device's copied region: the rectangle
    // widened by its margin.
    const float offset[2] = {rectangle.x, rectangle.y};
    const float size[2] = {rectangle.z, rectangle.w};
    KeptDepthStencilState depthStencil(device);
    GetPostProcessor().BlurScreenQuad(softness, passes > 0 ? static_cast<u32>(passes) : 0u, offset, size);
    // Only the first pass ends on the back buffer (phase 10); every further
    // one (phases 7 and 8) ends on the blurred image itself, and what the UI
    // drew next would land there, unseen, reading the image it draws into.
    device.BindScreenTargets();
    depthStencil.Restore();
}

RenderingTexture* VornexRenderer::_GetBlurTexture() const
{
    return m_device ? m_device->GetTargetTexture(RenderingDeviceDirectXPC::kTargetReduced0) : nullptr;
}

Vector VornexRenderer::_GetBlurTextureMapping() const
{
    if (!m_device)
        return Vector(0.0f, 0.0f, 0.0f, 0.0f);
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    BlurPictureRect(m_device->GetFrameConfiguration(), x, y, width, height);
    if (width <= 0.0f || height <= 0.0f)
        return Vector(0.0f, 0.0f, 0.0f, 0.0f);
    return Vector(1.0f / width, 1.0f / height, -x / width, -y / height);
}

u32 VornexRenderer::GetEffectsQualityLevel() const
{
    if (m_effectsQualityLevelOverride >= 0)
        return static_cast<u32>(m_effectsQualityLevelOverride);
    return m_renderSettings.graphicsQualityLevel;
}
