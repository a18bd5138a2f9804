/*
 * Starts and shuts down the real platform layer under different home folders and build answers,
 * then checks which folders get mounted. A test first arranges the environment, because
 * InitPlatform settles the user and program folders from it and from the configuration object. The
 * file system is one shared instance, so each test pairs InitPlatform with ShutdownPlatform to
 * leave no mounts for the next. Expected paths are derived from the running test executable and
 * the temporary home, with a "/" put in front of the absolute host path to give the engine's "//"
 * form.
 */
#include "filesystem/PlatformStartup.h"
#include "filesystem/FileSystem.h"
#include "platform/Folders.h"
#include "platform/Thread.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
// Fixed answers for the two build questions. InitPlatform keeps the pointer it is given, as
// GetPlatformConfiguration shows, so an instance has to outlive the ShutdownPlatform call.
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
    // The mount name is replaced by the user folder: "settings", "cfg" and "locals" become
    // Documents/Kelderwick/settings.cfg behind the extra slash.
    EXPECT_EQ(std::string(physical), "/" + home.Documents() + "/Kelderwick/settings.cfg");
    EXPECT_TRUE(FileSystem::Get().DirectoryExists(nullptr, "programDir"));

    ShutdownPlatform();
    // Shutdown has to drop both the mount and the configuration pointer, since the object it
    // points to dies with this test.
    EXPECT_EQ(FileSystem::Get().FindMountPoint("locals"), nullptr);
    EXPECT_EQ(GetPlatformConfiguration(), nullptr);
}

TEST(PlatformStartupTest, StandaloneBuildFindsItsDataBesideOrAboveTheExecutable)
{
    testsupport::TempHome home;
    Answers above(true, false);
    ASSERT_TRUE(InitPlatform(&above));
    // The parent folder is expressed by appending "/..", and the text is compared unresolved, so a
    // normalised path would fail here.
    EXPECT_EQ(std::string(GetProgramDir()), "/" + ExecutableFolder() + "/..");
    ShutdownPlatform();

    Answers beside(true, true);
    ASSERT_TRUE(InitPlatform(&beside));
    EXPECT_EQ(std::string(GetProgramDir()), "/" + ExecutableFolder());
    ShutdownPlatform();
}

namespace
{
// The lookup is replaced by a plain function without captures, so the folder it reports is handed
// over through this global. Set it before InitPlatform runs.
std::string g_databaseHome;
std::string DatabaseHome()
{
    return g_databaseHome;
}

// The host folder a mount writes into, links resolved; "<none>" unmounted.
std::string MountFolder(const char* mount)
{
    char physical[kMaxPathLength];
    if (!FileSystem::Get().FindMountPoint(mount) ||
        !FileSystem::Get().GetPhysicalPath(mount, nullptr, nullptr, physical, sizeof(physical)))
        return "<none>";
    // Resolving makes the "//" form comparable with an ordinary host path, and makes two routes to
    // one folder come out equal.
    return std::filesystem::weakly_canonical(physical).string();
}
} // namespace

// Started without HOME, "locals" is the home folder of the password database,
// and a write through it lands there, never in the program folder.
TEST(PlatformStartupTest, WithoutHomeLocalsIsThePasswordDatabaseHome)
{
    testsupport::TempHome home;
    // These go after TempHome is built and before InitPlatform, so that the password database is
    // the source left to ask.
    for (const char* variable : {"HOME", "XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME"})
        unsetenv(variable);
    g_databaseHome = home.Path();
    const platform::ScopedPasswordHomeLookup lookup(DatabaseHome);
    Answers development(false, false);
    ASSERT_TRUE(InitPlatform(&development));

    const std::string expected = std::filesystem::weakly_canonical(home.Documents() + "/Kelderwick").string();
    EXPECT_EQ(MountFolder("locals"), expected);
    EXPECT_NE(MountFolder("locals"), MountFolder("programDir"));
    FileSystemOutputStream* stream = FileSystem::Get().OpenOutputStream("locals/probe.txt", nullptr, nullptr, 0);
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(stream->Write("x", 1));
    // The file is looked for after Commit and after the stream is deleted; the caller owns the
    // stream.
    ASSERT_TRUE(stream->Commit());
    delete stream;
    EXPECT_TRUE(std::filesystem::exists(expected + "/probe.txt"));
    EXPECT_FALSE(std::filesystem::exists(ExecutableFolder() + "/probe.txt"));
    ShutdownPlatform();
}

// No home folder at all, or a user folder that would lie in the program
// folder: no "locals", no user folder, the reason logged; the program folder
// is still mounted and nothing is created in it.
TEST(PlatformStartupTest, NoWritableLocalsWithoutAHomeOrOnTheProgramFolder)
{
    const struct
    {
        const char* name;
        bool documentsInProgramFolder;
        const char* logged;
    } cases[] = {
        {"no home", false, "No home folder: \"locals\" is not mounted"},
        {"documents in the program folder", true, "shares the program folder"},
    };
    for (const auto& c : cases)
    {
        testsupport::TempHome home;
        for (const char* variable : {"HOME", "XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME"})
            unsetenv(variable);
        // The user folder would then be ExecutableFolder()/Kelderwick, inside the program folder,
        // which has to be rejected before it is created.
        if (c.documentsInProgramFolder)
            setenv("XDG_DOCUMENTS_DIR", ExecutableFolder().c_str(), 1);
        g_databaseHome.clear();
        const platform::ScopedPasswordHomeLookup lookup(DatabaseHome);
        LogCapture log;
        Answers development(false, false);
        // A false result still leaves the program folder mounted, so the loop body ends with
        // ShutdownPlatform even though startup failed.
        EXPECT_FALSE(InitPlatform(&development)) << c.name;
        EXPECT_EQ(FileSystem::Get().FindMountPoint("locals"), nullptr) << c.name;
        EXPECT_EQ(GetUserDir(), "") << c.name;
        EXPECT_NE(FileSystem::Get().FindMountPoint("programDir"), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name << "\n" << log.All();
        EXPECT_EQ(FileSystem::Get().OpenOutputStream("locals/probe.txt", nullptr, nullptr, 0), nullptr) << c.name;
        EXPECT_FALSE(std::filesystem::exists(ExecutableFolder() + "/Kelderwick")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(ExecutableFolder() + "/probe.txt")) << c.name;
        ShutdownPlatform();
    }
}
