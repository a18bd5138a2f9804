#pragma once
#include "platform/Types.h"
#include "rendercore/gl/WindowFit.h"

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
    // current now, a window of `windowWidth` x `windowHeight` pixels, turned
    // right side up and fitted whole into it (FitFrameToWindow), with black
    // bars where it does not reach. The scissor test is suspended for the
    // copy; the default framebuffer stays bound.
    void CopyToWindow(u32 windowWidth, u32 windowHeight) const;
    // Copies the picture into the drawable of `sdlWindow` (an SDL_Window
    // current with the context) at the size the window system gives it now
    // and swaps its buffers.
    void PresentToWindow(void* sdlWindow) const;
    // Clears the default framebuffer to black unless `area` is the whole
    // window: the bars around a fitted frame. GL state it changes is put back.
    static void ClearWindowAround(const WindowArea& area, u32 windowWidth, u32 windowHeight);

private:
    u32 m_framebuffer = 0;
    u32 m_colour = 0;
    u32 m_depthStencil = 0;
    u32 m_width = 0;
    u32 m_height = 0;
};
