// The baked-font writer's big-endian mode against its little-endian form.
#include "core/memory/Memory.h"
#include "resources/fonts/BinFontStream.h"
#include "resources/fonts/FontByteStream.h"
#include "resources/fonts/ResourceFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// One page of two rows and two glyphs with distinct bytes everywhere.
void FillByteOrderFont(ResourceFont& font)
{
    font.SetMetrics(64, 71, 0x0104);
    constexpr u32 kRows = 2;
    auto* pixels = static_cast<u8*>(MemAlloc(kRows * ResourceFont::kPageWidth));
    for (u32 i = 0; i < kRows * ResourceFont::kPageWidth; ++i)
        pixels[i] = static_cast<u8>(i * 7);
    ASSERT_TRUE(font.AppendPage(pixels, kRows));
    for (u32 code : {0x41u, 0x1F600u})
    {
        FontGlyph glyph;
        glyph.CharCode = code;
        glyph.Page = 0;
        glyph.BearingX = 1.5f;
        glyph.BearingY = -12.25f;
        glyph.Advance = 37.0f;
        glyph.TexLeft = 3.0f;
        glyph.TexRight = 41.0f;
        glyph.TexTop = 0.5f;
        glyph.TexBottom = 1.75f;
        font.GetGlyphs().Add(glyph);
    }
}

void SwapByteOrderWord(std::vector<u8>& bytes, size_t at)
{
    std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                 bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
}
} // namespace

TEST(BinFontByteOrder, BigEndianSwapsEveryWordButTheGlyphsPageAndPlacementBytes)
{
    ResourceFont font("ByteOrder");
    FillByteOrderFont(font);
    VectorFontSink little;
    VectorFontSink big;
    ASSERT_TRUE(WriteBinFont(font, little));
    ASSERT_TRUE(WriteBinFont(font, big, kBinFontModeBigEndian));
    ASSERT_EQ(big.Bytes.size(), little.Bytes.size());

    // The little-endian stream with every u32 and the final u16 reversed,
    // except bytes 4 to 19 of each glyph record.
    std::vector<u8> expected = little.Bytes;
    for (size_t at : {0u, 4u, 8u, 12u})
        SwapByteOrderWord(expected, at);
    const size_t glyphCount = 12 + 4 + 2 * ResourceFont::kPageWidth;
    SwapByteOrderWord(expected, glyphCount);
    for (size_t glyph = 0; glyph < 2; ++glyph)
    {
        const size_t record = glyphCount + 4 + glyph * kFontGlyphRecordBytes;
        for (size_t word : {0u, 20u, 24u, 28u, 32u})
            SwapByteOrderWord(expected, record + word);
    }
    const size_t trailer = glyphCount + 4 + 2 * kFontGlyphRecordBytes;
    SwapByteOrderWord(expected, trailer);
    SwapByteOrderWord(expected, trailer + 4);
    std::swap(expected[trailer + 8], expected[trailer + 9]);
    ASSERT_EQ(trailer + 10, expected.size());
    EXPECT_EQ(big.Bytes, expected);

    // Spot checks in plain words: the magic reads big-endian, a glyph's
    // advance stays as stored.
    EXPECT_EQ(std::vector<u8>(big.Bytes.begin(), big.Bytes.begin() + 4),
              (std::vector<u8>{0x23, 0xF2, 0x0A, 0xE4}));
    float advance = 0.0f;
    std::memcpy(&advance, big.Bytes.data() + glyphCount + 4 + 16, sizeof(advance));
    EXPECT_EQ(advance, 37.0f);
}
