#pragma once
#include "platform/Types.h"
#include "rendercore/gl/GlBackBuffer.h"

namespace platform
{
class Window;
}

// An additional window the device presents into (a tool's view, a second
// screen): a back buffer of its own, of its own size, drawn with the
// device's one context. RenderingDeviceDirectXPC::BeginFrame(swap chain)
// draws into it and Present(swap chain) shows it; such a present never
// reports a lost device.
//
// Render thread, with the device's context current. The window must be an
// OpenGL window (platform::WindowSurface::OpenGL) that outlives the swap
// chain; it stays the main thread's to show, size and destroy. Release
// before destruction: the destructor makes no GL call.
class DeviceSwapChain
{
public:
    DeviceSwapChain() = default;
    DeviceSwapChain(const DeviceSwapChain&) = delete;
    DeviceSwapChain& operator=(const DeviceSwapChain&) = delete;

    // False, holding nothing, without a window or when the back buffer
    // cannot be made.
    bool Create(platform::Window* window, u32 width, u32 height);
    void Release();

    u32 GetFramebuffer() const { return m_backBuffer.Framebuffer(); }
    u32 GetWidth() const { return m_backBuffer.Width(); }
    u32 GetHeight() const { return m_backBuffer.Height(); }
    platform::Window* GetWindow() const { return m_window; }

    // Shows the back buffer in its window (turned right side up, stretched
    // over the window), then makes `context` current on `home`, the window
    // the device draws with, again.
    void Present(void* context, platform::Window* home) const;

private:
    platform::Window* m_window = nullptr;
    GlBackBuffer m_backBuffer;
};
