#include "platform/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{
const char* KindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

std::FILE* Refuse(RegularFileStatus* status, RegularFileRefusal refusal, int error, const char* kind = "")
{
    if (status != nullptr)
    {
        status->refusal = refusal;
        status->error = error;
        status->kind = kind;
    }
    return nullptr;
}
} // namespace

int OpenWithoutBlocking(const char* path, int flags, unsigned mode)
{
    const int fd = open(path, flags | O_NONBLOCK, static_cast<mode_t>(mode));
    if (fd < 0)
        return -1;
    const int statusFlags = fcntl(fd, F_GETFL);
    if (statusFlags < 0 || fcntl(fd, F_SETFL, statusFlags & ~O_NONBLOCK) != 0)
    {
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

std::FILE* OpenRegularFile(const char* path, RegularFileAccess access, RegularFileStatus* status)
{
    if (status != nullptr)
        *status = RegularFileStatus{};
    if (path == nullptr || path[0] == '\0')
        return Refuse(status, RegularFileRefusal::Missing, ENOENT);

    const bool writing = access == RegularFileAccess::WriteTruncate;
    struct stat before;
    if (stat(path, &before) != 0)
    {
        const int error = errno;
        if (error != ENOENT)
            return Refuse(status, RegularFileRefusal::Failed, error);
        if (!writing)
            return Refuse(status, RegularFileRefusal::Missing, error);
    }
    else if (!S_ISREG(before.st_mode))
    {
        return Refuse(status, RegularFileRefusal::NotRegular, 0, KindOf(before.st_mode));
    }

    const int flags = (writing ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY) | O_NOCTTY | O_CLOEXEC;
    const int fd = OpenWithoutBlocking(path, flags, 0666);
    if (fd < 0)
    {
        const int error = errno;
        // A FIFO swapped in for writing has no reader: ENXIO.
        if (error == ENXIO)
            return Refuse(status, RegularFileRefusal::NotRegular, error, "a FIFO");
        return Refuse(status, error == ENOENT ? RegularFileRefusal::Missing : RegularFileRefusal::Failed,
                      error);
    }
    struct stat opened;
    if (fstat(fd, &opened) != 0)
    {
        const int error = errno;
        close(fd);
        return Refuse(status, RegularFileRefusal::Failed, error);
    }
    if (!S_ISREG(opened.st_mode))
    {
        close(fd);
        return Refuse(status, RegularFileRefusal::NotRegular, 0, KindOf(opened.st_mode));
    }
    std::FILE* file = fdopen(fd, writing ? "wb" : "rb");
    if (file == nullptr)
    {
        const int error = errno;
        close(fd);
        return Refuse(status, RegularFileRefusal::Failed, error);
    }
    return file;
}
} // namespace platform
