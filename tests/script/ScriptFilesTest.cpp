/*
 * Runs script files by name from a temporary folder mounted as "scripts" and judges the result by
 * the return value together with the captured log. The fixture brings up the global interpreter
 * and the mount before a test and takes both down after it. One test feeds files that are too
 * large, the other a small script that runs and a name that has no file.
 */
#include "support/LogCapture.h"

#include "filesystem/FileSystem.h"
#include "script/LuaWrapper.h"
#include "script/ScriptFiles.h"
#include "support/TempHome.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
class ScriptFilesTest : public ::testing::Test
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
        // The file system and g_luaWrapper are global and outlive the fixture, so a mount or a Lua
        // global left here would reach the next test.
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
        // The file is closed empty, and truncate then only raises its length, so a size close to 4
        // GiB is reported without any data being written.
        ASSERT_EQ(::truncate(path.c_str(), size), 0);
    }

    testsupport::TempHome m_home;
    std::string m_folder;
    LogCapture m_log;
};
} // namespace

TEST_F(ScriptFilesTest, OversizedFilesAreRefusedBeforeAnyRead)
{
    // 0xFFFFFFFF bytes would wrap the size of the terminated buffer to 0.
    for (off_t size : {static_cast<off_t>(0xFFFFFFFFu), static_cast<off_t>((64 << 20) + 1)})
    {
        // Without this, the line logged for the first size would satisfy the check for the second.
        // That second size is 67108865, one byte more than 64 MiB.
        m_log.Clear();
        MakeSparseFile("Huge.lua", size);
        EXPECT_FALSE(RunScriptFile("Huge", "scripts", true));
        EXPECT_TRUE(m_log.Contains("Script file Huge is too large")) << m_log.All();
        EXPECT_FALSE(m_log.Contains("Loading script file")) << m_log.All();
    }
}

TEST_F(ScriptFilesTest, AScriptRunsAndAMissingOneIsReported)
{
    const std::string path = m_folder + "/Small.lua";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("smallRan = 7", file);
    std::fclose(file);
    EXPECT_TRUE(RunScriptFile("Small", "scripts", true));
    // The script left its result in a global, which this chunk returns as one stack value to be
    // read at -1 and popped.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("return smallRan", 1));
    EXPECT_EQ(g_luaWrapper.ToDouble(-1), 7.0);
    g_luaWrapper.Pop(1);

    EXPECT_FALSE(RunScriptFile("Absent", "scripts", true));
    EXPECT_TRUE(m_log.Contains("Cannot load script file: scripts/Absent.lua")) << m_log.All();
}
