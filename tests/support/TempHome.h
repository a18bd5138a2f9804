#pragma once
#include <string>

namespace testsupport
{
// A fresh private folder that stands in for the user's home: HOME and the XDG
// variables point into it while the object lives, and it is removed after.
// Tests that touch the user folder, logs or settings use one.
class TempHome
{
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& Path() const { return m_path; }
    std::string Documents() const { return m_path + "/Documents"; }

private:
    std::string m_path;
    std::string m_savedHome;
    bool m_hadHome = false;
};

// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
// Writes `bytes` as the whole file; false when it cannot be written.
bool WriteFileBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
} // namespace testsupport
