/*
 * Decodes little-endian values in sequence from a byte buffer and appends 64-bit ones in the same
 * layout. The reader's position advances only after a bounds check, so it never passes the size
 * and GetRemaining cannot wrap. The buffer is borrowed and must outlive the reader.
 */
#pragma once
#include "filesystem/checksum/LittleEndian.h"
#include "platform/Types.h"

#include <cstddef>
#include <string>

// Bounds-checked little-endian reads from a file held in memory: every read
// fails, taking nothing, when fewer bytes are left than it needs.
class ShaderFileReader
{
public:
    ShaderFileReader(const u8* data, size_t size) : m_data(data), m_size(size) {}

    size_t GetRemaining() const { return m_size - m_position; }

    bool ReadU32(u32& value)
    {
        if (GetRemaining() < 4)
            return false;
        value = LoadLE32(m_data + m_position);
        m_position += 4;
        return true;
    }

    bool ReadU64(u64& value)
    {
        u32 low = 0;
        u32 high = 0;
        // All 8 bytes are checked first; otherwise a failure with 4 to 7 left would already have
        // taken the low half.
        if (GetRemaining() < 8 || !ReadU32(low) || !ReadU32(high))
            return false;
        value = (static_cast<u64>(high) << 32) | low;
        return true;
    }

    bool ReadBytes(size_t count, std::string& out)
    {
        if (GetRemaining() < count)
            return false;
        out.assign(reinterpret_cast<const char*>(m_data + m_position), count);
        m_position += count;
        return true;
    }

private:
    const u8* m_data;
    size_t m_size;
    size_t m_position = 0;
};

template <typename Bytes> void AppendShaderFileU64(Bytes& out, u64 value)
{
    AppendLE32(out, static_cast<u32>(value));
    AppendLE32(out, static_cast<u32>(value >> 32));
}
