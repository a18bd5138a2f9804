/*
 * Checks the path of a font from font file to atlas: glyphs are baked into distance-field pages,
 * the pages are handed to textures, and the font is written to and read from its binary stream.
 * Bake limits the work to a few characters, and Stream gives the bytes that the reading tests
 * compare or damage. Page pixels must be examined before CreateTextures, which takes the pages out
 * of the font. Where sizes depend on the font, the expected values are computed from its line
 * height rather than fixed.
 */
#include "FontTestFixture.h"
#include "localization/fonts/DistanceField.h"
#include "localization/fonts/FontBaker.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/TextureJobs.h"
#include "rendercore/device/VornexRendererResourceAccessJob.h"
#include "resources/fonts/BinFontStream.h"
#include "resources/fonts/FontByteStream.h"
#include "resources/fonts/ResourceFont.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using fonttest::DejaVuSans;
using fonttest::DejaVuWithUnitsPerEm;
using fonttest::Table;

namespace
{
// The temporary that Table returns lives until the end of the full expression, so the pointer from
// get() stays valid during BakeFont but must not be kept beyond it.
bool Bake(ResourceFont& font, std::initializer_list<u32> codePoints)
{
    return BakeFont(font, DejaVuSans().data(), static_cast<u32>(DejaVuSans().size()),
                    Table(codePoints).get());
}

// The smallest of 2048, 1024, ... that still holds a row of `lineHeight`
// opened at y = 1.
u32 ExpectedSingleRowPage(u32 lineHeight)
{
    // With a line height of 71 the bound is 82: the height goes 2048, 1024, 512, 256, 128 and
    // stops there, since 64 is less than 82.
    u32 height = 2048;
    while (height / 2 >= 11 + lineHeight)
        height /= 2;
    return height;
}

// The stored value for a squared distance, straight from the formula.
u8 Expected(bool inside, i32 distanceSquared)
{
    // The fraction is cut off, not rounded. Distance 1 gives 135.4, so 135, inside and 127.5, so
    // 127, outside; a value of 128 or more therefore means inside. Inside values from this formula
    // end at 254, reached at distance 16.
    const float d = std::sqrt(static_cast<float>(distanceSquared));
    if (inside)
        return static_cast<u8>(std::fmin(d / 16.0f, 1.0f) * 127.0f + 127.5f);
    return static_cast<u8>(std::fmax(17.0f - d, 0.0f) * 7.96875f);
}

std::vector<u8> Stream(const ResourceFont& font)
{
    VectorFontSink sink;
    // ASSERT_TRUE cannot be used here, as it returns without a value and this function has to
    // return one.
    EXPECT_TRUE(WriteBinFont(font, sink));
    return sink.Bytes;
}

// Writes the low byte first, matching the stream: the value 2 becomes 02 00 00 00. The four bytes
// from the offset on must already exist.
void PutU32(std::vector<u8>& bytes, size_t at, u32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<u8>(value >> (8 * i));
}

// Every glyph's rectangle, with its one-pixel rim, lies on an existing page.
void ExpectGlyphsOnTheirPages(const ResourceFont& font)
{
    for (const FontGlyph& glyph : font.GetGlyphs())
    {
        // Stops this helper on failure, because the page number is used below as an index into the
        // page heights.
        ASSERT_LT(glyph.Page, font.GetPageCount()) << glyph.CharCode;
        EXPECT_GE(glyph.TexLeft, 1.0f) << glyph.CharCode;
        EXPECT_GE(glyph.TexTop, 1.0f) << glyph.CharCode;
        EXPECT_LE(glyph.TexRight, float(ResourceFont::kPageWidth)) << glyph.CharCode;
        EXPECT_LE(glyph.TexBottom, float(font.GetPageHeights()[glyph.Page])) << glyph.CharCode;
    }
}
} // namespace

TEST(FontBake, OneCharacterTableGivesOneGlyphOnOneTrimmedPageAndOneA8Texture)
{
    // Declared before the font, so it is destroyed after it and is still there while the font lets
    // go of its textures.
    RecordingTextureDevice device;
    ResourceFont font("DejaVuOne");
    ASSERT_TRUE(Bake(font, {U'A'}));

    ASSERT_EQ(font.GetGlyphs().Size(), 1);
    ASSERT_EQ(font.GetPageCount(), 1);
    EXPECT_EQ(font.GetBaseSize(), 64u);
    EXPECT_EQ(font.GetReductionFactor(), 4u);
    EXPECT_GT(font.GetLineHeight(), 0u);
    const u32 height = ExpectedSingleRowPage(font.GetLineHeight());
    EXPECT_EQ(font.GetPageHeights()[0], height);

    const FontGlyph& a = font.GetGlyphs()[0];
    EXPECT_EQ(a.CharCode, u32(U'A'));
    EXPECT_EQ(a.Page, 0);
    // The first glyph opens the page at (1, 1).
    EXPECT_EQ(a.TexLeft, 4.0f);
    EXPECT_EQ(a.TexTop, 4.0f);
    // The floor leaves the value unchanged only if the advance is a whole number of pixels.
    EXPECT_EQ(a.Advance, std::floor(a.Advance));
    EXPECT_GT(a.TexRight, a.TexLeft);
    EXPECT_GT(a.TexBottom, a.TexTop);

    // The cell holds the glyph's inside values; the page outside it is empty.
    const u8* page = font.GetPagePixels(0);
    // 128 is the dividing line: at the glyph's edge the nearest inside pixel stores 135 and the
    // nearest outside pixel 127.
    int inside = 0;
    for (u32 i = 0; i < ResourceFont::kPageWidth * height; ++i)
        inside += page[i] >= 128 ? 1 : 0;
    EXPECT_GT(inside, 0);
    EXPECT_EQ(page[0], 0) << "row 0 lies above the cell";
    EXPECT_EQ(page[static_cast<size_t>(a.TexRight) + 8], 0) << "right of the cell";

    // From here on the page pointer must not be used, as the pixels no longer belong to the font.
    // The height was worked out earlier for the same reason.
    font.CreateTextures(true);
    EXPECT_EQ(font.GetPageCount(), 0) << "pages go to the texture jobs";
    ASSERT_EQ(font.GetTextures().Size(), 1);
    ASSERT_NE(font.GetTextures()[0], nullptr);
    EXPECT_EQ(font.GetDataSize(), ResourceFont::kPageWidth * height);
    const std::vector<RecordedTextureJob> jobs = device.Take();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].texture.width, 2048u);
    EXPECT_EQ(jobs[0].texture.height, height);
    EXPECT_EQ(jobs[0].texture.format, kTextureFormatA8);
    EXPECT_EQ(jobs[0].texture.levels, 1u);
    EXPECT_EQ(jobs[0].name, "DejaVuOne");
    EXPECT_EQ(jobs[0].largestLevel.size(), ResourceFont::kPageWidth * height) << "the whole page, one upload";
    EXPECT_EQ(jobs[0].uploads, 1u);

    RenderingTexture* texture = font.GetTextures()[0];
    // An extra reference keeps the texture alive past ReleaseTextures, so its count can still be
    // read. The count of 1 below is this reference, which the final Release gives back.
    texture->AddRef();
    font.ReleaseTextures();
    EXPECT_EQ(font.GetDataSize(), 0u);
    // A waited job behind the deletion: the queue runs jobs in posting order.
    VornexRendererResourceAccessJob behind(false, true, false);
    behind.Post(true);
    EXPECT_EQ(texture->GetRefCount(), 1) << "the font's reference went with one deletion";
    texture->Release();
}

TEST(FontBake, ASpaceIsTakenWritesNothingAndMovesTheCursorByNine)
{
    ResourceFont font("DejaVuSpace");
    ASSERT_TRUE(Bake(font, {U' ', U'A'}));
    ASSERT_EQ(font.GetGlyphs().Size(), 2);
    const FontGlyph& space = font.GetGlyphs()[0];
    const FontGlyph& a = font.GetGlyphs()[1];
    EXPECT_EQ(space.CharCode, u32(U' '));
    EXPECT_EQ(space.TexLeft, 4.0f);
    EXPECT_EQ(space.TexRight, space.TexLeft + 2.0f);
    EXPECT_GT(space.Advance, 0.0f);
    // The space's cell opens at column 1 and the next one at 10; glyph rectangles start 3 pixels
    // into their cell, which gives 13 here.
    EXPECT_EQ(a.TexLeft, 4.0f + 9.0f) << "the space moved the cursor by 9";
    // Nothing is written in the space's columns (1 to 9) of its row.
    const u8* page = font.GetPagePixels(0);
    // Covers the rows of the first line and stops at column 9, because the cell of "A" begins at
    // column 10.
    for (u32 row = 1; row < 1 + font.GetLineHeight(); ++row)
    {
        for (u32 column = 1; column <= 9; ++column)
            ASSERT_EQ(page[row * ResourceFont::kPageWidth + column], 0) << row << "," << column;
    }
}

TEST(FontBake, DataThatIsNoFontFailsAndLeavesTheFontEmpty)
{
    ResourceFont font("Broken");
    // The remaining 61 bytes are zero. No character table is passed either, so the refusal can
    // only come from the data.
    const u8 garbage[64] = {1, 2, 3};
    EXPECT_FALSE(BakeFont(font, garbage, sizeof(garbage), nullptr));
    EXPECT_EQ(font.GetPageCount(), 0);
    EXPECT_EQ(font.GetTextures().Size(), 0);
    // Here the font data is good and the table is what leaves nothing to bake, since U+2FFFE is a
    // Unicode noncharacter. This failure also has to leave no page behind.
    EXPECT_FALSE(Bake(font, {0x2FFFE})) << "no character of the table is in the font";
    EXPECT_EQ(font.GetPageCount(), 0);
}

TEST(FontBake, AGlyphWhoseCellCannotFitAPageIsLeftOutWithALoggedLineAndTheOthersBake)
{
    // At 40 units per em, "A" renders about 8,750 pixels wide: its cell would
    // be some 2,200 atlas pixels across. "." stays within a page.
    const std::vector<u8> hostile = DejaVuWithUnitsPerEm(40);
    LogCapture log;
    ResourceFont font("Hostile");
    ASSERT_TRUE(BakeFont(font, hostile.data(), static_cast<u32>(hostile.size()), Table({U' ', U'.', U'A'}).get()));

    // The glyphs that remain keep ascending code order, with no gap or placeholder where "A" would
    // have been.
    ASSERT_EQ(font.GetGlyphs().Size(), 2);
    EXPECT_EQ(font.GetGlyphs()[0].CharCode, u32(U' '));
    EXPECT_EQ(font.GetGlyphs()[1].CharCode, u32(U'.'));
    EXPECT_EQ(font.FindGlyph(U'A'), nullptr);
    EXPECT_EQ(log.Count("U+0041"), 1) << log.All();
    EXPECT_TRUE(log.Contains("font Hostile")) << log.All();
    EXPECT_LE(font.GetLineHeight(), ResourceFont::kMaxPageRows - 9) << "the left-out glyph sets no row height";
    ExpectGlyphsOnTheirPages(font);
    // Samples a point 40 pixels right of and below the corner of the dot's rectangle. At this
    // scale the dot is large enough to cover it, and a value above 127 means inside.
    EXPECT_GT(font.GetPagePixels(0)[size_t(font.GetGlyphs()[1].TexTop + 40) * ResourceFont::kPageWidth +
                                    size_t(font.GetGlyphs()[1].TexLeft + 40)],
              127)
        << "the dot is baked";
}

TEST(FontBake, PagesBeyondTheLimitAreNotOpenedAndTheirGlyphsAreLeftOutLogged)
{
    // At 80 units per em "|" sets rows of 1,638 pixels, so a page holds one
    // row, and the em dash no longer fits beside "_" and "|" on it.
    const std::vector<u8> tall = DejaVuWithUnitsPerEm(80);
    LogCapture log;
    ResourceFont font("Tall");
    FontBakeLimits onePage;
    // "_" and "|" take the single page allowed, and U+2014 would need a second one. The bake still
    // succeeds with the two glyphs that fit, and the log gives the first character left out and
    // the number of glyphs lost.
    onePage.maxPages = 1;
    ASSERT_TRUE(BakeFont(font, tall.data(), static_cast<u32>(tall.size()), Table({U'_', U'|', 0x2014}).get(),
                         onePage));
    EXPECT_EQ(font.GetPageCount(), 1);
    EXPECT_EQ(font.GetGlyphs().Size(), 2);
    EXPECT_EQ(font.FindGlyph(0x2014), nullptr);
    EXPECT_TRUE(log.Contains("Font Tall needs more than 1 atlas pages: 1 glyphs from U+2014 on are left out"))
        << log.All();
    ExpectGlyphsOnTheirPages(font);
}

TEST(DistanceField, ValuesFollowTheFormulaAtEdgesAndBeyondTheWindow)
{
    // A 24 x 24 square of full pixels at (20, 20) in a 64 x 64 bitmap.
    std::vector<u8> square(64 * 64, 0);
    for (int y = 20; y < 44; ++y)
        for (int x = 20; x < 44; ++x)
            square[y * 64 + x] = 255;
    const GreyBitmapView view{square.data(), 64, 64, 64};
    struct Case
    {
        i32 x, y;
        u8 expected;
    };
    // At (17, 30) the nearest full pixel is in column 20, so the squared distance is 9 and the
    // value 14 * 7.96875, cut to 111. At 15 away the formula gives 15. At 16 away it would still
    // give 7, but the search does not reach that far, so the expected value is a plain 0.
    const Case cases[] = {
        {20, 30, 135},                 // inside, next to outside
        {19, 30, 127},                 // outside, next to inside
        {21, 30, Expected(true, 4)},   // inside, 2 away
        {17, 30, Expected(false, 9)},  // outside, 3 away
        {19, 19, Expected(false, 2)},  // outside, diagonal
        {5, 30, Expected(false, 225)}, // outside, 15 away: the window's edge
        {4, 30, 0},                    // outside, 16 away: beyond the window
        {31, 31, Expected(true, 144)}, // inside, 12 away from every side but one
        {-40, -40, 0},                 // the window misses the bitmap
    };
    for (const Case& c : cases)
        EXPECT_EQ(DistanceValue(view, c.x, c.y), c.expected) << c.x << "," << c.y;

    // Nothing outside within the window: a full inside value.
    std::vector<u8> full(64 * 64, 200);
    const GreyBitmapView solid{full.data(), 64, 64, 64};
    EXPECT_EQ(DistanceValue(solid, 32, 32), 255);
    // Column 0 has its nearest outside position at column -1, a distance of 1, hence 135.
    EXPECT_EQ(DistanceValue(solid, 0, 32), 135) << "beyond the bitmap is outside";
    // 126 is outside, 127 inside.
    std::vector<u8> threshold = {126, 127};
    const GreyBitmapView edge{threshold.data(), 2, 1, 2};
    EXPECT_EQ(DistanceValue(edge, 0, 0), 127);
    EXPECT_EQ(DistanceValue(edge, 1, 0), 135);
}

TEST(BinFontStream, ARoundTripIsByteForByteAndOtherVersionsAreRefused)
{
    ResourceFont baked("DejaVuStream");
    ASSERT_TRUE(Bake(baked, {U'A', U'g', U' '}));
    const std::vector<u8> bytes = Stream(baked);

    ResourceFont read("DejaVuStream");
    MemoryFontSource source(bytes.data(), bytes.size());
    ASSERT_TRUE(ReadBinFont(read, source));
    EXPECT_EQ(source.Remaining(), 0u);
    EXPECT_EQ(read.GetGlyphs().Size(), 3);
    EXPECT_EQ(read.GetLineHeight(), baked.GetLineHeight());
    // Writing the font again compares the whole content at once, including fields that have no
    // check of their own here.
    EXPECT_EQ(Stream(read), bytes);

    std::vector<u8> version6 = bytes;
    // The version is the second word of the stream, at byte 4. The read goes into a font that
    // already has glyphs, so a refusal that cleared or half filled it would show.
    PutU32(version6, 4, 6);
    MemoryFontSource refused(version6.data(), version6.size());
    EXPECT_FALSE(ReadBinFont(read, refused));
    EXPECT_EQ(read.GetGlyphs().Size(), 3) << "a refused version leaves the font as it was";
    EXPECT_EQ(refused.Remaining(), version6.size() - 8) << "nothing read past the two words";
}

TEST(BinFontStream, CountsAndHeightsBeyondTheBytesOrTheLimitsAreRefused)
{
    ResourceFont baked("DejaVuLimits");
    ASSERT_TRUE(Bake(baked, {U'A'}));
    const std::vector<u8> bytes = Stream(baked);
    const u32 height = baked.GetPageHeights()[0];
    // Four words of 4 bytes come first, with the page count at byte 8 and the page's row count at
    // byte 12, then the pixels. A page of 128 rows puts the glyph count at 16 + 128 * 2048 =
    // 262160. This holds for a single page only.
    const size_t glyphCountAt = 16 + size_t(height) * ResourceFont::kPageWidth;

    struct Case
    {
        const char* what;
        size_t at;
        u32 value;
        bool oneByte;
    };
    // The limits are tested from both sides: 2049 rows is over the maximum, while 2048 is a legal
    // height whose pixels the stream does not hold. In the last row the page number is one byte,
    // behind the 4-byte character code, so a single byte is changed and its neighbours stay
    // intact.
    const Case cases[] = {
        {"page count beyond the bytes", 8, 0xFFFFFFFF, false},
        {"two pages, one present", 8, 2, false},
        {"a page of 0 rows", 12, 0, false},
        {"a page of 2049 rows", 12, 2049, false},
        {"more rows than bytes", 12, 2048, false},
        {"glyph count beyond the bytes", glyphCountAt, 0x10000000, false},
        {"a glyph on a page that does not exist", glyphCountAt + 4 + 4, 1, true},
    };
    for (const Case& c : cases)
    {
        // A fresh copy for each row, so the refusal is due to one change alone.
        std::vector<u8> damaged = bytes;
        if (c.oneByte)
            damaged[c.at] = static_cast<u8>(c.value);
        else
            PutU32(damaged, c.at, c.value);
        ResourceFont font("Damaged");
        MemoryFontSource source(damaged.data(), damaged.size());
        EXPECT_FALSE(ReadBinFont(font, source)) << c.what;
        EXPECT_EQ(font.GetPageCount(), 0) << c.what;
        EXPECT_EQ(font.GetGlyphs().Size(), 0) << c.what;
    }
    // The stream ends in 10 bytes after the glyph records. Cutting 1 byte shortens that end,
    // cutting 11 also takes the last byte of the glyph record, and cutting half ends within the
    // page pixels.
    for (size_t cut : {size_t(1), size_t(11), bytes.size() / 2})
    {
        ResourceFont font("Short");
        MemoryFontSource source(bytes.data(), bytes.size() - cut);
        EXPECT_FALSE(ReadBinFont(font, source)) << "cut by " << cut;
    }
}
