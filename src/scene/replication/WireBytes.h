/*
 * Builds and splits integers byte by byte with shifts, so the result depends neither on the host's
 * byte order nor on the alignment of the pointer. Nothing checks lengths: the caller must provide
 * as many bytes as the field is wide.
 */
#pragma once
#include "platform/Types.h"

#include <cstring>

// Little-endian field access for the network records; never reads a struct
// from the bytes.
inline void PutU8(u8* out, u8 v)
{
    out[0] = v;
}
inline void PutU16(u8* out, u16 v)
{
    out[0] = static_cast<u8>(v);
    out[1] = static_cast<u8>(v >> 8);
}
inline void PutU32(u8* out, u32 v)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<u8>(v >> (8 * i));
}
inline void PutU64(u8* out, u64 v)
{
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<u8>(v >> (8 * i));
}
inline void PutF32(u8* out, float v)
{
    u32 bits;
    // Copies the bit pattern unchanged, without numeric conversion.
    std::memcpy(&bits, &v, 4);
    PutU32(out, bits);
}
inline u16 GetU16(const u8* in)
{
    return static_cast<u16>(in[0] | (in[1] << 8));
}
inline u32 GetU32(const u8* in)
{
    // Each byte is widened before shifting; as a plain int, a top byte of 128 or more would be
    // shifted into the sign bit.
    return static_cast<u32>(in[0]) | (static_cast<u32>(in[1]) << 8) | (static_cast<u32>(in[2]) << 16) |
           (static_cast<u32>(in[3]) << 24);
}
inline u64 GetU64(const u8* in)
{
    return static_cast<u64>(GetU32(in)) | (static_cast<u64>(GetU32(in + 4)) << 32);
}
inline float GetF32(const u8* in)
{
    const u32 bits = GetU32(in);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}
