#pragma once
#include "platform/Types.h"

// A texture as the render thread holds it. Without a device it keeps what a
// creation job handed over (size, levels, format, creation value and whether
// its pixel data is present), so that callers and tests can see the result.
//
// Shared by reference between its users: created with one reference, deleted
// when the last is released. Counts change on the render thread only; other
// threads change them through the reference and deletion jobs.
struct RenderTexture
{
    u32 width = 0;
    u32 height = 0; // 0xFFFFFFFF: cube map
    u32 format = 0;
    u32 levels = 0;
    u32 creationValue = 0;
    bool hasData = false;
    u32 refCount = 1;

    void AddRef() { ++refCount; }
    // Deletes the texture when this was the last reference.
    void Release()
    {
        if (refCount != 0 && --refCount == 0)
            delete this;
    }
};
