/*
 * Builds an offscreen target from two renderbuffers, one for colour and one for depth and stencil
 * together, attached to a framebuffer object. Create either leaves a complete framebuffer bound
 * with its viewport set, or tears down through Destroy whatever it had made, so the object is
 * never half built. ReadPixels copies the colour buffer out and turns its rows over.
 */
#include "support/gl/GlFramebuffer.h"

#include "support/gl/GlCore.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace testsupport
{
namespace
{
// Larger than any test picture needs, small enough for the software rasteriser.
constexpr u32 kMaxFramebufferSide = 4096;
} // namespace

GlFramebuffer::~GlFramebuffer()
{
    Destroy();
}

bool GlFramebuffer::Create(u32 width, u32 height, std::string& error)
{
    // Frees an earlier framebuffer first, so Create can be called again for a new size, and a
    // refused size leaves the object empty.
    Destroy();
    if (width == 0 || height == 0 || width > kMaxFramebufferSide || height > kMaxFramebufferSide)
    {
        error = "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " framebuffer";
        return false;
    }
    // GL keeps errors until they are read. Older ones are drained here so that the check below
    // blames only the calls made in this function.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    const GLsizei w = static_cast<GLsizei>(width);
    const GLsizei h = static_cast<GLsizei>(height);
    glGenRenderbuffers(1, &m_colour);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &m_depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    const GLenum glError = glGetError();
    if (status != GL_FRAMEBUFFER_COMPLETE || glError != GL_NO_ERROR)
    {
        char text[64];
        std::snprintf(text, sizeof(text), "status 0x%04X, error 0x%04X", status, glError);
        error = std::string("the framebuffer is incomplete (") + text + ")";
        Destroy();
        return false;
    }
    // The size is stored only on success, and before Bind, which takes the viewport from it.
    m_width = width;
    m_height = height;
    Bind();
    return true;
}

void GlFramebuffer::Destroy()
{
    if (m_framebuffer != 0)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_framebuffer);
    }
    if (m_colour != 0)
        glDeleteRenderbuffers(1, &m_colour);
    if (m_depthStencil != 0)
        glDeleteRenderbuffers(1, &m_depthStencil);
    // Zero marks a name as not held, so a second Destroy, or the destructor after one, makes no GL
    // call.
    m_framebuffer = m_colour = m_depthStencil = 0;
    m_width = m_height = 0;
}

void GlFramebuffer::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height));
}

RgbaImage GlFramebuffer::ReadPixels() const
{
    RgbaImage image(m_width, m_height);
    if (m_framebuffer == 0)
        return image;
    std::vector<u8> bottomUp(image.pixels.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // Rows must be packed without padding to fit the buffer: with an alignment of 8, a row 3
    // pixels wide would take 16 bytes, not 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height), GL_RGBA,
                 GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t stride = size_t{m_width} * 4;
    // In a picture 3 rows high, row 0 of the image comes from GL's row 2, row 1 from row 1 and row
    // 2 from row 0.
    for (u32 y = 0; y < m_height; ++y)
        std::memcpy(image.At(0, y), &bottomUp[(m_height - 1 - y) * stride], stride);
    return image;
}
} // namespace testsupport
