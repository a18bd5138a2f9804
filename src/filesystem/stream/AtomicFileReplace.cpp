#include "filesystem/stream/AtomicFileReplace.h"

#include "core/log/GameConsole.h"
#include "platform/RegularFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Not mkstemp: it creates the file 0600, and widening that afterwards needs
// the umask, which umask() reads only by changing it for the whole process.
int CreateNew(const char* path)
{
    return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

// A pipe nobody reads refuses at once instead of holding the save (and the
// program) until a reader comes.
int OpenExisting(const char* path)
{
    return platform::OpenWithoutBlocking(path, O_WRONLY | O_CLOEXEC);
}

int OpenFolder(const char* path)
{
    return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

const AtomicFileCalls kPosixCalls = {
    .createNew = CreateNew,
    .openExisting = OpenExisting,
    .write = ::write,
    .fsync = ::fsync,
    .close = ::close,
    .rename = ::rename,
    .unlink = ::unlink,
    .openFolder = OpenFolder,
};

std::atomic<const AtomicFileCalls*> g_calls{&kPosixCalls};

// Creation is exclusive, so a repeated name only costs another try.
constexpr int kTemporaryNameAttempts = 64;

// Six letters and digits, mixed from the process, the time and a counter so
// that two saves rarely draw the same ones.
void TemporarySuffix(char (&suffix)[kSaveTemporarySuffixLength + 1])
{
    static std::atomic<u64> s_counter{0};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    u64 x = (static_cast<u64>(getpid()) << 40) ^ (static_cast<u64>(now.tv_sec) << 30) ^
            static_cast<u64>(now.tv_nsec) ^ (s_counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (size_t i = 0; i < kSaveTemporarySuffixLength; ++i)
    {
        suffix[i] = kDigits[x % (sizeof(kDigits) - 1)];
        x /= sizeof(kDigits) - 1;
    }
    suffix[kSaveTemporarySuffixLength] = '\0';
}

const char* ErrorText(int error, char (&buffer)[128])
{
    // The GNU form: thread-safe, and the text may not be in `buffer`.
    return strerror_r(error, buffer, sizeof(buffer));
}
} // namespace

const AtomicFileCalls& PosixAtomicFileCalls()
{
    return kPosixCalls;
}

ScopedAtomicFileCalls::ScopedAtomicFileCalls(const AtomicFileCalls& calls)
    : m_previous(g_calls.exchange(&calls))
{
}

ScopedAtomicFileCalls::~ScopedAtomicFileCalls()
{
    g_calls.store(m_previous);
}

AtomicFileReplace::AtomicFileReplace(const char* targetPath) : m_calls(g_calls.load())
{
    if (!targetPath)
        return;
    const int length = std::snprintf(m_target, sizeof(m_target), "%s", targetPath);
    if (length <= 0 || static_cast<u32>(length) >= sizeof(m_target))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Unable to save %s: the path is too long", targetPath);
        return;
    }

    struct stat info;
    if (lstat(m_target, &info) == 0 && S_ISLNK(info.st_mode))
    {
        char linked[PATH_MAX];
        if (realpath(m_target, linked))
        {
            const size_t linkedLength = std::strlen(linked);
            if (linkedLength < sizeof(m_target))
                std::memcpy(m_target, linked, linkedLength + 1);
        }
    }
    const bool exists = stat(m_target, &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Unable to save %s: it is a folder", m_target);
        return;
    }
    if (exists && !S_ISREG(info.st_mode))
    {
        m_inPlace = true;
        m_fd = m_calls->openExisting(m_target);
        if (m_fd < 0)
            Abandon("opening");
        return;
    }

    for (int attempt = 0; attempt < kTemporaryNameAttempts && m_fd < 0; ++attempt)
    {
        char suffix[kSaveTemporarySuffixLength + 1];
        TemporarySuffix(suffix);
        std::snprintf(m_temporary, sizeof(m_temporary), "%s%s%s", m_target, kSaveTemporaryMarker, suffix);
        m_fd = m_calls->createNew(m_temporary);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0)
    {
        m_temporary[0] = '\0';
        Abandon("creating the temporary file");
        return;
    }
    // A replaced file keeps its permissions, as when it is rewritten in place.
    if (exists)
        fchmod(m_fd, info.st_mode & 07777);
}

AtomicFileReplace::~AtomicFileReplace()
{
    Discard();
}

bool AtomicFileReplace::Write(const void* data, u32 size)
{
    if (m_fd < 0)
        return false;
    if (size == 0)
        return true;
    if (!data)
        return false;
    if (size <= kBufferSize - m_buffered)
    {
        std::memcpy(m_buffer + m_buffered, data, size);
        m_buffered += size;
        return true;
    }
    if (!Flush())
        return false;
    if (size < kBufferSize)
    {
        std::memcpy(m_buffer, data, size);
        m_buffered = size;
        return true;
    }
    return WriteThrough(static_cast<const u8*>(data), size);
}

bool AtomicFileReplace::Flush()
{
    if (m_fd < 0)
        return false;
    const u32 pending = m_buffered;
    m_buffered = 0;
    return WriteThrough(m_buffer, pending);
}

bool AtomicFileReplace::WriteThrough(const u8* data, u32 size)
{
    while (size > 0)
    {
        const ssize_t written = m_calls->write(m_fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
        {
            // A device that takes nothing without saying why is full.
            if (written == 0)
                errno = ENOSPC;
            return Abandon("write");
        }
        data += written;
        size -= static_cast<u32>(written);
    }
    return true;
}

namespace
{
// Reads up to `size` bytes, fewer only at the end of the file; -1 on an error.
ssize_t ReadFully(int fd, u8* into, size_t size)
{
    size_t done = 0;
    while (done < size)
    {
        const ssize_t got = ::read(fd, into + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

off_t RegularFileSize(int fd)
{
    struct stat info;
    return fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? info.st_size : -1;
}
} // namespace

bool AtomicFileReplace::TargetHoldsNewContent() const
{
    const int target = ::open(m_target, O_RDONLY | O_CLOEXEC);
    const int fresh = ::open(m_temporary, O_RDONLY | O_CLOEXEC);
    const off_t size = RegularFileSize(target);
    bool same = size >= 0 && size == RegularFileSize(fresh);
    u8 old[4096];
    u8 now[4096];
    while (same)
    {
        const ssize_t a = ReadFully(target, old, sizeof(old));
        const ssize_t b = ReadFully(fresh, now, sizeof(now));
        same = a >= 0 && a == b && std::memcmp(old, now, static_cast<size_t>(a)) == 0;
        if (a <= 0)
            break;
    }
    if (target >= 0)
        ::close(target);
    if (fresh >= 0)
        ::close(fresh);
    return same;
}

bool AtomicFileReplace::Commit()
{
    if (m_fd < 0 || !Flush())
        return false;
    // The target already holds this content: a sync and a rename would only
    // cost time (tens of milliseconds on a busy disk) and change nothing.
    if (!m_inPlace && TargetHoldsNewContent())
    {
        Discard();
        return true;
    }
    if (!m_inPlace && m_calls->fsync(m_fd) != 0)
        return Abandon("fsync");
    const int fd = m_fd;
    m_fd = -1;
    // Linux releases the descriptor even when close reports an error.
    if (m_calls->close(fd) != 0)
        return Abandon("close");
    if (m_inPlace)
        return true;
    if (m_calls->rename(m_temporary, m_target) != 0)
        return Abandon("rename");
    m_temporary[0] = '\0';
    SyncFolder();
    return true;
}

void AtomicFileReplace::Discard()
{
    if (m_fd >= 0)
        m_calls->close(m_fd);
    m_fd = -1;
    if (m_temporary[0])
        m_calls->unlink(m_temporary);
    m_temporary[0] = '\0';
    m_buffered = 0;
}

bool AtomicFileReplace::Abandon(const char* step)
{
    const int error = errno;
    Discard();
    char buffer[128];
    GameConsole::PrintErrorMessage(kChannelEngine, "Unable to save %s: %s failed (%s)", m_target, step,
                                   ErrorText(error, buffer));
    return false;
}

void AtomicFileReplace::SyncFolder()
{
    char folder[kMaxPathLength];
    const char* slash = std::strrchr(m_target, '/');
    if (!slash)
    {
        std::snprintf(folder, sizeof(folder), ".");
    }
    else
    {
        // The root keeps its slash.
        const size_t length = slash == m_target ? 1 : static_cast<size_t>(slash - m_target);
        std::memcpy(folder, m_target, length);
        folder[length] = '\0';
    }
    const int fd = m_calls->openFolder(folder);
    const bool synced = fd >= 0 && m_calls->fsync(fd) == 0;
    const int error = errno;
    if (fd >= 0)
        m_calls->close(fd);
    if (!synced)
    {
        char buffer[128];
        GameConsole::PrintWarningMessage(kChannelEngine, "Saved %s, but its folder could not be synced (%s)",
                                         m_target, ErrorText(error, buffer));
    }
}
