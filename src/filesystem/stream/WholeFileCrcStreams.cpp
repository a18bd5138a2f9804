/*
 * Reads and writes files whose entire payload is guarded by one CRC. The input stream loads and
 * verifies everything in its constructor, then serves reads from memory with the file already
 * closed. The output stream gathers writes in a growing buffer, and only Commit computes the
 * header, writes header and payload and publishes them. Both directions must agree on the header
 * layout and the CRC.
 */
#include "filesystem/stream/WholeFileCrcStreams.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "core/system/RegularFileOpen.h"
#include "filesystem/checksum/Crc32.h"
#include "filesystem/checksum/LittleEndian.h"

#include <cstring>

namespace
{
constexpr u8 kMagic[4] = {'F', 'W', 'S', 'F'};

// Bytes from the current position to the end, or -1 when that cannot be determined. The position
// is put back because the caller goes on to read the payload from there.
i64 RemainingBytes(FILE* file)
{
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return end < here ? -1 : end - here;
}
} // namespace

FileSystemWholeFileCRCInputStream::FileSystemWholeFileCRCInputStream(const char* path)
{
    FILE* file = OpenRegularFileOrLog(path, platform::RegularFileAccess::Read, kChannelEngine);
    if (!file)
        return;
    u8 header[kWholeFileCrcHeaderSize];
    // A file too short for the header or with another magic leaves the stream closed without a log
    // line here.
    if (std::fread(header, 1, sizeof(header), file) == sizeof(header) && std::memcmp(header, kMagic, 4) == 0)
    {
        const u32 length = LoadLE32(header + 4);
        const u32 storedCrc = LoadLE32(header + 8);
        const i64 available = RemainingBytes(file);
        // A 20-byte file has 8 bytes after the header, so a stored length of 9 is refused. Bytes
        // beyond the stored length are tolerated and not read.
        if (length != 0 && (available < 0 || length > available))
        {
            // Checked before allocating, so a damaged length cannot ask for gigabytes.
            GameConsole::PrintWarningMessage(kChannelEngine, "Crc check failed for %s (payload truncated)",
                                             path);
        }
        else if (length != 0)
        {
            m_payload = static_cast<u8*>(MemAlloc(length));
            if (m_payload && std::fread(m_payload, 1, length, file) == length)
            {
                // This table must yield the same CRC as the default table used by Commit, or saved
                // files would fail the check here.
                CRC32Table table;
                CRC32::Init(table, kCrc32Polynomial);
                if (CRC32::Check(table, m_payload, length, storedCrc))
                {
                    m_size = length;
                    m_open = true;
                }
                else
                {
                    GameConsole::PrintWarningMessage(kChannelEngine, "Crc check failed for %s", path);
                }
            }
            // One cleanup for a failed allocation, a short read and a CRC mismatch, so a closed
            // stream holds no payload.
            if (!m_open)
            {
                MemFree(m_payload);
                m_payload = nullptr;
            }
        }
    }
    std::fclose(file);
}

FileSystemWholeFileCRCInputStream::~FileSystemWholeFileCRCInputStream()
{
    MemFree(m_payload);
}

bool FileSystemWholeFileCRCInputStream::Read(void* destination, u32 size)
{
    // `m_position` never passes `m_size`, so the subtraction cannot wrap, whereas adding `size` to
    // the position could. With 10 bytes and the position at 8, a read of 3 is refused whole and
    // the position stays.
    if (!m_open || !destination || size == 0 || m_size - m_position < size)
        return false;
    std::memcpy(destination, m_payload + m_position, size);
    m_position += size;
    return true;
}

bool FileSystemWholeFileCRCInputStream::ReadChar(char& out)
{
    if (!m_open || m_position >= m_size)
        return false;
    out = static_cast<char>(m_payload[m_position++]);
    return true;
}

FileSystemWholeFileCRCOutputStream::~FileSystemWholeFileCRCOutputStream()
{
    MemFree(m_buffer);
}

// The header precedes the payload in the file but depends on all of it, so nothing can be written
// until the last Write has been collected.
bool FileSystemWholeFileCRCOutputStream::Commit()
{
    if (!m_file.IsOpen())
        return false;
    u8 header[kWholeFileCrcHeaderSize];
    std::memcpy(header, kMagic, 4);
    StoreLE32(header + 4, m_length);
    StoreLE32(header + 8, CRC32::Compute(CRC32::GetDefaultTable(), m_buffer, m_length));
    const bool written = m_file.Write(header, sizeof(header)) && m_file.Write(m_buffer, m_length);
    // The buffer is released whether or not the writes succeeded. Length and capacity go back to 0
    // with it, so they never describe memory that is gone.
    MemFree(m_buffer);
    m_buffer = nullptr;
    m_length = 0;
    m_capacity = 0;
    // A failed write skips the publishing step.
    return written && m_file.Commit();
}

bool FileSystemWholeFileCRCOutputStream::Write(const void* data, u32 size)
{
    if (!m_file.IsOpen())
        return false;
    if (size == 0)
        return true;
    if (!data)
        return false;
    // Tested by subtraction because the 32-bit sum could wrap. With 0xFFFFFFF0 bytes collected, 15
    // more fit and 16 are refused.
    if (size > 0xFFFFFFFFu - m_length)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Unable to save %s: more than 4 GiB",
                                       m_file.GetTargetPath());
        // Gives up the whole save, since going on would leave a payload with a piece missing.
        m_file.Discard();
        return false;
    }
    const u32 needed = m_length + size;
    if (needed > m_capacity)
    {
        // Doubling keeps many small writes from reallocating each time. From a capacity of 4096, a
        // need of 9000 goes through 8192 to 16384. Above 0x7FFFFFFF doubling would overflow 32
        // bits, so the exact need is taken.
        u32 capacity = m_capacity < 4096 ? 4096 : m_capacity;
        while (capacity < needed)
            capacity = capacity > 0x7FFFFFFFu ? needed : capacity * 2;
        // Held apart from `m_buffer`, so a null result does not overwrite the pointer the
        // destructor frees.
        u8* grown = static_cast<u8*>(MemRealloc(m_buffer, capacity, m_capacity));
        if (!grown)
        {
            GameConsole::PrintErrorMessage(kChannelEngine,
                                           "Unable to save %s: out of memory buffering %u bytes",
                                           m_file.GetTargetPath(), needed);
            m_file.Discard();
            return false;
        }
        m_buffer = grown;
        m_capacity = capacity;
    }
    std::memcpy(m_buffer + m_length, data, size);
    m_length = needed;
    return true;
}
