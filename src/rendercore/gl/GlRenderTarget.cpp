/*
 * Translates D3D formats to GL ones, creates and deletes the textures and renderbuffers behind
 * render targets, and attaches them to framebuffers for drawing and copying. One framebuffer is
 * drawn into, and two more serve only as the source and destination of copies, so copying does not
 * disturb the attachments that Bind made. Blit attaches its destination and leaves the copy itself
 * to BlitToFramebuffer; after a copy the drawing framebuffer is bound again. Create comes first:
 * while the framebuffers are 0, binding and copying do nothing.
 */
#include "rendercore/gl/GlRenderTarget.h"

#include "rendercore/device/D3DNumbers.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/gl/GlSamplerUnits.h"

namespace
{
// Sides GL guarantees for textures and renderbuffers; larger requests are
// refused before GL sees them.
constexpr u32 kTargetMaxSide = 16384;

bool TargetSideFits(u32 width, u32 height)
{
    return width != 0 && height != 0 && width <= kTargetMaxSide && height <= kTargetMaxSide;
}

// Acts on whichever framebuffer is bound for drawing. An invalid surface empties the attachment
// point, so nothing from an earlier Bind stays attached.
void AttachTargetSurface(GLenum attachment, const GlRenderSurface& surface)
{
    if (!surface.IsValid())
    {
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, attachment, GL_RENDERBUFFER, 0);
        return;
    }
    switch (surface.kind)
    {
    case GlRenderSurface::kRenderbuffer:
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, attachment, GL_RENDERBUFFER, surface.name);
        break;
    // The six face targets are consecutive values starting at positive X, so face 4 is positive Z.
    // The remainder keeps the value among the six.
    case GlRenderSurface::kCubeFace:
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, attachment,
                               GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(surface.face % 6),
                               surface.name, 0);
        break;
    default:
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, attachment, GL_TEXTURE_2D, surface.name, 0);
        break;
    }
}

// Attaches `surface` as colour 0 of the bound read or draw framebuffer.
void AttachTargetColourFor(GLenum binding, const GlRenderSurface& surface)
{
    // Any kind other than a cube face is attached as a 2D texture, so the surfaces of a copy have
    // to be textures, not renderbuffers.
    if (surface.kind == GlRenderSurface::kCubeFace)
        glFramebufferTexture2D(binding, GL_COLOR_ATTACHMENT0,
                               GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(surface.face % 6),
                               surface.name, 0);
    else
        glFramebufferTexture2D(binding, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface.name, 0);
}
} // namespace

// `out` is written only for a known format; on false it keeps what the caller had in it.
bool GlFindTargetFormat(u32 format, GlTargetFormat& out)
{
    switch (format)
    {
    // Storage is sRGB for all three; whether a draw or blit converts is decided by
    // GL_FRAMEBUFFER_SRGB at that time.
    case d3d::kFormatA8R8G8B8:
    case d3d::kFormatX8R8G8B8:
    case d3d::kFormatA8B8G8R8:
        out = {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE, GlRenderSurface::kColour};
        return true;
    case d3d::kFormatA2R10G10B10:
        out = {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, GlRenderSurface::kColour};
        return true;
    case d3d::kFormatA16B16G16R16F:
        out = {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, GlRenderSurface::kColour};
        return true;
    case d3d::kFormatR32F:
        out = {GL_R32F, GL_RED, GL_FLOAT, GlRenderSurface::kColour};
        return true;
    case d3d::kFormatIntz:
    case d3d::kFormatD24S8:
        out = {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, GlRenderSurface::kDepthStencil};
        return true;
    case d3d::kFormatD16:
        out = {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, GlRenderSurface::kDepth};
        return true;
    default:
        return false;
    }
}

u32 GlCreateTargetTexture(const GlTargetFormat& format, u32 width, u32 height, bool cube)
{
    // Cube faces are square, so the width counts for both sides and the height is ignored.
    if (!TargetSideFits(width, cube ? width : height))
        return 0;
    // Empties GL's error queue, so that the check at the end sees only errors raised by this
    // creation.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    const GLenum target = cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    const GLenum binding = cube ? GL_TEXTURE_BINDING_CUBE_MAP : GL_TEXTURE_BINDING_2D;
    // The unit is selected before the query, because the binding read here and put back below
    // belongs to the active unit.
    GlSamplerUnits::SelectScratchUnit();
    GLint previous = 0;
    glGetIntegerv(binding, &previous);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(target, name);
    const GLsizei w = static_cast<GLsizei>(width);
    const GLsizei h = static_cast<GLsizei>(cube ? width : height);
    if (cube)
    {
        // No pixels are passed, so the contents start undefined. Format and type must still suit
        // the internal format, or GL reports an error.
        for (GLenum face = 0; face < 6; ++face)
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, static_cast<GLint>(format.internalFormat),
                         w, h, 0, format.pixelFormat, format.pixelType, nullptr);
    }
    else
    {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format.internalFormat), w, h, 0, format.pixelFormat,
                     format.pixelType, nullptr);
    }
    // One level: mip filters must never make the target incomplete.
    glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(target, static_cast<GLuint>(previous));
    if (glGetError() != GL_NO_ERROR)
    {
        // The name exists even when its storage could not be made, so it is deleted before
        // reporting failure with 0.
        glDeleteTextures(1, &name);
        return 0;
    }
    return name;
}

u32 GlCreateDepthRenderbuffer(u32 width, u32 height)
{
    if (!TargetSideFits(width, height))
        return 0;
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSide);
    // The context's own limit can be the lower one: with a maximum of 8192, a width of 10000
    // passes TargetSideFits and is refused here.
    if (maxSide > 0 && (width > static_cast<u32>(maxSide) || height > static_cast<u32>(maxSide)))
        return 0;
    while (glGetError() != GL_NO_ERROR)
    {
    }
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, static_cast<GLsizei>(width),
                          static_cast<GLsizei>(height));
    // Leaves no renderbuffer bound; unlike the texture path, the earlier binding is not put back.
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (glGetError() != GL_NO_ERROR)
    {
        glDeleteRenderbuffers(1, &name);
        return 0;
    }
    return name;
}

void GlDeleteRenderbuffer(u32 name)
{
    if (name != 0)
        glDeleteRenderbuffers(1, &name);
}

void GlDeleteTexture(u32 name)
{
    if (name != 0)
        glDeleteTextures(1, &name);
}

// ---- GlTargetFramebuffer ----------------------------------------------------

bool GlTargetFramebuffer::Create()
{
    // Lets Create be called again without leaking the earlier framebuffers.
    Release();
    glGenFramebuffers(1, &m_framebuffer);
    glGenFramebuffers(1, &m_readFramebuffer);
    glGenFramebuffers(1, &m_drawFramebuffer);
    return m_framebuffer != 0 && m_readFramebuffer != 0 && m_drawFramebuffer != 0;
}

void GlTargetFramebuffer::Release()
{
    if (m_framebuffer == 0)
        return;
    const GLuint names[3] = {m_framebuffer, m_readFramebuffer, m_drawFramebuffer};
    glDeleteFramebuffers(3, names);
    m_framebuffer = m_readFramebuffer = m_drawFramebuffer = 0;
}

// `colours` must point to kColourTargets surfaces; unused slots hold invalid ones.
void GlTargetFramebuffer::Bind(const GlRenderSurface* colours, const GlRenderSurface& depth)
{
    if (m_framebuffer == 0)
        return;
    // Binds for drawing and reading at once: the attachments go through the draw binding, while
    // glReadBuffer below acts on the read binding.
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    GLenum drawBuffers[kColourTargets];
    for (u32 i = 0; i < kColourTargets; ++i)
    {
        const GLenum attachment = GL_COLOR_ATTACHMENT0 + i;
        AttachTargetSurface(attachment, colours[i]);
        drawBuffers[i] = colours[i].IsValid() ? attachment : GL_NONE;
    }
    // Slots keep their numbers. With only colours 0 and 2 valid, shader output 1 is discarded and
    // output 2 still lands in colour 2.
    glDrawBuffers(static_cast<GLsizei>(kColourTargets), drawBuffers);
    // Without a first colour, as in a depth-only pass, reading is switched off rather than pointed
    // at an empty attachment.
    glReadBuffer(colours[0].IsValid() ? GL_COLOR_ATTACHMENT0 : GL_NONE);
    // A depth-only surface leaves the stencil point empty, a depth-stencil
    // one fills both.
    if (depth.IsValid() && depth.aspect == GlRenderSurface::kDepthStencil)
    {
        AttachTargetSurface(GL_DEPTH_STENCIL_ATTACHMENT, depth);
    }
    else
    {
        // Removes the stencil half that an earlier depth-stencil surface may have left. With an
        // invalid `depth` both points end up empty.
        AttachTargetSurface(GL_STENCIL_ATTACHMENT, GlRenderSurface());
        AttachTargetSurface(GL_DEPTH_ATTACHMENT, depth);
    }
}

void GlTargetFramebuffer::Blit(const GlRenderSurface& source, const i32* sourceRect,
                               const GlRenderSurface& destination, const i32* destinationRect, bool linear,
                               bool convertSrgb)
{
    if (m_drawFramebuffer == 0 || !destination.IsValid())
        return;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_drawFramebuffer);
    AttachTargetColourFor(GL_DRAW_FRAMEBUFFER, destination);
    BlitToFramebuffer(source, sourceRect, m_drawFramebuffer, destinationRect, linear, convertSrgb);
    // The copy left the drawing framebuffer bound, so this one is bound again to detach the
    // destination. GL detaches a deleted texture only from bound framebuffers, so one left
    // attached here would keep its storage alive.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_drawFramebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
}

// Rectangles are two corners, x0, y0, x1, y1, not a position and a size: {0, 0, 64, 64} copied to
// {0, 0, 128, 128} doubles the picture, and `linear` chooses the filter for that.
void GlTargetFramebuffer::BlitToFramebuffer(const GlRenderSurface& source, const i32* sourceRect,
                                            u32 framebuffer, const i32* destinationRect, bool linear,
                                            bool convertSrgb)
{
    // Returns before any state is touched. Framebuffer 0 is the window's, whose rows GL counts
    // from the bottom, while the copy below does not flip.
    if (m_readFramebuffer == 0 || !source.IsValid() || framebuffer == 0)
        return;
    // The scissor test would clip the blit, so it is off during the copy. Both switches are read
    // first, to be put back at the end.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    const GLboolean srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);
    if (scissor)
        glDisable(GL_SCISSOR_TEST);
    // A blit converts sRGB surfaces exactly when sRGB writing is on.
    if (convertSrgb)
        glEnable(GL_FRAMEBUFFER_SRGB);
    else if (srgb)
        glDisable(GL_FRAMEBUFFER_SRGB);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFramebuffer);
    AttachTargetColourFor(GL_READ_FRAMEBUFFER, source);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Rows count from the top in every framebuffer of the device, as the
    // rectangles do: no flip.
    glBlitFramebuffer(sourceRect[0], sourceRect[1], sourceRect[2], sourceRect[3], destinationRect[0],
                      destinationRect[1], destinationRect[2], destinationRect[3], GL_COLOR_BUFFER_BIT,
                      linear ? GL_LINEAR : GL_NEAREST);
    // Texture 0 detaches whatever is there, so the 2D target also serves after a cube face.
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    // Restored in both directions, since the copy may have turned it on or off; the scissor test
    // can only have been turned off.
    if (srgb)
        glEnable(GL_FRAMEBUFFER_SRGB);
    else
        glDisable(GL_FRAMEBUFFER_SRGB);
}
