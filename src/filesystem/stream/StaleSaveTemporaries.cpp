/*
 * Deletes leftover save temporaries from a folder tree. `RemoveStaleSaveTemporaries` opens the top
 * folder and hands its descriptor to `RemoveIn`, which calls itself for subfolders until the depth
 * is used up and sums the removals. `IsSaveTemporaryName` alone decides by name what may go.
 * Entries are reached relative to the open folder's descriptor; the joined path text serves only
 * the log.
 */
#include "filesystem/stream/StaleSaveTemporaries.h"

#include "core/log/GameConsole.h"
#include "filesystem/stream/AtomicFileReplace.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr const char* kMarker = kSaveTemporaryMarker;
// `sizeof` counts the terminating zero, hence the -1. This needs the marker to be declared as an
// array, since a pointer would give the pointer's size.
constexpr size_t kMarkerLength = sizeof(kSaveTemporaryMarker) - 1;
constexpr size_t kSuffixLength = kSaveTemporarySuffixLength;

// Walks the open folder `fd` (closed here), shown as `shown` in the log.
u32 RemoveIn(int fd, const std::string& shown, u32 depth)
{
    DIR* folder = fdopendir(fd);
    // On success the descriptor belongs to `folder` and `closedir` closes it; on failure it is
    // still ours to close.
    if (!folder)
    {
        close(fd);
        return 0;
    }
    u32 removed = 0;
    while (const dirent* entry = readdir(folder))
    {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        struct stat info;
        // Without following links, `info` describes the link itself, which is neither a regular
        // file nor a folder, so both branches below pass it over.
        if (fstatat(dirfd(folder), name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const std::string path = shown + "/" + name;
        if (S_ISREG(info.st_mode) && IsSaveTemporaryName(name))
        {
            // A file that cannot be removed is left without a log line and not counted, and the
            // walk goes on.
            if (unlinkat(dirfd(folder), name, 0) == 0)
            {
                ++removed;
                GameConsole::PrintWarningMessage(kChannelEngine, "Removed %s, left by an interrupted save",
                                                 path.c_str());
            }
        }
        else if (S_ISDIR(info.st_mode) && depth > 0)
        {
            // O_NOFOLLOW: a link put in place of the folder since fstatat
            // is not followed either.
            const int inner = openat(dirfd(folder), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // With depth 1, direct subfolders are walked at depth 0: their own files are checked
            // but nothing below them. A folder that cannot be opened is skipped.
            if (inner >= 0)
                removed += RemoveIn(inner, path, depth - 1);
        }
    }
    closedir(folder);
    return removed;
}
} // namespace

bool IsSaveTemporaryName(const char* name)
{
    if (!name)
        return false;
    const size_t length = std::strlen(name);
    // Requires at least one character before the marker. With a marker of 5 and a suffix of 6,
    // "a.tmp-Ab12Cd" (12 characters) passes and ".tmp-Ab12Cd" (11) does not.
    if (length <= kMarkerLength + kSuffixLength)
        return false;
    // Located from the end, so an earlier marker inside the name does not matter. For the
    // 12-character example the offset is 12 - 6 - 5 = 1.
    const char* marker = name + length - kSuffixLength - kMarkerLength;
    if (std::strncmp(marker, kMarker, kMarkerLength) != 0)
        return false;
    for (const char* c = marker + kMarkerLength; *c; ++c)
    {
        const bool alphanumeric = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        if (!alphanumeric)
            return false;
    }
    return true;
}

u32 RemoveStaleSaveTemporaries(const char* folder, u32 depth)
{
    if (!folder || !*folder)
        return 0;
    const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd >= 0 ? RemoveIn(fd, folder, depth) : 0;
}
