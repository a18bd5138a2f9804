#pragma once
#include "platform/Types.h"

// A hardware cursor image: 32 x 32 pixels, rows top-down, bytes red, green,
// blue, alpha, with every pixel either opaque (its source alpha was not 0)
// or fully see-through (black).
struct CursorImage
{
    static constexpr u32 kSize = 32;
    u8 rgba[kSize * kSize * 4] = {};
};

enum class CursorImageResult
{
    Loaded,
    CannotLoad,  // missing, unreadable or not an uncompressed true-colour TGA
    WrongFormat, // a TGA, but not 32 x 32 with 8-bit alpha (A8R8G8B8)
};

// Reads `name` from the "Textures" mount (".tga" is added when the name has
// no extension); the name may come from data or scripts. Main thread.
CursorImageResult LoadCursorImage(const char* name, CursorImage& image);

// Decodes TGA bytes; exposed for tests.
CursorImageResult DecodeCursorTga(const u8* bytes, u32 size, CursorImage& image);
