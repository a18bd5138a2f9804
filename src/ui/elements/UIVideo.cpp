#include "ui/elements/UIVideo.h"

#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/VornexRenderer.h"
#include "renderer/video/VideoEngine.h"

namespace
{
// Sampler mode of the three planes.
constexpr u32 kVideoPlaneSamplerMode = 7;
} // namespace

UIVideo::UIVideo()
{
    RenderState().drawTechnique = 2;
    RaiseFlag(UIFLAG_DRAWPENDINGUIELEMENTSBEFORE);
}

void UIVideo::Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity)
{
    const VideoEngine& video = GetVideoEngine();
    if (!video.HasFrame())
        return;
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    device.BeginRenderPhase(VideoEngine::kVideoRenderPhase, nullptr, 0);
    for (u32 plane = 1; plane < VideoEngine::kPlaneCount; ++plane)
        device.SetTexture(plane, video.GetPlaneTexture(plane), kVideoPlaneSamplerMode);
    _DrawRect(anchoredMatrix, color, parity, video.GetPlaneTexture(VideoEngine::kPlaneY),
              kVideoPlaneSamplerMode);
    device.EndRenderPhase(VideoEngine::kVideoRenderPhase);
}
