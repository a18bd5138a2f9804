#include "app/program/SingleInstance.h"

#include "platform/Folders.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The program's own folder in the application-data folder; the settings
// live in a folder of the game's title inside it.
constexpr const char* kOwnFolderName = "orvanta";
constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kLockFileMode = 0600;

// Creates `path` and any missing parent, each new one private to the user.
bool MakeFoldersPrivate(const std::string& path)
{
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1))
    {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// A real folder (not a link to one) of this user that no one else may
// write into: nobody else can swap the lock file under us. A folder of ours
// that others may write into is closed to them.
bool IsOwnPrivateFolder(const std::string& path, std::string& why)
{
    struct stat info = {};
    if (::lstat(path.c_str(), &info) != 0)
    {
        why = std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode))
    {
        why = "not a folder";
        return false;
    }
    if (info.st_uid != ::geteuid())
    {
        why = "owned by another user";
        return false;
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && ::chmod(path.c_str(), kPrivateFolderMode) != 0)
    {
        why = "writable by other users";
        return false;
    }
    return true;
}
} // namespace

std::string SingleInstanceLock::OwnLockFolder()
{
    const std::string data = platform::ApplicationDataFolder();
    return !data.empty() && data[0] == '/' ? data + "/" + kOwnFolderName : std::string();
}

std::string SingleInstanceLock::RuntimeLockFolder()
{
    const std::string folder = platform::RuntimeFolder();
    return !folder.empty() && folder[0] == '/' ? folder : std::string();
}

InstanceLockResult SingleInstanceLock::Acquire(const char* name)
{
    Release();
    m_failure.clear();
    const char* lockName =
        name != nullptr && name[0] != '\0' && std::strchr(name, '/') == nullptr ? name : "game";
    // The lock lives beside the settings it guards, so every session of the
    // user (with or without a runtime folder) finds the same one.
    const std::string own = OwnLockFolder();
    if (!own.empty())
    {
        const InstanceLockResult result = TryFolder(own, lockName, true);
        if (result != InstanceLockResult::Unavailable)
            return result;
    }
    const std::string runtime = RuntimeLockFolder();
    if (!runtime.empty())
        return TryFolder(runtime, lockName, false);
    if (!m_failure.empty())
        m_failure += "; ";
    m_failure += own.empty() ? "no home folder ($HOME) and no runtime folder ($XDG_RUNTIME_DIR)"
                             : "no runtime folder ($XDG_RUNTIME_DIR)";
    return InstanceLockResult::Unavailable;
}

InstanceLockResult SingleInstanceLock::TryFolder(const std::string& folder, const char* name,
                                                 bool createFolder)
{
    m_path = folder + "/" + name + ".lock";
    std::string why;
    if (createFolder && !MakeFoldersPrivate(folder))
        why = std::strerror(errno);
    else if (IsOwnPrivateFolder(folder, why))
    {
        m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kLockFileMode);
        if (m_fd < 0)
            why = std::strerror(errno);
        else if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            return InstanceLockResult::Acquired;
        else
        {
            const int error = errno;
            ::close(m_fd);
            m_fd = -1;
            if (error == EWOULDBLOCK)
                return InstanceLockResult::HeldElsewhere;
            why = std::strerror(error);
        }
    }
    if (!m_failure.empty())
        m_failure += "; ";
    m_failure += m_path + ": " + why;
    return InstanceLockResult::Unavailable;
}

void SingleInstanceLock::Release()
{
    if (m_fd >= 0)
    {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
    m_fd = -1;
}
