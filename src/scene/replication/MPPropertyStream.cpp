/*
 * Fills, copies and unpacks the byte buffer behind replicated property values. The two append
 * methods lay bits out differently but advance the same `TotalBits` and `BytesUsed`, so a stream
 * should be filled through only one of them between clears. Write and Read mirror each other at
 * fixed offsets. MPBitReader returns packed values in the order they were appended, provided the
 * caller asks for the same widths.
 */
#include "scene/replication/MPPropertyStream.h"

#include "scene/replication/WireBytes.h"

#include <cstring>

void MPPropertyStream::Clear()
{
    *this = MPPropertyStream();
}

bool MPPropertyStream::AppendValue(u64 value, u32 bits, u16 entityRef)
{
    const u32 bytes = (bits + 7) / 8;
    // Checked before the first store, so a refused value leaves the stream unchanged. A 10-bit
    // value takes 2 bytes here but adds 10 to `TotalBits`.
    if (ValueCount >= kMaxValues || bits > 64 || BytesUsed + bytes > kValueBytes)
        return false;
    for (u32 i = 0; i < bytes; ++i)
        Values[BytesUsed + i] = static_cast<u8>(value >> (8 * i));
    BitCounts[ValueCount] = bits;
    EntityRefs[ValueCount] = entityRef;
    ++ValueCount;
    BytesUsed += bytes;
    TotalBits += bits;
    return true;
}

bool MPPropertyStream::AppendPackedBits(u64 value, u32 bits)
{
    if (bits > 64 || TotalBits + bits > kValueBytes * 8)
        return false;
    for (u32 i = 0; i < bits; ++i)
    {
        const u32 position = TotalBits + i;
        const u8 mask = static_cast<u8>(1u << (position & 7));
        // Zero bits are cleared rather than skipped, so older buffer contents at this position
        // cannot show through.
        if ((value >> i) & 1u)
            Values[position >> 3] |= mask;
        else
            Values[position >> 3] &= static_cast<u8>(~mask);
    }
    TotalBits += bits;
    BytesUsed = (TotalBits + 7) / 8;
    return true;
}

void MPPropertyStream::Write(u8* out) const
{
    std::memcpy(out, Values, kValueBytes);
    for (u32 i = 0; i < kMaxValues; ++i)
        PutU32(out + 256 + 4 * i, BitCounts[i]);
    for (u32 i = 0; i < kMaxValues; ++i)
        PutU16(out + 512 + 2 * i, EntityRefs[i]);
    PutU32(out + 640, TotalBits);
    PutU32(out + 644, BytesUsed);
    PutU32(out + 648, ValueCount);
    // Fills the record up to kWireSize (652 + 4 = 656); Read ignores this word.
    PutU32(out + 652, 0);
}

void MPPropertyStream::Read(const u8* in)
{
    std::memcpy(Values, in, kValueBytes);
    for (u32 i = 0; i < kMaxValues; ++i)
        BitCounts[i] = GetU32(in + 256 + 4 * i);
    for (u32 i = 0; i < kMaxValues; ++i)
        EntityRefs[i] = GetU16(in + 512 + 2 * i);
    TotalBits = GetU32(in + 640);
    BytesUsed = GetU32(in + 644);
    ValueCount = GetU32(in + 648);
}

bool MPBitReader::Read(u32 bits, u64& value)
{
    value = 0;
    // `m_position` never passes `m_bitLimit`, so the subtraction cannot wrap.
    if (m_failed || bits > 64 || bits > m_bitLimit - m_position)
    {
        m_failed = true;
        return false;
    }
    for (u32 i = 0; i < bits; ++i)
    {
        const u32 position = m_position + i;
        if ((m_bytes[position >> 3] >> (position & 7)) & 1u)
            value |= u64{1} << i;
    }
    m_position += bits;
    return true;
}
