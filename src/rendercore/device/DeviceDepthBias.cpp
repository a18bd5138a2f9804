#include "rendercore/device/RenderingDeviceDirectXBase.h"
#include "rendercore/gl/GlCore.h"

namespace
{
// The render states count the constant bias in fractions of the depth range;
// GL counts it in the smallest resolvable steps of the depth buffer drawn
// into, 1 / 2^bits for a fixed-point buffer (16 bits for the shadow map, 24
// for the scene's).
float DepthStepsPerRange()
{
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER,
                                          framebuffer != 0 ? GL_DEPTH_ATTACHMENT : GL_DEPTH,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    while (glGetError() != GL_NO_ERROR)
    {
    }
    if (bits <= 0 || bits > 24)
        bits = 24;
    return static_cast<float>(1u << bits);
}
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
    // The bias belongs to the depth buffer bound now (passes set it after
    // opening their render phase).
    glPolygonOffset(slopeDepthBias, depthBias * DepthStepsPerRange());
}
