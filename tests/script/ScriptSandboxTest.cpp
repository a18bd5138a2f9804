#include "support/LogCapture.h"

#include "filesystem/FileSystem.h"
#include "script/LuaWrapper.h"
#include "script/sandbox/ScriptFileAccess.h"
#include "support/TempHome.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>

namespace
{
// A host with the engine's mounts: "common" (data), "user", "locals" and
// "project" (inside the user folder, as the engine places it).
class ScriptSandboxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* folder : {"common/scripts", "common/data", "user/orvanta/Game", "locals"})
            std::filesystem::create_directories(Folder(folder));
        FileSystem& files = FileSystem::Get();
        ASSERT_TRUE(files.MountDirectory("common", Folder("common").c_str()));
        ASSERT_TRUE(files.MountDirectory("user", Folder("user").c_str()));
        ASSERT_TRUE(files.MountDirectory("project", Folder("user/orvanta/Game").c_str()));
        ASSERT_TRUE(files.MountDirectory("locals", Folder("locals").c_str()));
        ASSERT_TRUE(m_host.Init());
        LuaWrapper::ResetErrorCounter();
        m_log.Clear();
    }
    void TearDown() override
    {
        m_host.Close();
        FileSystem::Get().UnmountAll();
        ClearScriptWriteAllowances();
    }

    std::string Folder(const std::string& relative) const { return m_home.Path() + "/" + relative; }

    void WriteFile(const std::string& relative, const std::string& bytes)
    {
        std::ofstream(Folder(relative), std::ios::binary) << bytes;
    }

    // Runs `text`, which returns one value, and answers it as text.
    std::string Eval(const std::string& text)
    {
        const std::string chunk = "return tostring((function() " + text + " end)())";
        if (!m_host.ExecuteString(chunk.c_str(), 1))
            return "<error>";
        std::string result = m_host.ToString(-1);
        m_host.Pop(1);
        return result;
    }

    std::string Bytecode(const char* source)
    {
        std::string chunk;
        lua_State* state = m_host.GetState();
        luaL_loadstring(state, source);
        lua_dump(
            state,
            [](lua_State*, const void* bytes, size_t size, void* out)
            {
                static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), size);
                return 0;
            },
            &chunk);
        lua_pop(state, 1);
        return chunk;
    }

    testsupport::TempHome m_home;
    LogCapture m_log;
    LuaWrapper m_host;
};

TEST_F(ScriptSandboxTest, FunctionsThatLeaveTheEngineAreAbsent)
{
    for (const char* name :
         {"os.execute", "os.exit", "os.tmpname", "io.popen", "package.loadlib", "newproxy", "debug.sethook",
          "debug.setlocal", "debug.setupvalue", "debug.setmetatable", "debug.setfenv", "debug.getregistry",
          "package.loaders[3]", "package.loaders[4]"})
        EXPECT_EQ(Eval(std::string("return ") + name), "nil") << name;
    // What stays is still there.
    for (const char* name : {"io.open", "io.lines", "os.remove", "os.rename", "os.time", "debug.traceback",
                             "debug.getinfo", "require", "dofile", "loadstring", "string.dump"})
        EXPECT_EQ(Eval(std::string("return type(") + name + ")"), "function") << name;
    // Host functions do not hand out their environments or upvalues (the io
    // library closes files through its environment).
    EXPECT_EQ(Eval("return debug.getfenv(io.open) == _G"), "true");
    EXPECT_EQ(Eval("return debug.getfenv(io.stdout)"), "nil");
    EXPECT_EQ(Eval("return select('#', debug.getupvalue(io.lines, 1))"), "0");
    EXPECT_EQ(Eval("local up = 5; local function f() return up end; return debug.getupvalue(f, 1)"), "up");
}

TEST_F(ScriptSandboxTest, PrecompiledChunksAreRefusedWhereverAChunkIsLoaded)
{
    const std::string chunk = Bytecode("ran = true; return 1");
    WriteFile("common/scripts/Compiled.lua", chunk);
    lua_State* state = m_host.GetState();
    lua_pushlstring(state, chunk.data(), chunk.size());
    lua_setglobal(state, "chunk");

    EXPECT_EQ(Eval("local f, message = loadstring(chunk); return message"),
              "precompiled chunks are not loaded");
    EXPECT_EQ(Eval("local done = false; local f, message = load(function() if done then return nil end "
                   "done = true; return chunk end); return message"),
              "precompiled chunks are not loaded");
    EXPECT_EQ(Eval("local f, message = loadfile('common/scripts/Compiled.lua'); return message"),
              "cannot load common/scripts/Compiled.lua: precompiled chunks are not loaded");
    EXPECT_EQ(Eval("local ok, message = pcall(dofile, 'common/scripts/Compiled.lua'); return message"),
              "cannot load common/scripts/Compiled.lua: precompiled chunks are not loaded");
    EXPECT_NE(Eval("local ok, message = pcall(require, 'Compiled'); return message")
                  .find("precompiled chunks are not loaded"),
              std::string::npos);
    EXPECT_EQ(Eval("return ran"), "nil");
    // Source text still loads every way.
    EXPECT_EQ(Eval("return loadstring('return 6 * 7')()"), "42");
}

TEST_F(ScriptSandboxTest, PathsOutsideTheMountsAreRefused)
{
    WriteFile("outside.txt", "secret");
    const std::string physical = Folder("outside.txt");
    const struct
    {
        std::string call;
        std::string message;
    } cases[] = {
        {"return select(2, io.open('" + physical + "'))", physical + ": not a logical path"},
        {"return select(2, io.open('/" + physical + "'))", "/" + physical + ": not a logical path"},
        {"return select(2, io.open('user/../outside.txt'))", "user/../outside.txt: not a logical path"},
        {"return select(2, io.open('user//x.txt', 'w'))", "user//x.txt: not a logical path"},
        {"return select(2, loadfile('common/../outside.txt'))",
         "cannot open common/../outside.txt: not a logical path"},
        {"return select(2, pcall(dofile, '" + physical + "'))",
         "cannot open " + physical + ": not a logical path"},
        {"return select(2, pcall(io.lines, '" + physical + "'))", physical + ": not a logical path"},
        {"return select(2, os.remove('" + physical + "'))", physical + ": not a logical path"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(c.call), c.message) << c.call;
    EXPECT_TRUE(std::filesystem::exists(physical));
}

TEST_F(ScriptSandboxTest, ScriptsWriteOnlyIntoTheUserAndLocalsMounts)
{
    WriteFile("common/data/items.txt", "old");
    WriteFile("user/orvanta/Game/config.bin3", "settings");
    const struct
    {
        const char* call;
        const char* message;
    } cases[] = {
        {"return select(2, io.open('common/data/items.txt', 'w'))",
         "common/data/items.txt: scripts write only into \"user\" and \"locals\""},
        {"return select(2, io.open('common/data/new.txt', 'a'))",
         "common/data/new.txt: scripts write only into \"user\" and \"locals\""},
        {"return select(2, io.open('project/config.bin3', 'w'))",
         "project/config.bin3: the project folder is not written by scripts"},
        {"return select(2, io.open('user/orvanta/Game/config.bin3', 'w'))",
         "user/orvanta/Game/config.bin3: the project folder is not written by scripts"},
        {"return select(2, os.remove('project/config.bin3'))",
         "project/config.bin3: the project folder is not written by scripts"},
        {"return select(2, os.rename('common/data/items.txt', 'user/items.txt'))",
         "common/data/items.txt: scripts write only into \"user\" and \"locals\""},
        {"return select(2, pcall(io.output, 'common/data/items.txt'))",
         "common/data/items.txt: scripts write only into \"user\" and \"locals\""},
        {"return select(2, io.open('user/x.txt', 'r+'))", "<error>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(c.call), c.message) << c.call;
    EXPECT_EQ(testsupport::ReadFileBytes(Folder("common/data/items.txt")), "old");
    EXPECT_EQ(testsupport::ReadFileBytes(Folder("user/orvanta/Game/config.bin3")), "settings");

    // A file a script is meant to save in the project folder.
    AllowScriptWrite("project/Saved.txt");
    EXPECT_EQ(Eval("local f = assert(io.open('project/Saved.txt', 'w')); f:write('kept'); return f:close()"),
              "true");
    EXPECT_EQ(testsupport::ReadFileBytes(Folder("user/orvanta/Game/Saved.txt")), "kept");
}

// What a mod's script does: read its data through any mount, keep its own
// files in the user's folders.
TEST_F(ScriptSandboxTest, AModScriptReadsDataAndWritesInTheUserMount)
{
    WriteFile("common/data/items.txt", "knife\nrope\nlamp\n");
    WriteFile("common/scripts/ModHelper.lua",
              "local M = {} function M.Upper(s) return s:upper() end return M");
    const char* script =
        "local helper = require('ModHelper')\n"
        "local out = assert(io.open('user/inventory.txt', 'w'))\n"
        "for line in io.lines('common/data/items.txt') do out:write(helper.Upper(line), ';') end\n"
        "assert(out:close())\n"
        "local log = assert(io.open('locals/mod.log', 'a')); log:write('one'); log:close()\n"
        "log = assert(io.open('locals/mod.log', 'a')); log:write('two'); log:close()\n"
        "local f = assert(io.open('common/data/items.txt', 'rb'))\n"
        "f:seek('set', 6); local second = f:read('*l'); f:close()\n"
        "assert(os.rename('user/inventory.txt', 'user/kept.txt'))\n"
        "local scratch = assert(io.open('user/scratch.txt', 'w')); scratch:close()\n"
        "assert(os.remove('user/scratch.txt'))\n"
        "return second";
    ASSERT_TRUE(m_host.ExecuteString(script, 1)) << m_log.All();
    EXPECT_STREQ(m_host.ToString(-1), "rope");
    m_host.Pop(1);
    EXPECT_EQ(testsupport::ReadFileBytes(Folder("user/kept.txt")), "KNIFE;ROPE;LAMP;");
    EXPECT_EQ(testsupport::ReadFileBytes(Folder("locals/mod.log")), "onetwo");
    EXPECT_FALSE(std::filesystem::exists(Folder("user/scratch.txt")));
    EXPECT_FALSE(std::filesystem::exists(Folder("user/inventory.txt")));
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 0);
}
} // namespace
