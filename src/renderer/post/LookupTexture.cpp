// The tone curve and colour lookup textures.
#include "renderer/post/LookupTexture.h"

#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/VornexRenderer.h"

#include <cmath>

namespace
{
// The remap's exponent: 1 / 2.2.
constexpr float kRemapExponent = 0.45454544f;

u32 PackChannel(float value)
{
    if (!(value > 0.0f)) // NaN too
        return 0;
    if (value > 1.0f)
        value = 1.0f;
    return static_cast<u32>(value * 255.0f);
}

// The source index of texel i: itself, or with `remap` the gamma-spaced
// position in the first part of the table.
u32 SourceIndex(u32 i, u32 count, bool remap)
{
    if (!remap)
        return i;
    const float along = std::pow(4.0f * static_cast<float>(i) / static_cast<float>(count), kRemapExponent);
    const u32 index = static_cast<u32>(along * 0.25f * static_cast<float>(count));
    // The curve stays below half the table; the bound only guards rounding.
    return index < count ? index : count - 1;
}
} // namespace

void LookupTexture::Pack(const Vector* src, u32 count, bool remap, u32* out)
{
    if (src == nullptr || out == nullptr)
        return;
    if (count > kMaxEntries)
        count = kMaxEntries;
    for (u32 i = 0; i < count; ++i)
    {
        const Vector& s = src[SourceIndex(i, count, remap)];
        out[i] =
            (PackChannel(s.w) << 24) | (PackChannel(s.x) << 16) | (PackChannel(s.y) << 8) | PackChannel(s.z);
    }
}

void LookupTexture::Upload(LookupTexture& lookup, const Vector* src, u32 count, bool remap)
{
    if (src == nullptr || count == 0)
        return;
    if (count > kMaxEntries)
        count = kMaxEntries;
    u32 texels[kMaxEntries];
    Pack(src, count, remap, texels);
    // The texels go in memory order B, G, R, A: the packed words as this
    // machine stores them.
    if (lookup.texture != nullptr)
        GetVornexRenderer().GetDevice().UpdateBufferObject(lookup.texture, count, texels);
    lookup.dirty = false;
    lookup.index = 0;
}
