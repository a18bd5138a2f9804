#include "filesystem/PlatformStartup.h"
#include "filesystem/FileSystem.h"
#include "platform/Folders.h"
#include "platform/Thread.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
class Answers final : public PlatformConfiguration
{
public:
    Answers(bool standalone, bool beside) : m_standalone(standalone), m_beside(beside) {}
    bool IsStandaloneBuild() const override { return m_standalone; }
    bool IsDataBesideExecutable() const override { return m_beside; }

private:
    bool m_standalone;
    bool m_beside;
};

std::string ExecutableFolder()
{
    return std::filesystem::path(platform::ExecutablePath()).parent_path().string();
}
} // namespace

TEST(PlatformStartupTest, MountsLocalsUnderDocumentsKelderwickAndTheProgramFolder)
{
    testsupport::TempHome home;
    Answers development(false, false);
    ASSERT_TRUE(InitPlatform(&development));

    EXPECT_TRUE(std::filesystem::is_directory(home.Documents() + "/Kelderwick"));
    EXPECT_EQ(GetUserDir(), "/" + home.Documents() + "/Kelderwick");
    EXPECT_EQ(std::string(GetProgramDir()), "/" + ExecutableFolder());
    EXPECT_EQ(GetMainThreadId(), platform::CurrentThreadId());
    EXPECT_GT(GetPhysicalMemoryMB(), 0u);
    EXPECT_EQ(GetPlatformConfiguration(), &development);

    char physical[kMaxPathLength];
    ASSERT_TRUE(FileSystem::Get().GetPhysicalPath("settings", "cfg", "locals", physical, sizeof(physical)));
    EXPECT_EQ(std::string(physical), "/" + home.Documents() + "/Kelderwick/settings.cfg");
    EXPECT_TRUE(FileSystem::Get().DirectoryExists(nullptr, "programDir"));

    ShutdownPlatform();
    EXPECT_EQ(FileSystem::Get().FindMountPoint("locals"), nullptr);
    EXPECT_EQ(GetPlatformConfiguration(), nullptr);
}

TEST(PlatformStartupTest, StandaloneBuildFindsItsDataBesideOrAboveTheExecutable)
{
    testsupport::TempHome home;
    Answers above(true, false);
    ASSERT_TRUE(InitPlatform(&above));
    EXPECT_EQ(std::string(GetProgramDir()), "/" + ExecutableFolder() + "/..");
    ShutdownPlatform();

    Answers beside(true, true);
    ASSERT_TRUE(InitPlatform(&beside));
    EXPECT_EQ(std::string(GetProgramDir()), "/" + ExecutableFolder());
    ShutdownPlatform();
}
