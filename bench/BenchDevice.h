#pragma once
// The device of the drawing benches: a hidden square window, the device
// presenting to it and its render targets made for one frame size.
#include "platform/Types.h"
#include "platform/window/Window.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"

#include <string>

// False, with the reason in `error`, when this machine gives no window or no
// device. `shadowMapSize` in texels; 0 makes no shadow map.
inline bool OpenBenchDevice(platform::Window& window, RenderingDeviceDirectXPC& device, const char* title,
                            u32 size, u32 shadowMapSize, std::string& error)
{
    if (!window.Create(title, 0, 0, static_cast<i32>(size), static_cast<i32>(size),
                       platform::WindowSurface::OpenGL))
    {
        error = "no OpenGL window";
        return false;
    }
    if (!device.Init(&window))
    {
        error = "no OpenGL 3.3 core device";
        return false;
    }
    device.ConfigurePresentation(&window, size, size, false, false, 0);
    device.Reset(&window);
    RenderingDeviceBase::FrameConfiguration frame;
    frame.backBufferWidth = frame.renderWidth = size;
    frame.backBufferHeight = frame.renderHeight = size;
    frame.shadowMapSize = shadowMapSize;
    device.SetFrameConfiguration(frame);
    device.CreateRenderTargets();
    return true;
}
