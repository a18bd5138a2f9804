#pragma once
// A framebuffer object for tests to draw into: RGBA8 colour with a 24-bit
// depth and 8-bit stencil buffer, read back as an image top row first. Made,
// used and destroyed while its context is current on the thread.
#include "platform/Types.h"
#include "support/image/RgbaImage.h"

#include <string>

namespace testsupport
{
class GlFramebuffer
{
public:
    GlFramebuffer() = default;
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // False, and `error` says why, for an empty size or an incomplete framebuffer.
    bool Create(u32 width, u32 height, std::string& error);
    void Destroy();

    // Binds it for drawing and reading, with the viewport covering it.
    void Bind() const;
    // Its pixels, top row first: GL counts rows from the bottom, so the rows
    // are flipped here, once, for every test.
    RgbaImage ReadPixels() const;

    u32 Width() const { return m_width; }
    u32 Height() const { return m_height; }

private:
    u32 m_framebuffer = 0;
    u32 m_colour = 0;
    u32 m_depthStencil = 0;
    u32 m_width = 0;
    u32 m_height = 0;
};
} // namespace testsupport
