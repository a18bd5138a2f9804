#include "platform/Folders.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform
{
namespace
{
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::atomic<std::string (*)()> g_passwordHomeLookup{PasswordDatabaseHome};

// Reads the documents folder from $XDG_CONFIG_HOME (or ~/.config)/user-dirs.dirs;
// empty when absent.
std::string DocumentsFromUserDirs(const std::string& home)
{
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty())
    {
        if (home.empty())
            return {};
        config = home + "/.config";
    }
    std::ifstream file(config + "/user-dirs.dirs");
    return DocumentsFromUserDirsText(file, home);
}
} // namespace

std::string PasswordDatabaseHome()
{
    long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    size_t size = suggested > 0 ? static_cast<size_t>(suggested) : 4096;
    // The entry's strings live in `buffer`; a larger one is tried while the
    // call says it was too small.
    for (int attempt = 0; attempt < 8; ++attempt, size *= 2)
    {
        std::vector<char> buffer(size);
        passwd entry{};
        passwd* found = nullptr;
        const int error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE)
            continue;
        if (error != 0 || found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/')
            return {};
        return found->pw_dir;
    }
    return {};
}

ScopedPasswordHomeLookup::ScopedPasswordHomeLookup(std::string (*lookup)())
    : m_previous(g_passwordHomeLookup.exchange(lookup))
{
}

ScopedPasswordHomeLookup::~ScopedPasswordHomeLookup()
{
    g_passwordHomeLookup.store(m_previous);
}

std::string HomeFolder()
{
    const std::string home = Environment("HOME");
    if (!home.empty())
        return home;
    const std::string fromDatabase = g_passwordHomeLookup.load()();
    return !fromDatabase.empty() && fromDatabase[0] == '/' ? fromDatabase : std::string();
}

std::string DocumentsFromUserDirsText(std::istream& lines, const std::string& home)
{
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(lines, line))
    {
        if (line.compare(0, key.size(), key) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        const std::string homeVar = "$HOME";
        if (value.compare(0, homeVar.size(), homeVar) == 0)
        {
            if (home.empty())
                return {};
            value = home + value.substr(homeVar.size());
        }
        return value.empty() || value[0] != '/' ? std::string() : value;
    }
    return {};
}

std::string DocumentsFolder()
{
    std::string documents = Environment("XDG_DOCUMENTS_DIR");
    if (!documents.empty())
        return documents;
    const std::string home = HomeFolder();
    documents = DocumentsFromUserDirs(home);
    if (!documents.empty())
        return documents;
    return home.empty() ? std::string() : home + "/Documents";
}

std::string ApplicationDataFolder()
{
    std::string data = Environment("XDG_DATA_HOME");
    if (!data.empty())
        return data;
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/.local/share";
}

std::string RuntimeFolder()
{
    return Environment("XDG_RUNTIME_DIR");
}

std::string ExecutablePath()
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return {};
    return std::string(buffer, static_cast<size_t>(length));
}
} // namespace platform
