#pragma once
#include "platform/Types.h"

#include <string>

// Wave files built in memory, chunk by chunk, for the sound data tests.
namespace wavefixtures
{
inline std::string U16(u32 value)
{
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

inline std::string U32(u32 value)
{
    return U16(value & 0xFFFF) + U16(value >> 16);
}

// A chunk header whose size field says `size`, followed by `payload`.
inline std::string ChunkWithSize(const char* id, u32 size, const std::string& payload)
{
    return std::string(id, 4) + U32(size) + payload;
}

inline std::string Chunk(const char* id, const std::string& payload)
{
    return ChunkWithSize(id, static_cast<u32>(payload.size()), payload);
}

// The 16 format bytes, then `extra` (an extension).
inline std::string Format(u16 tag, u16 channels, u32 rate, u16 blockAlign, u16 bits,
                          const std::string& extra = "")
{
    return U16(tag) + U16(channels) + U32(rate) + U32(rate * blockAlign) + U16(blockAlign) + U16(bits) +
           extra;
}

inline std::string Riff(const char* form, const std::string& chunks)
{
    return "RIFF" + U32(static_cast<u32>(4 + chunks.size())) + std::string(form, 4) + chunks;
}

inline std::string PcmWave(const std::string& samples, u16 channels = 1, u32 rate = 22050)
{
    return Riff("WAVE", Chunk("fmt ", Format(1, channels, rate, static_cast<u16>(2 * channels), 16)) +
                            Chunk("data", samples));
}

inline const u8* Bytes(const std::string& text)
{
    return reinterpret_cast<const u8*>(text.data());
}
} // namespace wavefixtures
