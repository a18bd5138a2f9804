// The render-side camera and the brightness: tasks 25 and 26 and the direct
// calls of the passes that draw their own views.
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/VornexRenderer.h"
#include "renderer/thread/BrightnessRamp.h"

#include <cmath>

namespace
{
// Hands the device the camera record the constant blocks resolve from.
void SendCameraRecord(const RendererCamera& camera, RenderingDeviceDirectXPC& device)
{
    float rows[RendererCamera::kDeviceRecordFloats];
    camera.FillDeviceRecord(rows);
    device.SetCameraBlock(rows);
}
} // namespace

void VornexRenderer::_SetCameraMatrices(const Matrix& view, const Matrix& projection, const Matrix& third)
{
    const bool deviceReadsDepth = m_device->GetDepthReadMode() != RenderingDeviceDirectXPC::kDepthReadNone;
    m_renderCamera.Set(view, projection, third, m_depthBias, deviceReadsDepth);
    SendCameraRecord(m_renderCamera, *m_device);
    _UploadFrameConstants();
}

void VornexRenderer::_SetProjectionMatrix(const Matrix& projection)
{
    const Matrix view = m_renderCamera.GetView();
    const Matrix third = m_renderCamera.GetThird();
    _SetCameraMatrices(view, projection, third);
}

void VornexRenderer::_UpdateCameraConstants()
{
    m_renderCamera.UpdateBiased(m_depthBias);
    SendCameraRecord(m_renderCamera, *m_device);
}

void VornexRenderer::SetDepthBias(float bias)
{
    // NaN compares unequal to everything; it never counts as a change.
    if (std::isnan(bias) || bias == m_depthBias)
        return;
    m_depthBias = bias;
    _UpdateCameraConstants();
    _UploadFrameConstants();
}

void VornexRenderer::_SetBrightness(float brightness)
{
    if (brightness == m_frame.appliedBrightness)
        return;
    m_device->SetGammaRamp(ComputeBrightnessRamp(brightness));
    m_frame.appliedBrightness = brightness;
}
