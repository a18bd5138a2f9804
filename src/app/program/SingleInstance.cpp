#include "app/program/SingleInstance.h"

#include "core/log/GameConsole.h"
#include "platform/Folders.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

std::string SingleInstanceLock::LockFolder()
{
    std::string folder = platform::RuntimeFolder();
    if (folder.empty())
        folder = platform::ApplicationDataFolder();
    return folder;
}

bool SingleInstanceLock::Acquire(const char* name)
{
    Release();
    const std::string folder = LockFolder();
    if (folder.empty())
        return true;
    ::mkdir(folder.c_str(), 0700);
    m_path = folder + "/" + name + ".lock";
    m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0)
    {
        // Without a lock file the program cannot tell; it runs.
        GameConsole::PrintWarningMessage(kChannelEngine, "Cannot open the instance lock %s (errno %d)",
                                         m_path.c_str(), errno);
        return true;
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    return true;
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
