/*
 * Runs script files through the global Lua wrapper from a temporary folder mounted as "scripts",
 * and checks return values, log lines and the error count. Each test writes its own files, calls
 * ExecuteFile with a name lacking the extension, then looks for effects in the log or in Lua
 * globals. The wrapper and the file system are shared by the whole process, so the fixture sets
 * them up and tears them down around each test.
 */
#include "support/LogCapture.h"

#include "filesystem/FileSystem.h"
#include "script/LuaWrapper.h"
#include "support/TempHome.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
class ExecuteFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_luaWrapper.Init());
        m_folder = m_home.Path() + "/scripts";
        ASSERT_EQ(::mkdir(m_folder.c_str(), 0700), 0);
        ASSERT_TRUE(FileSystem::Get().MountDirectory("scripts", m_folder.c_str()));
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so the mount is gone by the time the temporary
        // folder's owner is.
        FileSystem::Get().UnmountAll();
        g_luaWrapper.Close();
    }

    // A file of `size` bytes that takes no disk space.
    void MakeSparseFile(const char* name, off_t size)
    {
        const std::string path = m_folder + "/" + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
        // Extending the empty file with truncate leaves a hole instead of written data, which
        // makes a file of nearly 4 GiB quick to create.
        ASSERT_EQ(::truncate(path.c_str(), size), 0);
    }

    testsupport::TempHome m_home;
    std::string m_folder;
    LogCapture m_log;
};
} // namespace

TEST_F(ExecuteFileTest, OversizedFilesAreRefusedBeforeAnyRead)
{
    // 0xFFFFFFFF bytes would wrap the size of the terminated buffer to 0.
    for (off_t size : {static_cast<off_t>(0xFFFFFFFFu), static_cast<off_t>((64 << 20) + 1)})
    {
        // Both sizes use the same script name and message, so a line left from the first pass
        // would satisfy the second.
        m_log.Clear();
        MakeSparseFile("Huge.lua", size);
        EXPECT_FALSE(g_luaWrapper.ExecuteFile("Huge", "scripts", true));
        EXPECT_TRUE(m_log.Contains("Script file Huge is too large")) << m_log.All();
        // The loading message must be absent, which shows that the size was refused earlier. The
        // second size is one byte over 64 MiB and pins the limit itself.
        EXPECT_FALSE(m_log.Contains("Loading script file")) << m_log.All();
    }
}

TEST_F(ExecuteFileTest, AScriptRunsAndAMissingOneIsReported)
{
    const std::string path = m_folder + "/Small.lua";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("smallRan = 7", file);
    std::fclose(file);
    EXPECT_TRUE(g_luaWrapper.ExecuteFile("Small", "scripts", true));
    // Asks for one result, which stays on the Lua stack until the Pop below.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("return smallRan", 1));
    EXPECT_EQ(g_luaWrapper.ToDouble(-1), 7.0);
    g_luaWrapper.Pop(1);

    EXPECT_FALSE(g_luaWrapper.ExecuteFile("Absent", "scripts", true));
    EXPECT_TRUE(m_log.Contains("Cannot load script file: scripts/Absent.lua")) << m_log.All();
}

TEST_F(ExecuteFileTest, MissingFilesAreQuietUnlessAskedAndCompileErrorsAreCounted)
{
    LuaWrapper::ResetErrorCounter();
    m_log.Clear();
    EXPECT_FALSE(g_luaWrapper.ExecuteFile("Absent", "scripts", false));
    EXPECT_FALSE(g_luaWrapper.ExecuteFile("Absent", nullptr, true));
    EXPECT_TRUE(m_log.Contains("Cannot load script file: Absent.lua")) << m_log.All();
    // One line for two failed calls: the first, with reporting off, logged nothing. The null
    // folder also leaves the path in the message without a prefix.
    EXPECT_EQ(m_log.Lines().size(), 1u) << m_log.All();
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 0);

    const std::string path = m_folder + "/Broken.lua";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("local = 1", file);
    std::fclose(file);
    m_log.Clear();
    // Leading slashes and backslashes name the same file.
    EXPECT_TRUE(g_luaWrapper.ExecuteFile("/Broken", "scripts", true));
    EXPECT_TRUE(m_log.Contains("LUA_ERROR: syntax error during pre-compilation.")) << m_log.All();
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 1);
    EXPECT_EQ(g_luaWrapper.GetTop(), 0);
}

// Scene and variation names come from data: a name cannot climb out of its
// folder, however it is spelled.
TEST_F(ExecuteFileTest, ANameThatLeavesItsMountIsNotRun)
{
    // Placed in the parent of the mounted folder, exactly where "../Outside" would lead if it were
    // followed.
    const std::string outside = m_home.Path() + "/Outside.lua";
    FILE* file = std::fopen(outside.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("escaped = true", file);
    std::fclose(file);
    for (const char* name : {"../Outside", "..\\Outside", "sub/../../Outside"})
        EXPECT_FALSE(g_luaWrapper.ExecuteFile(name, "scripts", true)) << name;
    // A global never assigned is nil, which reads as false. This proves that the script did not
    // run, which the return values alone would not.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("return escaped", 1));
    EXPECT_FALSE(g_luaWrapper.ToBool(-1));
    g_luaWrapper.Pop(1);
}
