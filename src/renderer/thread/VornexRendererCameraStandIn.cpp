// The least render camera the shadow pass needs until the renderer's own
// camera lands: the matrices installed on the render thread, sent to the
// device as its camera record, and the depth bias. Render thread.
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/VornexRenderer.h"

namespace
{
// The projection's depth element is lowered by the bias times this.
constexpr float kCameraDepthBiasScale = 0.0001f;
} // namespace

void VornexRenderer::_SetCameraMatrices(const Matrix& view, const Matrix& projection, const Matrix& third)
{
    m_renderView = view;
    m_renderProjection = projection;
    m_renderThird = third;
    m_renderInverseView.Inverse(view);
    m_renderViewProjection.Mul(projection, view);
    m_renderInverseViewProjection.Inverse(m_renderViewProjection);

    // The record: view, inverse view, inverse-transposed view, biased
    // projection, identity, biased view-projection.
    Matrix record[6];
    record[0] = view;
    record[1] = m_renderInverseView;
    record[2].Transpose(m_renderInverseView);
    record[3].Mul(third, projection);
    record[3].rows[2].z -= m_depthBias * kCameraDepthBiasScale;
    record[4] = Matrix::ONE;
    record[5].Mul(record[3], view);
    if (m_device->HasDevice())
        m_device->SetCameraBlock(&record[0].rows[0].x);
}

void VornexRenderer::SetDepthBias(float bias)
{
    // A NaN compares unequal to everything and must not count as a change.
    if (bias == m_depthBias || bias != bias)
        return;
    m_depthBias = bias;
    _SetCameraMatrices(m_renderView, m_renderProjection, m_renderThird);
}

void VornexRenderer::SetDepthBiasStates(float depthBias, float slopeDepthBias)
{
    // The device applies no depth bias of its own yet: the values are kept.
    m_depthBiasState = depthBias;
    m_slopeDepthBiasState = slopeDepthBias;
}
