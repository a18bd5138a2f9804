#pragma once
// Internal to the window layer: an SDL surface over caller-owned RGBA pixels
// (4 bytes a pixel, rows packed). SDL reads the pixels only while the surface
// lives, so callers free it before the pixels go. Null when SDL refuses.
#include "platform/Types.h"

#include <SDL.h>

namespace platform
{
inline SDL_Surface* CreateRgbaSurface(const u8* rgba, u32 width, u32 height)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<u8*>(rgba), static_cast<int>(width),
                                              static_cast<int>(height), 32, static_cast<int>(width * 4),
                                              SDL_PIXELFORMAT_RGBA32);
}
} // namespace platform
