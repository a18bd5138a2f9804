/*
 * Converts a font to and from the baked stream in one strictly sequential pass: header words,
 * pages, glyphs, metrics. Reading takes the pages first because each glyph's page number is
 * checked against the pages already in the font. Helpers report failure by returning false and
 * leave partial content behind, which ReadBinFont then clears. Writing follows the same field
 * order, and the byte order is applied as each value is stored.
 */
#include "resources/fonts/BinFontStream.h"

#include "core/memory/Memory.h"
#include "filesystem/checksum/LittleEndian.h"
#include "resources/fonts/FontByteStream.h"
#include "resources/fonts/ResourceFont.h"

#include <cstring>

namespace
{
// Line height, base size and reduction factor.
constexpr u64 kTrailerBytes = 10;

bool ReadU32(FontByteSource& source, u32& value)
{
    u8 bytes[4];
    if (!source.Read(bytes, sizeof(bytes)))
        return false;
    value = LoadLE32(bytes);
    return true;
}

// The bits go through an integer and memcpy, so `at` needs no float alignment and no aliasing rule
// is broken.
float LoadF32(const u8* at)
{
    const u32 bits = LoadLE32(at);
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

void StoreF32(u8* at, float value)
{
    u32 bits;
    std::memcpy(&bits, &value, sizeof(bits));
    StoreLE32(at, bits);
}

// Swapping before a little-endian store leaves the bytes in big-endian order: 7 is stored as 00 00
// 00 07 instead of 07 00 00 00.
void StoreU32(u8* at, u32 value, bool bigEndian)
{
    StoreLE32(at, bigEndian ? __builtin_bswap32(value) : value);
}

bool WriteU32(FontByteSink& sink, u32 value, bool bigEndian)
{
    u8 bytes[4];
    StoreU32(bytes, value, bigEndian);
    return sink.Write(bytes, sizeof(bytes));
}

// Big-endian records swap their words except the four from byte 4 on.
constexpr u32 kGlyphWordsKeptFirst = 1;
constexpr u32 kGlyphWordsKeptEnd = 5;

// Works on an already encoded little-endian record of nine words. Word 0 (the code point) and
// words 5 to 8 (the texture edges) are reversed; words 1 to 4, bytes 4 to 19, stay as they are.
void SwapGlyphRecordWords(u8* record)
{
    for (u32 word = 0; word < kFontGlyphRecordBytes / 4; ++word)
    {
        if (word >= kGlyphWordsKeptFirst && word < kGlyphWordsKeptEnd)
            continue;
        u8* at = record + word * 4;
        StoreLE32(at, __builtin_bswap32(LoadLE32(at)));
    }
}

FontGlyph DecodeGlyph(const u8* record)
{
    FontGlyph glyph;
    glyph.CharCode = LoadLE32(record);
    glyph.Page = record[4];
    glyph.BearingX = LoadF32(record + 8);
    glyph.BearingY = LoadF32(record + 12);
    glyph.Advance = LoadF32(record + 16);
    glyph.TexLeft = LoadF32(record + 20);
    glyph.TexRight = LoadF32(record + 24);
    glyph.TexTop = LoadF32(record + 28);
    glyph.TexBottom = LoadF32(record + 32);
    return glyph;
}

void EncodeGlyph(const FontGlyph& glyph, u8* record)
{
    // Bytes 5 to 7 belong to no field; without the clearing they would carry stack leftovers into
    // the stream.
    std::memset(record, 0, kFontGlyphRecordBytes);
    StoreLE32(record, glyph.CharCode);
    record[4] = glyph.Page;
    StoreF32(record + 8, glyph.BearingX);
    StoreF32(record + 12, glyph.BearingY);
    StoreF32(record + 16, glyph.Advance);
    StoreF32(record + 20, glyph.TexLeft);
    StoreF32(record + 24, glyph.TexRight);
    StoreF32(record + 28, glyph.TexTop);
    StoreF32(record + 32, glyph.TexBottom);
}

bool ReadPages(ResourceFont& font, FontByteSource& source)
{
    u32 pageCount = 0;
    // The product is taken in 64 bits: a count of 0x40000000 would wrap to 0 in 32 bits and pass
    // the check.
    if (!ReadU32(source, pageCount) || u64(pageCount) * 4 > source.Remaining())
        return false;
    Dynarray<u32> heights;
    if (!heights.SetSize(static_cast<i32>(pageCount)))
        return false;
    // All heights are read and summed before the first pixel allocation, so a stream too short for
    // its pages is refused without allocating any of them.
    u64 pixelBytes = 0;
    for (u32 page = 0; page < pageCount; ++page)
    {
        u32 height = 0;
        if (!ReadU32(source, height) || height == 0 || height > ResourceFont::kMaxPageRows)
            return false;
        heights[static_cast<i32>(page)] = height;
        pixelBytes += u64(height) * ResourceFont::kPageWidth;
    }
    // The pages, the glyph count and the trailer must all be there.
    if (pixelBytes + 4 + kTrailerBytes > source.Remaining())
        return false;
    for (u32 height : heights)
    {
        // Fits 32 bits because the height was limited above: at most 2048 rows of 2048 bytes, 4
        // MiB.
        const u32 bytes = height * ResourceFont::kPageWidth;
        auto* pixels = static_cast<u8*>(MemAlloc(bytes));
        if (pixels == nullptr)
            return false;
        if (!source.Read(pixels, bytes))
        {
            // The font has not been given this buffer yet, so it must be released here.
            MemFree(pixels);
            return false;
        }
        if (!font.AppendPage(pixels, height))
            return false;
    }
    return true;
}

bool ReadGlyphs(ResourceFont& font, FontByteSource& source)
{
    u32 glyphCount = 0;
    // The trailer is counted in as well: two glyphs need 2 x 36 + 10 = 82 bytes after the count.
    if (!ReadU32(source, glyphCount) ||
        u64(glyphCount) * kFontGlyphRecordBytes + kTrailerBytes > source.Remaining())
        return false;
    Dynarray<FontGlyph>& glyphs = font.GetGlyphs();
    if (!glyphs.SetSize(static_cast<i32>(glyphCount)))
        return false;
    const u32 pageCount = static_cast<u32>(font.GetPageCount());
    for (u32 i = 0; i < glyphCount; ++i)
    {
        u8 record[kFontGlyphRecordBytes];
        if (!source.Read(record, sizeof(record)))
            return false;
        glyphs[static_cast<i32>(i)] = DecodeGlyph(record);
        // Page numbers start at 0, so with three pages 2 is the last valid one; a font without
        // pages can hold no glyphs.
        if (glyphs[static_cast<i32>(i)].Page >= pageCount)
            return false;
    }
    return true;
}
} // namespace

bool ReadBinFont(ResourceFont& font, FontByteSource& source)
{
    u32 magic = 0;
    u32 version = 0;
    if (!ReadU32(source, magic) || !ReadU32(source, version) || magic != kBinFontMagic ||
        version != kBinFontVersion)
        return false;
    // Clearing waits until the header is accepted, which is what keeps the font untouched when the
    // magic or version differs.
    font.ClearContent();
    u32 lineHeight = 0;
    u32 baseSize = 0;
    u8 reduction[2];
    // The short-circuit order is the stream order, so these calls cannot be rearranged. On success
    // the source stands just past the reduction factor, and bytes that follow are left unread.
    if (!ReadPages(font, source) || !ReadGlyphs(font, source) || !ReadU32(source, lineHeight) ||
        !ReadU32(source, baseSize) || !source.Read(reduction, sizeof(reduction)))
    {
        font.ClearContent();
        return false;
    }
    // Base size comes first here although the stream stores line height first. The factor is put
    // together low byte first: 0x34, 0x12 gives 0x1234.
    font.SetMetrics(baseSize, lineHeight, static_cast<u16>(reduction[0] | (reduction[1] << 8)));
    return true;
}

bool WriteBinFont(const ResourceFont& font, FontByteSink& sink, u32 mode)
{
    const bool bigEndian = (mode & kBinFontModeBigEndian) != 0;
    const Dynarray<u32>& heights = font.GetPageHeights();
    const i32 pageCount = font.GetPageCount();
    // Once `written` turns false, no later step reaches the sink, but what was already accepted
    // stays there, so a failed write can leave a partial stream.
    bool written = WriteU32(sink, kBinFontMagic, bigEndian) && WriteU32(sink, kBinFontVersion, bigEndian) &&
                   WriteU32(sink, static_cast<u32>(pageCount), bigEndian);
    for (i32 page = 0; written && page < pageCount; ++page)
        written = WriteU32(sink, heights[page], bigEndian);
    for (i32 page = 0; written && page < pageCount; ++page)
        written = sink.Write(font.GetPagePixels(page), heights[page] * ResourceFont::kPageWidth);
    const Dynarray<FontGlyph>& glyphs = font.GetGlyphs();
    written = written && WriteU32(sink, static_cast<u32>(glyphs.Size()), bigEndian);
    for (i32 i = 0; written && i < glyphs.Size(); ++i)
    {
        u8 record[kFontGlyphRecordBytes];
        EncodeGlyph(glyphs[i], record);
        if (bigEndian)
            SwapGlyphRecordWords(record);
        written = sink.Write(record, sizeof(record));
    }
    const u16 reduction = font.GetReductionFactor();
    // For big-endian 0x1234 becomes 0x3412, and the low-byte-first split below then emits 0x12,
    // 0x34.
    const u16 stored = bigEndian ? static_cast<u16>((reduction >> 8) | (reduction << 8)) : reduction;
    const u8 reductionBytes[2] = {static_cast<u8>(stored & 0xFF), static_cast<u8>(stored >> 8)};
    return written && WriteU32(sink, font.GetLineHeight(), bigEndian) &&
           WriteU32(sink, font.GetBaseSize(), bigEndian) &&
           sink.Write(reductionBytes, sizeof(reductionBytes));
}
