#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "platform/window/Window.h"
#include "rendercore/gl/GlCore.h"

#include <SDL.h>

void RenderingDeviceDirectXPC::SetGammaRamp(const GammaRamp& ramp)
{
    if (ramp == m_gammaRamp)
        return;
    m_gammaRamp = ramp;
    ++m_gammaRampChanges;
    m_gammaPresent.SetRamp(ramp);
}

void RenderingDeviceDirectXPC::PresentBackBuffer(void* sdlWindow)
{
    SDL_Window* window = static_cast<SDL_Window*>(sdlWindow);
    // The size the window system gives the window now, not the one SDL
    // recorded: a full-screen request a display did not carry out leaves
    // the window smaller than SDL believes.
    i32 width = 0;
    i32 height = 0;
    platform::ReadDrawableSize(sdlWindow, width, height);
    const u32 windowWidth = width > 0 ? static_cast<u32>(width) : 0;
    const u32 windowHeight = height > 0 ? static_cast<u32>(height) : 0;
    // The identity ramp (or a pass that could not be built) keeps the blit.
    if (!m_gammaPresent.CopyToWindow(m_backBuffer, windowWidth, windowHeight))
        m_backBuffer.CopyToWindow(windowWidth, windowHeight);
    SDL_GL_SwapWindow(window);
}
