#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace testsupport
{
// A file name in the test temporary folder that belongs to this process and
// to the running test alone ("<prefix>_<pid>_<test name>.bin"), removed when
// the object goes: tests that write a saved state and read it back leave
// nothing behind, and two test programs running at once never share one.
// Make it while the test runs (as a member of the fixture or in the test).
class ScratchFile
{
public:
    explicit ScratchFile(const std::string& prefix)
        : m_path(::testing::TempDir() + "/" + prefix + "_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin")
    {
    }
    ~ScratchFile() { std::remove(m_path.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
} // namespace testsupport
