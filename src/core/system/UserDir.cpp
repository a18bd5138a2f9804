#include "core/system/UserDir.h"

#include <mutex>

namespace
{
std::mutex g_userDirMutex;
std::string g_userDir;
} // namespace

void SetUserDir(const std::string& folder)
{
    std::lock_guard lock(g_userDirMutex);
    g_userDir = folder;
}

std::string GetUserDir()
{
    std::lock_guard lock(g_userDirMutex);
    return g_userDir;
}
