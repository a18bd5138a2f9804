/*
 * Maps mount paths to host paths below one folder and opens, tests or lists what is there. Each
 * operation first goes through GetPhysicalPath, which lets ResolvePathIgnoringCase find the
 * spelling on disk, and then works on the resolved host path in a local buffer. A path that does
 * not fit makes the operation fail with false or null before the disk object is touched. Resolving
 * does not prove that the target exists, since unmatched components are kept, so the existence
 * tests check the result separately.
 */
#include "filesystem/DirectoryMountPoint.h"

#include "filesystem/FileSystemIterator.h"
#include "filesystem/stream/LocalFileStreams.h"
#include "filesystem/stream/WholeFileCrcStreams.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool Exists(const char* hostPath)
{
    // lstat looks at the name itself, so a symbolic link whose target is gone still counts as an
    // existing entry and keeps its spelling.
    struct stat info;
    return lstat(hostPath, &info) == 0;
}

bool IsFolder(const char* hostPath)
{
    struct stat info;
    return stat(hostPath, &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const char* hostPath)
{
    // Follows links and accepts whatever is not a folder, so devices and pipes pass too.
    struct stat info;
    return stat(hostPath, &info) == 0 && !S_ISDIR(info.st_mode);
}

bool EqualNoCase(const char* a, size_t aLength, const char* b)
{
    // The first text is a slice of a longer path with no terminator of its own, hence the explicit
    // length. Only A to Z are folded; other bytes must match exactly.
    if (std::strlen(b) != aLength)
        return false;
    for (size_t i = 0; i < aLength; ++i)
    {
        char ca = a[i], cb = b[i];
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<char>(ca + 32);
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<char>(cb + 32);
        if (ca != cb)
            return false;
    }
    return true;
}

bool AppendText(char* buffer, u32 size, size_t& length, const char* text, size_t count)
{
    // The extra 1 is the terminator. With size 8 and length 4, three more characters fit (4 + 3 +
    // 1 = 8) and four are refused, leaving the buffer as it was.
    if (length + count + 1 > size)
        return false;
    std::memcpy(buffer + length, text, count);
    length += count;
    buffer[length] = '\0';
    return true;
}
} // namespace

bool ResolvePathIgnoringCase(const char* root, const char* path, char* buffer, u32 size)
{
    size_t length = 0;
    buffer[0] = '\0';
    if (!AppendText(buffer, size, length, root, std::strlen(root)))
        return false;
    const char* rest = path;
    while (*rest == '/')
        ++rest;
    // An empty path, or one of slashes only, means the root itself.
    if (!*rest)
        return true;
    // The common case: the path exists exactly as given.
    const size_t rootLength = length;
    if (!AppendText(buffer, size, length, "/", 1) ||
        !AppendText(buffer, size, length, rest, std::strlen(rest)))
        return false;
    if (Exists(buffer))
        return true;

    // Back to the bare root for the search by component. With root "/data" and path "Maps/a.TXT",
    // where the disk has "maps/A.txt", the buffer grows to "/data/maps" and then
    // "/data/maps/A.txt".
    length = rootLength;
    buffer[length] = '\0';
    bool matching = true;
    while (*rest)
    {
        const char* end = std::strchr(rest, '/');
        const size_t count = end ? static_cast<size_t>(end - rest) : std::strlen(rest);
        if (count != 0)
        {
            const size_t parentLength = length;
            if (!AppendText(buffer, size, length, "/", 1) || !AppendText(buffer, size, length, rest, count))
                return false;
            // The spelling as given wins when it exists; the folder is scanned only otherwise.
            // After the first component without a match, the rest is appended with no more disk
            // access.
            if (matching && !Exists(buffer))
            {
                // Cuts the buffer back to the parent for opendir. An empty parent stands for the
                // file system root. If the folder can't be opened, entry stays null and the
                // component counts as unmatched.
                buffer[parentLength] = '\0';
                DIR* folder = opendir(parentLength ? buffer : "/");
                const dirent* entry = nullptr;
                while (folder && (entry = readdir(folder)) != nullptr)
                {
                    // The first match in readdir order is taken when several entries differ only
                    // in case.
                    if (EqualNoCase(rest, count, entry->d_name))
                        break;
                }
                // Rewrites the component in place. EqualNoCase accepts only names of the same
                // length, so the size check made above still covers the copied entry.
                length = parentLength;
                buffer[length] = '/';
                ++length;
                if (entry)
                    std::memcpy(buffer + length, entry->d_name, count);
                else
                    std::memcpy(buffer + length, rest, count);
                length += count;
                buffer[length] = '\0';
                // Nothing below a missing component can exist.
                matching = entry != nullptr;
                // Closed only after the copy, because entry points into storage that belongs to
                // the open folder.
                if (folder)
                    closedir(folder);
            }
        }
        rest += count;
        // Runs of slashes collapse here, so "a//b" is rebuilt as "a/b".
        while (*rest == '/')
            ++rest;
    }
    return true;
}

FileSystemInputStream* OpenHostInputStream(const char* hostPath, u32 flags)
{
    if (flags & kFileFlagWholeFileCRC)
        return new FileSystemWholeFileCRCInputStream(hostPath);
    return new FileSystemLocalFileInputStream(hostPath);
}

FileSystemOutputStream* OpenHostOutputStream(const char* hostPath, u32 flags)
{
    if (flags & kFileFlagWholeFileCRC)
        return new FileSystemWholeFileCRCOutputStream(hostPath);
    return new FileSystemLocalFileOutputStream(hostPath);
}

FileSystemDirectoryMountPoint::FileSystemDirectoryMountPoint(const char* name, const char* folder)
    : FileSystemMountPoint(name)
{
    std::snprintf(m_folder, sizeof(m_folder), "%s", folder ? folder : "");
    for (char* c = m_folder; *c; ++c)
    {
        if (*c == '\\')
            *c = '/';
    }
    // Tested once, after the slashes are converted; a null or empty folder name gives an invalid
    // mount.
    m_valid = m_folder[0] && IsFolder(m_folder);
}

bool FileSystemDirectoryMountPoint::GetPhysicalPath(const char* path, char* buffer, u32 size)
{
    if (!buffer || size == 0)
        return false;
    char resolved[kMaxPathLength];
    // Resolved into a local first, so the caller's buffer is untouched when resolution fails. A
    // null path is taken as the mount's own folder.
    if (!ResolvePathIgnoringCase(m_folder, path ? path : "", resolved, sizeof(resolved)))
        return false;
    std::snprintf(buffer, size, "%s", resolved);
    return true;
}

bool FileSystemDirectoryMountPoint::FileExists(const char* path)
{
    char resolved[kMaxPathLength];
    // A file that exists but can't be read is reported as absent.
    return GetPhysicalPath(path, resolved, sizeof(resolved)) && IsRegularFile(resolved) &&
           access(resolved, R_OK) == 0;
}

bool FileSystemDirectoryMountPoint::DirectoryExists(const char* path)
{
    char resolved[kMaxPathLength];
    return GetPhysicalPath(path, resolved, sizeof(resolved)) && IsFolder(resolved);
}

FileSystemInputStream* FileSystemDirectoryMountPoint::OpenInputStream(const char* path, u32 flags)
{
    char resolved[kMaxPathLength];
    if (!GetPhysicalPath(path, resolved, sizeof(resolved)))
        return nullptr;
    return OpenHostInputStream(resolved, flags);
}

FileSystemOutputStream* FileSystemDirectoryMountPoint::OpenOutputStream(const char* path, u32 flags)
{
    char resolved[kMaxPathLength];
    // A new file resolves to the caller's spelling, while an existing one that differs only in
    // case is opened under its name on disk instead of gaining a sibling.
    if (!GetPhysicalPath(path, resolved, sizeof(resolved)))
        return nullptr;
    return OpenHostOutputStream(resolved, flags);
}

FileSystemIteratorInternals* FileSystemDirectoryMountPoint::CreateIterator(const char* path,
                                                                           const char* pattern)
{
    char resolved[kMaxPathLength];
    if (!GetPhysicalPath(path, resolved, sizeof(resolved)))
        return nullptr;
    return new FileSystemDirectoryIteratorInternals(resolved, pattern);
}
