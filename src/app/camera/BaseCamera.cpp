/*
 * Turns a camera's settings into renderer state. Activate has the derived class compute view and
 * projection, posts them to the renderer, reads the inverses back and may then place the sound
 * listener. The setters for position, rotation, FOV and viewport only store values, which take
 * effect at a later update.
 */
#include "app/camera/BaseCamera.h"

#include "audio/SoundEngine.h"
#include "renderer/VornexRenderer.h"

namespace
{
const RTTIRegistration<BaseCamera> s_baseCameraRegistration;
} // namespace

void BaseCamera::RegisterRTTI(RTTIClassBuilder<BaseCamera>& builder)
{
    builder.Add("Position", &BaseCamera::m_position);
    builder.Add("Rotation", &BaseCamera::m_rotation);
    builder.Add("FOV", &BaseCamera::m_fov);
    builder.Add("zNear", &BaseCamera::m_zNear);
    builder.Add("zFar", &BaseCamera::m_zFar);
}

Matrix PerspectiveFov(float fovDegrees, float aspect, float nearZ, float farZ)
{
    Matrix projection;
    projection.LoadPerspectiveFovLH(fovDegrees, aspect, nearZ, farZ);
    return projection;
}

void BaseCamera::UpdateSoundListener()
{
    // The matrix comes from the renderer, not from m_invView, so this camera's matrices must have
    // been posted last.
    GetSoundEngine().SetListener(GetVornexRenderer().GetInvViewMatrix());
}

void BaseCamera::SetViewport(u32 x, u32 y, u32 width, u32 height, float minDepth, float maxDepth)
{
    m_viewportX = x;
    m_viewportY = y;
    m_viewportWidth = width;
    m_viewportHeight = height;
    m_viewportMinDepth = minDepth;
    m_viewportMaxDepth = maxDepth;
}

float BaseCamera::GetAspect() const
{
    // An empty viewport (a minimised window, a camera never given one) has no
    // shape; a square keeps the projection finite until it has one again.
    if (m_viewportWidth == 0 || m_viewportHeight == 0)
        return 1.0f;
    // The casts keep the fraction: 1920 x 1080 gives about 1.78, where integer division would give
    // 1.
    return static_cast<float>(m_viewportWidth) / static_cast<float>(m_viewportHeight);
}

void BaseCamera::SetClipPlanes(float nearZ, float farZ)
{
    m_zNear = nearZ;
    m_zFar = farZ;
    // FOV and aspect are sent as they stand now, so set the FOV and viewport before calling this.
    GetVornexRenderer().SetCameraParameters(nearZ, farZ, m_fov, GetAspect());
}

bool BaseCamera::UpdateMatrices(bool compute)
{
    // Without `compute`, the stored matrices are posted again, which makes this camera current
    // without recalculating.
    if (compute)
        ComputeMatrices(m_view, m_projection);
    const bool result = m_viewportWidth != 0 && m_viewportHeight != 0;
    VornexRenderer& renderer = GetVornexRenderer();
    renderer.SetCameraMatrices(m_view, m_projection, Matrix::ONE);
    // The inverses are read only after the post, as the renderer derives them from the matrices
    // just set.
    m_invView = renderer.GetInvViewMatrix();
    m_invViewProjection = renderer.GetInvViewProjectionMatrix();
    return result;
}

bool BaseCamera::Activate(bool updateListener)
{
    // This also puts the renderer's inverse view in place, which the listener update below reads.
    if (!UpdateMatrices(true))
        return false;
    if (updateListener)
        UpdateSoundListener();
    return true;
}
