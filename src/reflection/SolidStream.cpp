/*
 * Encodes multi-byte values low byte first and hands them to WriteBytes, and decodes a payload
 * through one advancing cursor. Both directions latch failure: once m_overflow or m_failed is set,
 * writes to the destination store nothing more and reads return false. Text reads return pointers
 * into the payload itself, so it must outlive them.
 */
#include "reflection/SolidStream.h"

#include "core/log/GameConsole.h"
#include "filesystem/checksum/ByteSwap.h"
#include "reflection/SerializationMode.h"

#include <cstring>

void SolidWriter::WriteU16(u16 value)
{
    if (m_mode & kModeByteSwap)
    {
        ByteSwap16(value);
    }
    const u8 bytes[2] = {static_cast<u8>(value), static_cast<u8>(value >> 8)};
    WriteBytes(bytes, 2);
}

void SolidWriter::WriteU32(u32 value)
{
    WriteU32Raw((m_mode & kModeByteSwap) ? ByteSwap32(value) : value);
}

void SolidWriter::WriteU32Raw(u32 value)
{
    u8 bytes[4];
    StoreLE32(bytes, value);
    WriteBytes(bytes, 4);
}

void SolidWriter::WriteF32(float value)
{
    u32 bits;
    std::memcpy(&bits, &value, 4);
    WriteU32(bits);
}

void SolidWriter::WriteF32Raw(float value)
{
    u32 bits;
    std::memcpy(&bits, &value, 4);
    WriteU32Raw(bits);
}

// Latched, so WriteBytes refuses even a later, smaller write that would fit.
void SolidWriter::Overflow(u32 count)
{
    (void)count;
    m_overflow = true;
}

const u8* SolidReader::TakeFailed()
{
    if (!m_failed)
    {
        Fail("payload ends early");
    }
    return nullptr;
}

bool SolidReader::Fail(const char* reason)
{
    if (!m_failed)
    {
        m_failed = true;
        GameConsole::PrintErrorMessage(kChannelEngine, "SolidDeserialize - %s at byte %u of %u", reason,
                                       m_position, m_size);
    }
    return false;
}

// Running short here neither logs nor marks the reader failed, and the cursor never moves.
bool SolidReader::PeekU32(u32& out) const
{
    if (m_failed || GetRemaining() < 4)
    {
        return false;
    }
    out = LoadLE32(m_data + m_position);
    return true;
}

bool SolidReader::ReadCount(u32& out, u32 minElementSize)
{
    if (!ReadU32(out))
    {
        return false;
    }
    // Dividing avoids the overflow that multiplying out by minElementSize could cause. With 10
    // bytes left and 4-byte elements, 10 / 4 = 2, so a count of 3 fails.
    if (minElementSize > 0 && out > GetRemaining() / minElementSize)
    {
        return Fail("element count exceeds the payload");
    }
    return true;
}

bool SolidReader::ReadCString(const char*& out, u32& length)
{
    if (m_failed)
    {
        return false;
    }
    const u8* start = m_data + m_position;
    const void* terminator = std::memchr(start, 0, GetRemaining());
    if (terminator == nullptr)
    {
        return Fail("unterminated text");
    }
    length = static_cast<u32>(static_cast<const u8*>(terminator) - start);
    out = reinterpret_cast<const char*>(start);
    // Steps over the terminator too: "ab" gives length 2 and advances 3.
    m_position += length + 1;
    return true;
}

bool SolidReader::ReadWideCString(const u8*& units, u32& length)
{
    if (m_failed)
    {
        return false;
    }
    const u8* start = m_data + m_position;
    // Whole units only: 5 bytes left give 2 units.
    const u32 available = GetRemaining() / 2;
    for (u32 i = 0; i < available; ++i)
    {
        // Comparing single bytes lets the text start at an odd address.
        if (start[2 * i] == 0 && start[2 * i + 1] == 0)
        {
            units = start;
            length = i;
            m_position += 2 * (i + 1);
            return true;
        }
    }
    return Fail("unterminated wide text");
}
