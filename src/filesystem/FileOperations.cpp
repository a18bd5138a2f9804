// Folder creation, deletion, copying and moving of FileSystem: everything
// that works on host paths after resolution.
#include "filesystem/FileSystem.h"

#include "core/log/GameConsole.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Tells MakeDir which prefixes are roots that can't be created: "/", "//" or a drive such as "C:".
bool IsOnlySlashesOrDrive(const char* prefix, size_t length)
{
    if (length == 2 && prefix[1] == ':')
        return true;
    for (size_t i = 0; i < length; ++i)
    {
        if (prefix[i] != '/')
            return false;
    }
    return true;
}

// Removes a file or (with `recursive`) a folder tree without following
// symbolic links out of it. Keeps going after a failure.
bool DeleteHostPath(const char* path, bool recursive)
{
    struct stat info;
    // lstat sees a link to a folder as a link, so it takes the unlink branch and the tree behind
    // it is not entered.
    if (lstat(path, &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode))
    {
        chmod(path, info.st_mode | S_IWUSR);
        return unlink(path) == 0;
    }
    // Without recursive, a folder is refused even when it is empty.
    if (!recursive)
        return false;
    bool ok = true;
    if (DIR* folder = opendir(path))
    {
        while (const dirent* entry = readdir(folder))
        {
            // These two name the folder itself and its parent; following them would recurse
            // without end or climb out of the tree.
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            char child[kMaxPathLength * 2];
            const int length = std::snprintf(child, sizeof(child), "%s/%s", path, entry->d_name);
            // The deletion stands before the old ok in the expression, so it still runs after an
            // earlier sibling failed. A child path too long for the buffer counts as a failure and
            // is not deleted under a shortened name.
            ok = (length > 0 && static_cast<size_t>(length) < sizeof(child) && DeleteHostPath(child, true)) &&
                 ok;
        }
        closedir(folder);
    }
    else
    {
        ok = false;
    }
    // rmdir takes only empty folders, so it comes after the children. It is tried even after a
    // failure, and ok then keeps the result false.
    return rmdir(path) == 0 && ok;
}

bool CopyHostFile(const char* source, const char* target, bool overwrite)
{
    const int in = open(source, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    // Without overwrite, O_EXCL makes the open itself fail on an existing target, leaving no gap
    // between a check and the creation. The mode applies only to a new file and is reduced by the
    // process's umask.
    const int out = open(target, O_WRONLY | O_CREAT | O_CLOEXEC | (overwrite ? 0 : O_EXCL), 0644);
    if (out < 0)
    {
        close(in);
        return false;
    }
    // Truncated only once it is known not to be the source: copying a file
    // onto itself would otherwise empty it.
    struct stat sourceInfo, targetInfo;
    // Device and inode together identify a file, so the same file reached through a link or
    // another spelling is caught too. The order matters: ftruncate comes last and runs only once
    // the two are known to differ.
    bool ok = fstat(in, &sourceInfo) == 0 && fstat(out, &targetInfo) == 0 &&
              (sourceInfo.st_dev != targetInfo.st_dev || sourceInfo.st_ino != targetInfo.st_ino) &&
              (!overwrite || ftruncate(out, 0) == 0);
    if (!ok)
    {
        close(in);
        close(out);
        return false;
    }
    char buffer[65536];
    for (;;)
    {
        const ssize_t count = read(in, buffer, sizeof(buffer));
        if (count == 0)
            break;
        if (count < 0)
        {
            // A signal interrupted the read before any data arrived, so it is simply repeated.
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        // write may take less than it was given. If 65536 bytes were read and the first write
        // takes 40000, the next one starts at buffer + 40000 with the remaining 25536.
        for (ssize_t done = 0; done < count;)
        {
            const ssize_t written = write(out, buffer + done, static_cast<size_t>(count - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
            {
                ok = false;
                break;
            }
            done += written;
        }
        // The break above leaves only the write loop; this one ends the copy.
        if (!ok)
            break;
    }
    close(in);
    // close comes first in the expression so the descriptor is released even after a failure, and
    // an error that is reported only at closing still makes the copy fail.
    return close(out) == 0 && ok;
}
} // namespace

bool FileSystem::MakeDir(const char* path, const char* directory)
{
    ScopedLock lock(&m_lock);
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "FileSystem::MakeDir - logical path [%s] [%s]",
                              path ? path : "", directory ? directory : "");
    char physical[kMaxPathLength];
    if (!GetPhysicalPath(path, nullptr, directory, physical, sizeof(physical)))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "FileSystem::MakeDir failed!");
        return false;
    }
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "FileSystem::MakeDir - physical path [%s]",
                              physical);
    // The loop below splits on "/" alone, so backslashes are converted first.
    for (char* c = physical; *c; ++c)
    {
        if (*c == '\\')
            *c = '/';
    }
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "FileSystem::MakeDir - physical path fixed [%s]",
                              physical);

    u32 created = 0;
    const size_t length = std::strlen(physical);
    // Visits each prefix that ends before a slash or at the end of the path, parents first, since
    // mkdir creates one level only. "/data/a/b" gives "/data" at 5, "/data/a" at 7 and the whole
    // path at 9. Starting at 1 keeps a leading slash from producing an empty prefix.
    for (size_t end = 1; end <= length; ++end)
    {
        if (end < length && physical[end] != '/')
            continue;
        if (IsOnlySlashesOrDrive(physical, end))
            continue;
        char prefix[kMaxPathLength];
        std::memcpy(prefix, physical, end);
        prefix[end] = '\0';
        struct stat info;
        // stat follows links, so a link to a folder serves as an existing level.
        if (stat(prefix, &info) != 0)
        {
            GameConsole::PrintMessage(kLogDefault, kChannelEngine, "FileSystem::MakeDir - creating '%s'",
                                      prefix);
            if (mkdir(prefix, 0755) != 0)
            {
                GameConsole::PrintErrorMessage(kChannelEngine, "FileSystem::MakeDir error: 0x%x",
                                               static_cast<unsigned>(errno));
                // Levels created before the failure stay on disk.
                return false;
            }
            ++created;
        }
        else if (!S_ISDIR(info.st_mode))
        {
            // Something other than a folder occupies this level, so nothing can be created below
            // it.
            return false;
        }
    }
    // True means at least one level was new; a path whose folders all exist already returns false.
    return created > 0;
}

bool FileSystem::Delete(const char* name, const char* extension, const char* directory, bool recursive)
{
    ScopedLock lock(&m_lock);
    char physical[kMaxPathLength];
    if (!GetPhysicalPath(name, extension, directory, physical, sizeof(physical)))
        return false;
    return DeleteHostPath(physical, recursive);
}

bool FileSystem::CopyFile(const char* sourceName, const char* sourceExtension, const char* sourceDirectory,
                          const char* targetName, const char* targetExtension, const char* targetDirectory,
                          bool overwrite)
{
    ScopedLock lock(&m_lock);
    char source[kMaxPathLength];
    char target[kMaxPathLength];
    // Both paths are resolved before either file is opened, so a failure here changes nothing on
    // disk.
    if (!GetPhysicalPath(sourceName, sourceExtension, sourceDirectory, source, sizeof(source)) ||
        !GetPhysicalPath(targetName, targetExtension, targetDirectory, target, sizeof(target)))
        return false;
    return CopyHostFile(source, target, overwrite);
}

bool FileSystem::MoveFile(const char* sourceName, const char* sourceExtension, const char* sourceDirectory,
                          const char* targetName, const char* targetExtension, const char* targetDirectory)
{
    ScopedLock lock(&m_lock);
    char source[kMaxPathLength];
    char target[kMaxPathLength];
    if (!GetPhysicalPath(sourceName, sourceExtension, sourceDirectory, source, sizeof(source)) ||
        !GetPhysicalPath(targetName, targetExtension, targetDirectory, target, sizeof(target)))
        return false;
    struct stat info;
    // rename would silently replace an existing file, so an occupied target is refused first.
    // lstat makes a dangling link count as occupied.
    if (lstat(target, &info) == 0)
        return false;
    // errno is examined straight after the failed rename, before another call can change it. In
    // the fallback the copy refuses a target that has appeared meanwhile, and the source is
    // unlinked only after the copy has fully succeeded.
    if (rename(source, target) == 0)
        return true;
    // Across file systems a move is a copy and a delete.
    return errno == EXDEV && CopyHostFile(source, target, false) && unlink(source) == 0;
}
