/*
 * Ties a back buffer to a second window, and to show it moves the one GL context to that window
 * and then back to the home window.
 */
#include "rendercore/device/DeviceSwapChain.h"

#include "platform/window/Window.h"

#include <SDL.h>

bool DeviceSwapChain::Create(platform::Window* window, u32 width, u32 height)
{
    Release();
    if (window == nullptr || window->NativeHandle() == nullptr || !m_backBuffer.Create(width, height))
        return false;
    m_window = window;
    return true;
}

void DeviceSwapChain::Release()
{
    m_backBuffer.Release();
    m_window = nullptr;
}

void DeviceSwapChain::Present(void* context, platform::Window* home) const
{
    if (m_window == nullptr || context == nullptr)
        return;
    SDL_Window* target = static_cast<SDL_Window*>(m_window->NativeHandle());
    if (SDL_GL_MakeCurrent(target, static_cast<SDL_GLContext>(context)) == 0)
        m_backBuffer.PresentToWindow(target);
    // Runs even when the first switch failed and nothing was shown, so later drawing finds the
    // context on the home window.
    if (home != nullptr)
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(home->NativeHandle()),
                           static_cast<SDL_GLContext>(context));
}
