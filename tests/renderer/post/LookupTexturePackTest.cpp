// The lookup textures' texels: channels clamped and packed a, r, g, b from
// the high byte down, and the remap that reads the colour lookup along a
// gamma curve.
#include "renderer/post/LookupTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace lookuppack
{
TEST(LookupTexturePackTest, ChannelsAreClampedScaledAndPackedAlphaFirst)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector src[] = {
        Vector(1.0f, 0.0f, 0.0f, 1.0f),
        Vector(0.5f, 0.25f, 1.5f, -1.0f),
        Vector(nan, 2.0f, 0.0f, 0.999f),
        Vector(0.0f, 0.0f, 1.0f, 0.0f),
    };
    u32 out[4] = {};
    LookupTexture::Pack(src, 4, false, out);
    EXPECT_EQ(out[0], 0xFFFF0000u);
    // 0.5 x 255 and 0.25 x 255 truncated; 1.5 held at 255, -1 at 0.
    EXPECT_EQ(out[1], 0x007F3FFFu);
    EXPECT_EQ(out[2], 0xFE00FF00u) << "NaN is 0; 0.999 x 255 truncates to 254";
    EXPECT_EQ(out[3], 0x000000FFu);
}

// With the remap, texel i reads src[trunc((4 i / count)^(1/2.2) x count / 4)].
// The source colours carry their own index in red.
TEST(LookupTexturePackTest, TheRemapReadsAlongTheGammaCurve)
{
    constexpr u32 kCount = 64;
    std::vector<Vector> src(kCount);
    for (u32 k = 0; k < kCount; ++k)
        src[k] = Vector((static_cast<float>(k) + 0.5f) / 255.0f, 0.0f, 0.0f, 1.0f);
    std::vector<u32> out(kCount, 0);
    LookupTexture::Pack(src.data(), kCount, true, out.data());
    const struct
    {
        u32 texel;
        u32 source;
    } cases[] = {{0, 0}, {1, 4}, {16, 16}, {32, 21}, {48, 26}, {63, 29}};
    for (const auto& c : cases)
        EXPECT_EQ((out[c.texel] >> 16) & 0xFF, c.source) << c.texel;
    // The curve never reads backwards.
    for (u32 i = 1; i < kCount; ++i)
        EXPECT_GE((out[i] >> 16) & 0xFF, (out[i - 1] >> 16) & 0xFF) << i;

    // Without it every texel is its own colour.
    LookupTexture::Pack(src.data(), kCount, false, out.data());
    for (u32 i = 0; i < kCount; ++i)
        EXPECT_EQ((out[i] >> 16) & 0xFF, i) << i;
}

// More than the widest texture is cut to it; nothing is written past it.
TEST(LookupTexturePackTest, AtMostTheWidestTableIsPacked)
{
    const u32 count = LookupTexture::kMaxEntries + 8;
    const std::vector<Vector> src(count, Vector(1.0f, 1.0f, 1.0f, 1.0f));
    std::vector<u32> out(count, 0x12345678u);
    LookupTexture::Pack(src.data(), count, false, out.data());
    EXPECT_EQ(out[LookupTexture::kMaxEntries - 1], 0xFFFFFFFFu);
    EXPECT_EQ(out[LookupTexture::kMaxEntries], 0x12345678u);
    // No source: nothing written.
    LookupTexture::Pack(nullptr, 4, false, out.data());
    EXPECT_EQ(out[0], 0xFFFFFFFFu);
}
} // namespace lookuppack
