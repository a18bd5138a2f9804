#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

struct RenderingTexture;
class RenderingDeviceDirectXBase;

// A one-pixel-high colour table the tone mapping samples: the tone curve
// (1024 wide) and the colour lookup (64 wide), A8R8G8B8. Render thread.
struct LookupTexture
{
    static constexpr u32 kMaxEntries = 1024;

    RenderingTexture* texture = nullptr;
    // The texture in use; always 0.
    u32 index = 0;
    u32 width = 0;
    // The contents must be written again before use.
    bool dirty = true;

    // Packs `count` colours (at most kMaxEntries) and writes them: entry i
    // takes src[i], or with `remap` src[trunc((4 i / count)^0.45454544 *
    // 0.25 * count)]; channels clamped to 0..1, scaled by 255, packed
    // a, r, g, b from the high byte down. Clears the dirty flag.
    static void Upload(LookupTexture& lookup, const Vector* src, u32 count, bool remap);
    // The packed texels Upload writes, for `count` entries into `out`.
    static void Pack(const Vector* src, u32 count, bool remap, u32* out);
};
