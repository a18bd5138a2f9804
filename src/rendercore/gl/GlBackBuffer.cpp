#include "rendercore/gl/GlBackBuffer.h"

#include "platform/window/Window.h"
#include "rendercore/gl/GlCore.h"

#include <SDL.h>

namespace
{
// GL guarantees at least this many pixels a side for renderbuffers and
// textures; larger requests are refused before GL sees them.
constexpr u32 kBackBufferMaxSide = 16384;
} // namespace

bool GlBackBuffer::Create(u32 width, u32 height)
{
    Release();
    if (width == 0 || height == 0 || width > kBackBufferMaxSide || height > kBackBufferMaxSide)
        return false;
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSide);
    if (maxSide > 0 && (width > static_cast<u32>(maxSide) || height > static_cast<u32>(maxSide)))
        return false;
    const GLsizei w = static_cast<GLsizei>(width);
    const GLsizei h = static_cast<GLsizei>(height);

    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGenTextures(1, &m_colour);
    glBindTexture(GL_TEXTURE_2D, m_colour);
    // sRGB storage: phases that write the finished picture encode into it
    // with GL_FRAMEBUFFER_SRGB; with writing off, bytes are stored as given.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));

    glGenRenderbuffers(1, &m_depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    GLint previousFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colour, 0);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              m_depthStencil);
    const bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    if (!complete)
    {
        Release();
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

void GlBackBuffer::Release()
{
    if (m_framebuffer != 0)
        glDeleteFramebuffers(1, &m_framebuffer);
    if (m_depthStencil != 0)
        glDeleteRenderbuffers(1, &m_depthStencil);
    if (m_colour != 0)
        glDeleteTextures(1, &m_colour);
    m_framebuffer = m_depthStencil = m_colour = 0;
    m_width = m_height = 0;
}

void GlBackBuffer::ClearWindowAround(const WindowArea& area, u32 windowWidth, u32 windowHeight)
{
    if (area.x == 0 && area.y == 0 && area.width == windowWidth && area.height == windowHeight)
        return;
    GLfloat clearColour[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    GLboolean colourMask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (scissor)
        glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
}

void GlBackBuffer::CopyToWindow(u32 windowWidth, u32 windowHeight) const
{
    if (m_framebuffer == 0 || windowWidth == 0 || windowHeight == 0)
        return;
    const WindowArea area = FitFrameToWindow(m_width, m_height, windowWidth, windowHeight);
    if (area.width == 0 || area.height == 0)
        return;
    ClearWindowAround(area, windowWidth, windowHeight);
    // A blit passes the scissor test; the window gets the whole picture.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor)
        glDisable(GL_SCISSOR_TEST);
    // The stored bytes are already encoded: with sRGB writing off the blit
    // neither decodes the source nor encodes into the window.
    const GLboolean srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);
    if (srgb)
        glDisable(GL_FRAMEBUFFER_SRGB);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool sameSize = area.width == m_width && area.height == m_height;
    // The window counts rows from the bottom: the first row of the back
    // buffer (the top of the picture) goes to the area's top row.
    const GLint left = static_cast<GLint>(area.x);
    const GLint top = static_cast<GLint>(windowHeight - area.y);
    glBlitFramebuffer(0, 0, static_cast<GLint>(m_width), static_cast<GLint>(m_height), left, top,
                      left + static_cast<GLint>(area.width), top - static_cast<GLint>(area.height),
                      GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (srgb)
        glEnable(GL_FRAMEBUFFER_SRGB);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
}

void GlBackBuffer::PresentToWindow(void* sdlWindow) const
{
    i32 width = 0;
    i32 height = 0;
    platform::ReadDrawableSize(sdlWindow, width, height);
    CopyToWindow(width > 0 ? static_cast<u32>(width) : 0, height > 0 ? static_cast<u32>(height) : 0);
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(sdlWindow));
}
