#pragma once
// The image helpers' environment for one test: VX_IMAGE_FAILURES points into
// a fresh folder that is removed afterwards, and VX_UPDATE_GOLDENS is as the
// test sets it, whatever the run was started with (scripts/update-goldens
// sets it for every test); both come back as they were.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace testsupport
{
class ScopedImageVariables
{
public:
    ScopedImageVariables() : m_failures(Save("VX_IMAGE_FAILURES")), m_update(Save("VX_UPDATE_GOLDENS"))
    {
        std::string pattern = ::testing::TempDir() + "vx-image-test-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            m_folder = pattern;
        setenv("VX_IMAGE_FAILURES", (m_folder + "/failures").c_str(), 1);
        unsetenv("VX_UPDATE_GOLDENS");
    }
    ~ScopedImageVariables()
    {
        Restore("VX_IMAGE_FAILURES", m_failures);
        Restore("VX_UPDATE_GOLDENS", m_update);
        std::error_code ignored;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ignored);
    }
    ScopedImageVariables(const ScopedImageVariables&) = delete;
    ScopedImageVariables& operator=(const ScopedImageVariables&) = delete;

    void SetUpdating(bool updating)
    {
        if (updating)
            setenv("VX_UPDATE_GOLDENS", "1", 1);
        else
            unsetenv("VX_UPDATE_GOLDENS");
    }
    // A fresh folder of the test's own.
    const std::string& Folder() const { return m_folder; }
    // Where CompareImages writes this test's pictures.
    std::string FailureFolder() const
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return m_folder + "/failures/" + test->test_suite_name() + "." + test->name();
    }

private:
    static std::optional<std::string> Save(const char* name)
    {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    std::optional<std::string> m_failures;
    std::optional<std::string> m_update;
    std::string m_folder;
};
} // namespace testsupport
