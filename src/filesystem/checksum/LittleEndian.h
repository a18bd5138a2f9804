#pragma once
#include "platform/Types.h"

#include <cstring>

// Explicit little-endian field access for file formats: never read a struct.
inline u32 LoadLE32(const u8* bytes)
{
    return static_cast<u32>(bytes[0]) | (static_cast<u32>(bytes[1]) << 8) |
           (static_cast<u32>(bytes[2]) << 16) | (static_cast<u32>(bytes[3]) << 24);
}

inline void StoreLE32(u8* bytes, u32 value)
{
    bytes[0] = static_cast<u8>(value);
    bytes[1] = static_cast<u8>(value >> 8);
    bytes[2] = static_cast<u8>(value >> 16);
    bytes[3] = static_cast<u8>(value >> 24);
}

// Appends `value` in little-endian order to a byte container with push_back
// (std::string, std::vector<u8>): for writers that build a file in memory.
template <typename Bytes> void AppendLE16(Bytes& out, u16 value)
{
    out.push_back(static_cast<typename Bytes::value_type>(value & 0xFF));
    out.push_back(static_cast<typename Bytes::value_type>(value >> 8));
}

template <typename Bytes> void AppendLE32(Bytes& out, u32 value)
{
    AppendLE16(out, static_cast<u16>(value & 0xFFFF));
    AppendLE16(out, static_cast<u16>(value >> 16));
}

template <typename Bytes> void AppendLEFloat(Bytes& out, float value)
{
    u32 bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    AppendLE32(out, bits);
}
