#pragma once
#include "platform/Types.h"

// A back buffer the device draws a frame into: a framebuffer object with an
// SRGB8_ALPHA8 colour texture (encoded only while GL_FRAMEBUFFER_SRGB is on)
// and a 24-bit depth, 8-bit stencil buffer. With the device's upper-left
// clip control its first row (as glReadPixels returns it) is the top of the
// picture; CopyToWindow turns it right side up for the window. Created,
// used and released while the device's context is current on the thread;
// the destructor makes no GL call (the context may be gone), so owners
// release it first.
class GlBackBuffer
{
public:
    GlBackBuffer() = default;
    GlBackBuffer(const GlBackBuffer&) = delete;
    GlBackBuffer& operator=(const GlBackBuffer&) = delete;

    // Replaces what it held. False, holding nothing, for an empty or
    // oversized request or when GL refuses the framebuffer.
    bool Create(u32 width, u32 height);
    void Release();
    bool IsCreated() const { return m_framebuffer != 0; }

    u32 Framebuffer() const { return m_framebuffer; }
    u32 ColourTexture() const { return m_colour; }
    u32 Width() const { return m_width; }
    u32 Height() const { return m_height; }

    // Copies the picture into the default framebuffer of the drawable
    // current now, turned right side up and stretched over `windowWidth` x
    // `windowHeight` pixels. The scissor test is suspended for the copy; the
    // default framebuffer stays bound.
    void CopyToWindow(u32 windowWidth, u32 windowHeight) const;
    // Copies the picture over the whole drawable of `sdlWindow` (an
    // SDL_Window current with the context) and swaps its buffers.
    void PresentToWindow(void* sdlWindow) const;

private:
    u32 m_framebuffer = 0;
    u32 m_colour = 0;
    u32 m_depthStencil = 0;
    u32 m_width = 0;
    u32 m_height = 0;
};
