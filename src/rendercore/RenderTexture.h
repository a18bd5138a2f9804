#pragma once
#include "platform/Types.h"

// A texture as the render thread holds it. Without a device it keeps what a
// creation job handed over (size, levels, format, creation value and whether
// its pixel data is present), so that callers and tests can see the result.
struct RenderTexture
{
    u32 width = 0;
    u32 height = 0; // 0xFFFFFFFF: cube map
    u32 format = 0;
    u32 levels = 0;
    u32 creationValue = 0;
    bool hasData = false;
};
