#include "rendercore/device/RenderingDeviceDirectXBase.h"
#include "rendercore/gl/GlCore.h"

namespace
{
// GL's constant offset counts the smallest resolvable step of the depth
// buffer, 1 / 2^24 for the device's 24-bit depth; the render states count
// fractions of the depth range.
constexpr float kDepthStepsPerRange = 16777216.0f;
} // namespace

void RenderingDeviceDirectXBase::SetDepthBiasStates(float depthBias, float slopeDepthBias)
{
    if (depthBias == m_cachedDepthBias && slopeDepthBias == m_cachedSlopeDepthBias)
        return;
    if (!HasDevice())
        return;
    m_cachedDepthBias = depthBias;
    m_cachedSlopeDepthBias = slopeDepthBias;
    if (depthBias == 0.0f && slopeDepthBias == 0.0f)
    {
        glDisable(GL_POLYGON_OFFSET_FILL);
        return;
    }
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(slopeDepthBias, depthBias * kDepthStepsPerRange);
}
