/*
 * Finds the format, the sound data and the optional packet table of a wave file in memory without
 * copying the data. ParseWaveLayout moves forward header by header, checks that each one lies
 * inside the file before reading it, and takes numbers through the little-endian readers below.
 * The layout is written only once the outcome is known.
 */
#include "audio/resources/WaveLayout.h"

#include <cstring>

namespace
{
constexpr u64 kFmtHeaderOffset = 12;
constexpr u64 kFmtDataOffset = 20;
constexpr u64 kFormatBytes = 16;
constexpr u64 kChunkHeaderBytes = 8;

u16 ReadU16(const u8* bytes)
{
    return static_cast<u16>(bytes[0] | bytes[1] << 8);
}

u32 ReadU32(const u8* bytes)
{
    return u32(bytes[0]) | u32(bytes[1]) << 8 | u32(bytes[2]) << 16 | u32(bytes[3]) << 24;
}

bool HasId(const u8* bytes, const char* id)
{
    return std::memcmp(bytes, id, 4) == 0;
}

platform::AudioFormat ReadFormat(const u8* bytes)
{
    platform::AudioFormat format;
    format.FormatTag = ReadU16(bytes);
    format.Channels = ReadU16(bytes + 2);
    format.SamplesPerSecond = ReadU32(bytes + 4);
    format.AverageBytesPerSecond = ReadU32(bytes + 8);
    format.BlockAlign = ReadU16(bytes + 12);
    format.BitsPerSample = ReadU16(bytes + 14);
    return format;
}

// The chunk whose header starts at `offset`: its data must lie whole inside
// the file.
bool ChunkFits(u64 offset, u32 chunkSize, u64 fileSize)
{
    // Summed in 64 bits: a chunk size of 0xFFFFFFFF would wrap in 32 bits and seem to fit.
    return offset + kChunkHeaderBytes + chunkSize <= fileSize;
}
} // namespace

WaveParseResult ParseWaveLayout(const u8* bytes, u32 size, WaveLayout& layout)
{
    const u64 fileSize = size;
    // Twenty bytes cover the fixed reads up to the "fmt " chunk's size at 16 to 19.
    if (bytes == nullptr || fileSize < kFmtDataOffset || !HasId(bytes, "RIFF"))
        return WaveParseResult::kMalformed;
    const bool wave = HasId(bytes + 8, "WAVE");
    const bool xwma = HasId(bytes + 8, "XWMA");
    if ((!wave && !xwma) || !HasId(bytes + kFmtHeaderOffset, "fmt "))
        return WaveParseResult::kMalformed;
    const u64 formatSize = ReadU32(bytes + 16);
    // A 16-byte format puts the next header at 36, an 18-byte one at 38. An odd size gets no
    // padding byte.
    const u64 next = kFmtDataOffset + formatSize;
    if (formatSize < kFormatBytes || next + kChunkHeaderBytes > fileSize)
        return WaveParseResult::kMalformed;
    const platform::AudioFormat format = ReadFormat(bytes + kFmtDataOffset);

    u64 dataHeader = next;
    u64 tableOffset = 0;
    u32 tableSize = 0;
    if (xwma && HasId(bytes + next, "dpds"))
    {
        tableSize = ReadU32(bytes + next + 4);
        if (tableSize % 4 != 0 || !ChunkFits(next, tableSize, fileSize))
            return WaveParseResult::kMalformed;
        tableOffset = next + kChunkHeaderBytes;
        dataHeader = tableOffset + tableSize;
        // The table may end exactly at the end of the file, so room for the header after it needs
        // its own check.
        if (dataHeader + kChunkHeaderBytes > fileSize)
            return WaveParseResult::kMalformed;
    }
    if (!HasId(bytes + dataHeader, "data"))
        return WaveParseResult::kMalformed;
    const u32 dataSize = ReadU32(bytes + dataHeader + 4);
    if (!ChunkFits(dataHeader, dataSize, fileSize))
        return WaveParseResult::kMalformed;

    // The form type alone decides for XWMA; its format tag is not tested.
    u32 kind = WaveLayout::kKindXwma;
    if (wave)
    {
        if (format.FormatTag == platform::kAudioFormatPcm)
            kind = WaveLayout::kKindPcm;
        else if (format.FormatTag == platform::kAudioFormatMsAdpcm)
            kind = WaveLayout::kKindAdpcm;
        else
        {
            layout.format = format;
            return WaveParseResult::kUnsupportedFormat;
        }
    }
    layout.kind = kind;
    layout.format = format;
    // The cast loses nothing, since ChunkFits has held this offset to the file's 32-bit size.
    layout.dataOffset = static_cast<u32>(dataHeader + kChunkHeaderBytes);
    layout.dataSize = dataSize;
    layout.packetTableOffset = static_cast<u32>(tableOffset);
    layout.packetTableSize = tableSize;
    return WaveParseResult::kParsed;
}
