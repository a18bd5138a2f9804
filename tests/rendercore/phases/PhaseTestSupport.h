/*
 * Fills and reads back single surfaces, and queries texture units and the viewport, with direct GL
 * calls. The fill and read helpers share one path: a SurfaceAccess on the stack saves state and
 * binds its framebuffer, Attach hooks the surface to it, a single glClear or glReadPixels does the
 * work, and the destructor restores the state on either way out. ReadUnit and ReadViewport need no
 * framebuffer and ask the context directly. A GL context must be current throughout.
 */
#pragma once
// Reading and filling the device's render surfaces behind its back, for the
// phase tests: every helper works through a framebuffer of its own and puts
// back the framebuffer bindings, scissor and sRGB writing it found, so the
// device's state is what the phase under test left.
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "support/gl/GlCore.h"

#include <array>

namespace phasetest
{
using Rgba = std::array<u8, 4>;
using Device = RenderingDeviceDirectXPC;

// What the tests fill targets with before a phase, to see what it clears.
inline const Rgba kMarker = {40, 80, 120, 160};
// Differs from 1.0, the depth the phases clear to, so a cleared depth can be told from an
// untouched one.
constexpr float kMarkerDepth = 0.5f;

// Scope guard: while one is alive its framebuffer is bound, the scissor is off and the write masks
// are open, so no phase should begin or draw until it is destroyed.
class SurfaceAccess
{
public:
    SurfaceAccess()
    {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_draw);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &m_read);
        m_scissor = glIsEnabled(GL_SCISSOR_TEST);
        m_srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);
        glGetBooleanv(GL_COLOR_WRITEMASK, m_colourMask);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &m_depthMask);
        // glClear obeys the scissor box, the write masks and sRGB encoding. Without these resets a
        // fill could miss pixels or store other bytes than it was given.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_FRAMEBUFFER_SRGB);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glGenFramebuffers(1, &m_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    }
    ~SurfaceAccess()
    {
        // Deleting a bound framebuffer drops its bindings to 0, so the saved draw and read
        // bindings, which may differ, go back afterwards.
        glDeleteFramebuffers(1, &m_framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(m_draw));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(m_read));
        if (m_scissor)
            glEnable(GL_SCISSOR_TEST);
        if (m_srgb)
            glEnable(GL_FRAMEBUFFER_SRGB);
        glColorMask(m_colourMask[0], m_colourMask[1], m_colourMask[2], m_colourMask[3]);
        glDepthMask(m_depthMask);
    }
    // A copy would delete the same framebuffer name and restore the state a second time.
    SurfaceAccess(const SurfaceAccess&) = delete;
    SurfaceAccess& operator=(const SurfaceAccess&) = delete;

    // Attaches the surface where its aspect belongs; false for none.
    bool Attach(const GlRenderSurface& surface)
    {
        if (!surface.IsValid())
            return false;
        // An aspect that is neither colour nor depth lands on the combined depth-stencil point.
        const GLenum point = surface.aspect == GlRenderSurface::kColour  ? GL_COLOR_ATTACHMENT0
                             : surface.aspect == GlRenderSurface::kDepth ? GL_DEPTH_ATTACHMENT
                                                                         : GL_DEPTH_STENCIL_ATTACHMENT;
        // The six cube face enums are consecutive, so face 3 gives POSITIVE_X + 3, which is
        // NEGATIVE_Y.
        if (surface.kind == GlRenderSurface::kRenderbuffer)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, point, GL_RENDERBUFFER, surface.name);
        else if (surface.kind == GlRenderSurface::kCubeFace)
            glFramebufferTexture2D(GL_FRAMEBUFFER, point, GL_TEXTURE_CUBE_MAP_POSITIVE_X + surface.face,
                                   surface.name, 0);
        else
            glFramebufferTexture2D(GL_FRAMEBUFFER, point, GL_TEXTURE_2D, surface.name, 0);
        // With no colour attachment both buffers are set to GL_NONE, since naming an absent one
        // can make the framebuffer incomplete. The setting belongs to this framebuffer and goes
        // with it.
        const GLenum buffer = surface.aspect == GlRenderSurface::kColour ? GL_COLOR_ATTACHMENT0 : GL_NONE;
        glDrawBuffers(1, &buffer);
        glReadBuffer(buffer);
        return true;
    }

private:
    GLuint m_framebuffer = 0;
    GLint m_draw = 0;
    GLint m_read = 0;
    GLboolean m_scissor = GL_FALSE;
    GLboolean m_srgb = GL_FALSE;
    GLboolean m_colourMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLboolean m_depthMask = GL_TRUE;
};

// Stores `colour` (bytes as stored, no sRGB encoding) in the whole surface.
inline void FillColour(const GlRenderSurface& surface, const Rgba& colour)
{
    SurfaceAccess access;
    if (!access.Attach(surface))
        return;
    // Byte 40 becomes 40 / 255 = 0.157, which an 8-bit channel stores as 40 again.
    glClearColor(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, colour[3] / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

inline void FillDepth(const GlRenderSurface& surface, float depth)
{
    SurfaceAccess access;
    if (!access.Attach(surface))
        return;
    glClearDepth(depth);
    glClear(GL_DEPTH_BUFFER_BIT);
}

// The stored bytes of one pixel, top row 0.
inline Rgba ReadColour(const GlRenderSurface& surface, u32 x, u32 y)
{
    Rgba pixel{};
    SurfaceAccess access;
    if (!access.Attach(surface))
        return pixel;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(static_cast<GLint>(x), static_cast<GLint>(y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

inline float ReadDepth(const GlRenderSurface& surface, u32 x, u32 y)
{
    // Lies outside the 0 to 1 range of normalised depth, so an invalid surface does not pass for a
    // real reading.
    float depth = -1.0f;
    SurfaceAccess access;
    if (!access.Attach(surface))
        return depth;
    glReadPixels(static_cast<GLint>(x), static_cast<GLint>(y), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

// Compares channel by channel, alpha included: at the default tolerance 127 matches 128, but 126
// does not.
inline bool NearlyEqual(const Rgba& a, const Rgba& b, int tolerance = 1)
{
    for (int i = 0; i < 4; ++i)
    {
        const int difference = static_cast<int>(a[i]) - static_cast<int>(b[i]);
        if (difference > tolerance || difference < -tolerance)
            return false;
    }
    return true;
}

// What a texture unit holds: the texture (2-D or cube) and its sampler's
// addressing and magnification.
struct UnitState
{
    u32 texture = 0;
    bool clamp = false;
    bool linear = false;
};

inline UnitState ReadUnit(u32 unit)
{
    UnitState state;
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    // The binding queries below answer for the active unit, so it is switched first and put back
    // once they are done.
    glActiveTexture(GL_TEXTURE0 + unit);
    GLint texture2d = 0;
    GLint cube = 0;
    GLint sampler = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture2d);
    glGetIntegerv(GL_TEXTURE_BINDING_CUBE_MAP, &cube);
    glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
    glActiveTexture(static_cast<GLenum>(active));
    // A 2-D texture takes precedence over a cube map on the same unit; 0 means neither is bound.
    state.texture = static_cast<u32>(texture2d != 0 ? texture2d : cube);
    if (sampler != 0)
    {
        GLint wrap = 0;
        GLint magnification = 0;
        glGetSamplerParameteriv(static_cast<GLuint>(sampler), GL_TEXTURE_WRAP_S, &wrap);
        glGetSamplerParameteriv(static_cast<GLuint>(sampler), GL_TEXTURE_MAG_FILTER, &magnification);
        state.clamp = wrap == GL_CLAMP_TO_EDGE;
        state.linear = magnification == GL_LINEAR;
    }
    return state;
}

inline std::array<GLint, 4> ReadViewport()
{
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    return viewport;
}
} // namespace phasetest
