#pragma once
#include "platform/Types.h"

namespace platform
{
class Window;
}

// How the device presents: the back buffer, the window, windowed or full
// screen and the present interval, field for field as the reset's log prints
// them. The numbers are those of D3DNumbers.h.
struct PresentParameters
{
    u32 BackBufferWidth = 32;
    u32 BackBufferHeight = 32;
    u32 BackBufferFormat = 22; // d3d::kFormatX8R8G8B8
    u32 BackBufferCount = 1;
    u32 MultiSampleType = 0;
    u32 MultiSampleQuality = 0;
    u32 SwapEffect = 1; // d3d::kSwapEffectDiscard
    platform::Window* hDeviceWindow = nullptr;
    u32 Windowed = 1;
    u32 EnableAutoDepthStencil = 0;
    u32 AutoDepthStencilFormat = 0;
    u32 Flags = 0;
    u32 FullScreen_RefreshRateInHz = 0;
    u32 PresentationInterval = 0x80000000u; // d3d::kPresentIntervalImmediate
};
