#pragma once
#include "platform/Types.h"

// A texture as the render thread holds it. Without a device it keeps what a
// creation job handed over (size, levels, format, creation value and whether
// its pixel data is present), so that callers and tests can see the result.
//
// With a device it also holds its GL texture, which the device binds: the
// name, its target (0 means GL_TEXTURE_2D) and whether samplers decode it
// from sRGB. A GL texture must set GL_TEXTURE_MAX_LEVEL to its last level, so
// that mip filters never make it incomplete.
//
// Shared by reference between its users: created with one reference, deleted
// when the last is released (with its GL texture). Counts change on the
// render thread only; other threads change them through the reference and
// deletion jobs. Copies (records of jobs) share the GL name and never free it.
struct RenderingTexture
{
    u32 width = 0;
    u32 height = 0; // 0xFFFFFFFF: cube map
    u32 format = 0;
    u32 levels = 0;
    u32 creationValue = 0;
    bool hasData = false;
    u32 refCount = 1;
    u32 glTexture = 0;
    u32 glTarget = 0;
    u8 srgb = 0;

    void AddRef() { ++refCount; }
    // Deletes the texture when this was the last reference.
    void Release()
    {
        if (refCount != 0 && --refCount == 0)
        {
            if (glTexture != 0)
                DeleteGlTexture(glTexture);
            delete this;
        }
    }

    // Frees a GL texture name; the device's context must be current.
    static void DeleteGlTexture(u32 name);
};
