/*
 * Serves a plain disk file as an input stream on top of a C `FILE*`. The constructor opens it, and
 * when that fails `m_file` stays null and the other methods answer false, 0 or null. Size and time
 * are looked up on first request and then kept, while reads move the one shared file position.
 */
#include "filesystem/stream/LocalFileStreams.h"

#include "core/log/GameConsole.h"
#include "core/system/RegularFileOpen.h"

#include <sys/stat.h>

namespace
{
// Seconds between 1601-01-01 and 1970-01-01.
constexpr u64 kFileTimeEpochOffsetSeconds = 11644473600ull;
} // namespace

// One unit is 100 ns, so a second counts 10,000,000 and nanoseconds are divided by 100, dropping
// the rest. A file stamped 1 s and 250 ns after 1970 gives 116444736010000002.
u64 FileTimeOf(FILE* file)
{
    struct stat info;
    if (!file || fstat(fileno(file), &info) != 0)
        return 0;
    return (static_cast<u64>(info.st_mtim.tv_sec) + kFileTimeEpochOffsetSeconds) * 10'000'000ull +
           static_cast<u64>(info.st_mtim.tv_nsec) / 100;
}

FileSystemLocalFileInputStream::FileSystemLocalFileInputStream(const char* path)
{
    // Files only: a folder, FIFO or device under a mount is refused (a FIFO
    // would block the reader for ever).
    m_file = OpenRegularFileOrLog(path, platform::RegularFileAccess::Read, kChannelEngine);
}

FileSystemLocalFileInputStream::~FileSystemLocalFileInputStream()
{
    if (m_file && m_ownsFile)
        std::fclose(m_file);
}

u32 FileSystemLocalFileInputStream::GetSize()
{
    // A negative size means not measured yet. It becomes 0 before the attempt, so a failed
    // measurement is remembered as 0 and not repeated.
    if (m_size < 0)
    {
        m_size = 0;
        if (m_file)
        {
            const long here = std::ftell(m_file);
            if (here >= 0 && std::fseek(m_file, 0, SEEK_END) == 0)
            {
                const long end = std::ftell(m_file);
                if (end >= 0)
                    m_size = end;
                // Measuring moves the position to the end; without this step the next read would
                // find nothing.
                std::fseek(m_file, here, SEEK_SET);
            }
        }
    }
    return m_size > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<u32>(m_size);
}

u64 FileSystemLocalFileInputStream::GetFileTime()
{
    // 0 stands for unknown, so a failed lookup is tried again at the next call.
    if (m_fileTime == 0)
        m_fileTime = FileTimeOf(m_file);
    return m_fileTime;
}

bool FileSystemLocalFileInputStream::Read(void* destination, u32 size)
{
    if (!m_file || size == 0)
        return false;
    // A null destination skips bytes instead of reading them. With 100 bytes and the position at
    // 90, skipping 20 answers false and stays at 90.
    if (!destination)
    {
        // A seek past the end succeeds: the size tells whether the bytes were there.
        const long here = std::ftell(m_file);
        return here >= 0 && static_cast<u64>(here) + size <= GetSize() &&
               std::fseek(m_file, static_cast<long>(size), SEEK_CUR) == 0;
    }
    return std::fread(destination, 1, size, m_file) == size;
}

bool FileSystemLocalFileInputStream::ReadChar(char& out)
{
    if (!m_file)
        return false;
    // Kept as an int: narrowed to char first, a 0xFF byte could be mistaken for EOF.
    const int c = std::fgetc(m_file);
    if (c == EOF)
        return false;
    out = static_cast<char>(c);
    return true;
}

FILE* FileSystemLocalFileInputStream::DetachFile(bool forget)
{
    // After forgetting, the destructor no longer closes the file, so the caller has to. `m_file`
    // stays set and the stream can still read from the same position.
    if (forget)
        m_ownsFile = false;
    return m_file;
}
