#pragma once
// Big-endian 32-bit fields, as PNG and xwd files store them.
#include "platform/Types.h"

namespace testsupport
{
inline u32 ReadBigEndian32(const u8* bytes)
{
    return (u32{bytes[0]} << 24) | (u32{bytes[1]} << 16) | (u32{bytes[2]} << 8) | u32{bytes[3]};
}

inline void WriteBigEndian32(u8* bytes, u32 value)
{
    bytes[0] = static_cast<u8>(value >> 24);
    bytes[1] = static_cast<u8>(value >> 16);
    bytes[2] = static_cast<u8>(value >> 8);
    bytes[3] = static_cast<u8>(value);
}
} // namespace testsupport
