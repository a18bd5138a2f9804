/*
 * Points the process environment at a new temporary folder for as long as a TempHome lives, and
 * gives tests small helpers for whole files. The environment belongs to the whole process, so two
 * TempHome objects must not overlap unless the inner one ends first.
 */
#include "support/TempHome.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace testsupport
{
namespace
{
const char* const kXdgVariables[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR",
                                     "XDG_RUNTIME_DIR"};
}

TempHome::TempHome()
{
    // mkdtemp writes the unique name over the six X characters in place, so the pattern has to be
    // a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "vx-home-XXXXXX").string();
    if (mkdtemp(pattern.data()))
        m_path = pattern;
    const char* home = std::getenv("HOME");
    // Kept apart from the value, so that a HOME that was unset is unset again and not left as an
    // empty string.
    m_hadHome = home != nullptr;
    if (home)
        m_savedHome = home;
    setenv("HOME", m_path.c_str(), 1);
    setenv("XDG_DATA_HOME", (m_path + "/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_path + "/.config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", Documents().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (m_path + "/run").c_str(), 1);
    std::filesystem::create_directories(m_path + "/run");
}

TempHome::~TempHome()
{
    if (m_hadHome)
        setenv("HOME", m_savedHome.c_str(), 1);
    else
        unsetenv("HOME");
    for (const char* variable : kXdgVariables)
        unsetenv(variable);
    // With an error code remove_all reports failure without throwing, which would end the program
    // in a destructor.
    std::error_code ignored;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ignored);
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

bool WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

bool FileExists(const std::string& path)
{
    return std::filesystem::exists(path);
}
} // namespace testsupport
