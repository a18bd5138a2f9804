#pragma once
#include "platform/Types.h"

#include <vector>

namespace testsupport
{
// An image as tests compare it: `width` x `height` pixels of four bytes (red,
// green, blue, alpha), rows top row first, no padding between rows.
struct RgbaImage
{
    u32 width = 0;
    u32 height = 0;
    std::vector<u8> pixels;

    RgbaImage() = default;
    // Every pixel set to (r, g, b, a).
    RgbaImage(u32 w, u32 h, u8 r = 0, u8 g = 0, u8 b = 0, u8 a = 255) : width(w), height(h)
    {
        pixels.resize(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < pixels.size(); i += 4)
        {
            pixels[i] = r;
            pixels[i + 1] = g;
            pixels[i + 2] = b;
            pixels[i + 3] = a;
        }
    }

    bool IsEmpty() const { return width == 0 || height == 0; }
    // The pixel's four bytes; (x, y) must lie inside, y = 0 is the top row.
    u8* At(u32 x, u32 y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const u8* At(u32 x, u32 y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
};
} // namespace testsupport
