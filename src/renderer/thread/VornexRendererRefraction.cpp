#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/VornexRenderer.h"
#include "renderer/thread/RefractionRegion.h"

void VornexRenderer::UpdateRefraction(const BoundingBox4& box, const Matrix& world)
{
    RenderingDeviceDirectXPC& device = *m_device;
    if (device.GetTargetTexture(RenderingDeviceDirectXPC::kTargetExtra) == nullptr)
        return;
    const RefractionRect rect = ComputeRefractionRect(box, world, m_renderCamera.GetViewProjection(),
                                                      device.GetViewportWidth(), device.GetViewportHeight());
    device.CopySceneRegionClamped(rect.left, rect.top, rect.right, rect.bottom);
}
