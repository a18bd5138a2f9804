/*
 * Derives the camera's matrices and packs six of them for the device. Set stores the inputs and
 * derives everything; UpdateBiased redoes only the biased pair and reads the stored matrices, so
 * Set must have run before it gives a real camera.
 */
#include "renderer/thread/RendererCamera.h"

#include "core/math/Vector.h"

#include <cstring>

void RendererCamera::Set(const Matrix& view, const Matrix& projection, const Matrix& third, float depthBias,
                         bool deviceReadsDepth)
{
    m_view = view;
    m_rawProjection = projection;
    m_projection = projection;
    m_third = third;

    m_inverseView.Inverse(view);
    m_inverseTransposedView.Transpose(m_inverseView);
    m_inverseProjection.Inverse(projection);
    m_clipToWorld.Mul(m_inverseView, m_inverseProjection); // inverse projection acts first
    m_viewProjection.Mul(projection, view);                // view acts first
    UpdateBiased(depthBias);

    m_mirrored = m_viewProjection.Det() < 0.0f ? 1 : 0;
    if (deviceReadsDepth)
    {
        m_farReciprocal = 1.0f;
    }
    else
    {
        Vector farPoint;
        // The clip point is the centre of the far plane; a far plane at view depth 1000 gives
        // 0.001.
        farPoint.LoadTransformHomogen(m_inverseProjection, Vector(0.0f, 0.0f, 1.0f, 1.0f));
        m_farReciprocal = 1.0f / farPoint.z;
    }
}

void RendererCamera::UpdateBiased(float depthBias)
{
    m_biasedProjection.Mul(m_third, m_projection); // the projection acts first, then its adjustment
    // The matrix was just rebuilt from the unbiased projection, so repeated changes do not add up.
    m_biasedProjection.rows[2].z -= depthBias * kDepthBiasScale;
    m_biasedViewProjection.Mul(m_biasedProjection, m_view);
}

void RendererCamera::FillDeviceRecord(float (&rows)[kDeviceRecordFloats]) const
{
    // The order is the record's layout, and the fifth slot is always the identity.
    const Matrix* const record[6] = {
        &m_view,      &m_inverseView,         &m_inverseTransposedView, &m_biasedProjection,
        &Matrix::ONE, &m_biasedViewProjection};
    for (u32 i = 0; i < 6; ++i)
        std::memcpy(&rows[i * 16], record[i], sizeof(float) * 16);
}
