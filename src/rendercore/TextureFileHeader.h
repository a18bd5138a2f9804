#pragma once
#include "platform/Types.h"

// The 144-byte header that starts every texture file and every texture block
// handed to the render thread (little-endian):
//   0 width (u32) of the largest level
//   4 height (u32); kCubeMapHeight marks a cube map of six square faces
//   8 renderer pixel-format code (u32)
//  12 level count (u8, 1 to 16)
//  13 creation bits (u8), 14 resolution mode (u8), 15 reserved (u8)
//  16 level table: 16 entries {u16 width, u16 height, u32 bytes of one face},
//     entry 0 the smallest level
// The pixel data follows: each level in table order, its faces one after
// another.
inline constexpr u32 kTextureHeaderSize = 144;
inline constexpr u32 kTextureMaxLevels = 16;
inline constexpr u32 kCubeMapHeight = 0xFFFFFFFF;
inline constexpr u32 kCubeMapFaces = 6;

struct TextureLevelEntry
{
    u16 width = 0;
    u16 height = 0;
    u32 faceBytes = 0;
};

struct TextureFileHeader
{
    u32 width = 0;
    u32 height = 0;
    u32 format = 0;
    u8 levelCount = 0;
    u8 creationBits = 0;
    u8 resolutionMode = 0;
    u8 reserved = 0;
    TextureLevelEntry levels[kTextureMaxLevels];

    bool IsCubeMap() const { return height == kCubeMapHeight; }
    u32 FaceCount() const { return IsCubeMap() ? kCubeMapFaces : 1; }
    // Bytes of every face of table entry `level`.
    u64 LevelBytes(u32 level) const { return u64(FaceCount()) * levels[level].faceBytes; }
    // Bytes of the first `count` table entries (the smallest levels).
    u64 PrefixBytes(u32 count) const;
    // The level count is within 1 to 16 and its levels' pixel data fits in
    // `pixelBytes`.
    bool Fits(u64 pixelBytes) const;
};

// `bytes` holds at least kTextureHeaderSize bytes.
void ReadTextureFileHeader(const u8* bytes, TextureFileHeader& header);
void WriteTextureFileHeader(const TextureFileHeader& header, u8* bytes);
