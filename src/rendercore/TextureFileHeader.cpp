/*
 * Converts texture headers between a struct and their stored bytes one byte at a time, so the
 * result depends on neither the machine's byte order nor struct padding. Reading and writing use
 * the same offsets and must change together. Reading checks nothing, so a caller needs Fits on the
 * result before it uses the level count or locates pixel data.
 */
#include "rendercore/TextureFileHeader.h"

namespace
{
// The table fills the rest of the header: 16 + 16 * 8 = 144 bytes.
constexpr u32 kLevelTableOffset = 16;
constexpr u32 kLevelEntrySize = 8;

u16 LoadLE16(const u8* bytes)
{
    return static_cast<u16>(bytes[0] | (bytes[1] << 8));
}

u32 LoadLE32(const u8* bytes)
{
    return static_cast<u32>(bytes[0]) | (static_cast<u32>(bytes[1]) << 8) |
           (static_cast<u32>(bytes[2]) << 16) | (static_cast<u32>(bytes[3]) << 24);
}

void StoreLE16(u8* bytes, u16 value)
{
    bytes[0] = static_cast<u8>(value);
    bytes[1] = static_cast<u8>(value >> 8);
}

void StoreLE32(u8* bytes, u32 value)
{
    for (u32 i = 0; i < 4; ++i)
        bytes[i] = static_cast<u8>(value >> (8 * i));
}
} // namespace

u64 TextureFileHeader::PrefixBytes(u32 count) const
{
    u64 total = 0;
    // The cap keeps a larger count from indexing past the 16 entries; the sum is 64-bit because
    // six faces of a 32-bit size can exceed 32 bits.
    for (u32 level = 0; level < count && level < kTextureMaxLevels; ++level)
        total += LevelBytes(level);
    return total;
}

bool TextureFileHeader::Fits(u64 pixelBytes) const
{
    // The count is tested first because PrefixBytes caps it: 17 levels fail here instead of being
    // summed as 16.
    return levelCount >= 1 && levelCount <= kTextureMaxLevels && PrefixBytes(levelCount) <= pixelBytes;
}

void ReadTextureFileHeader(const u8* bytes, TextureFileHeader& header)
{
    header.width = LoadLE32(bytes);
    header.height = LoadLE32(bytes + 4);
    header.format = LoadLE32(bytes + 8);
    header.levelCount = bytes[12];
    header.creationBits = bytes[13];
    header.resolutionMode = bytes[14];
    header.reserved = bytes[15];
    for (u32 level = 0; level < kTextureMaxLevels; ++level)
    {
        const u8* entry = bytes + kLevelTableOffset + level * kLevelEntrySize;
        header.levels[level].width = LoadLE16(entry);
        header.levels[level].height = LoadLE16(entry + 2);
        header.levels[level].faceBytes = LoadLE32(entry + 4);
    }
}

void WriteTextureFileHeader(const TextureFileHeader& header, u8* bytes)
{
    StoreLE32(bytes, header.width);
    StoreLE32(bytes + 4, header.height);
    StoreLE32(bytes + 8, header.format);
    bytes[12] = header.levelCount;
    bytes[13] = header.creationBits;
    bytes[14] = header.resolutionMode;
    bytes[15] = header.reserved;
    for (u32 level = 0; level < kTextureMaxLevels; ++level)
    {
        u8* entry = bytes + kLevelTableOffset + level * kLevelEntrySize;
        StoreLE16(entry, header.levels[level].width);
        StoreLE16(entry + 2, header.levels[level].height);
        StoreLE32(entry + 4, header.levels[level].faceBytes);
    }
}
