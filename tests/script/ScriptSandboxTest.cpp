/*
 * Checks what a script may reach from inside the interpreter: which library functions remain,
 * which chunks load, and which paths can be read or written. The fixture builds a small tree of
 * real folders, mounts them under logical names and starts its own host. Tests run Lua text
 * through Eval, compare the refusal message, and then read the physical files to see that a
 * refusal left them untouched. Mounts, write allowances and protections live outside the host, so
 * they have to be cleared after each test.
 */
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
        // The project folder lies inside the user folder, so one physical file has two logical
        // names, for example user/orvanta/Game/config.bin3 and project/config.bin3. The write
        // rules are tested through both.
        for (const char* folder : {"common/scripts", "common/data", "user/orvanta/Game", "locals"})
            std::filesystem::create_directories(Folder(folder));
        FileSystem& files = FileSystem::Get();
        ASSERT_TRUE(files.MountDirectory("common", Folder("common").c_str()));
        ASSERT_TRUE(files.MountDirectory("user", Folder("user").c_str()));
        ASSERT_TRUE(files.MountDirectory("project", Folder("user/orvanta/Game").c_str()));
        ASSERT_TRUE(files.MountDirectory("locals", Folder("locals").c_str()));
        ASSERT_TRUE(m_host.Init());
        // The error counter belongs to the class, not to m_host, so it still holds what earlier
        // tests counted. It is reset after Init, as is the log, so that a test sees only its own
        // errors and lines.
        LuaWrapper::ResetErrorCounter();
        m_log.Clear();
    }
    void TearDown() override
    {
        m_host.Close();
        FileSystem::Get().UnmountAll();
        // Allowances and protections are kept apart from the host and survive its Close. A
        // protected locals/Fonts left behind would change the answers of the next test.
        ClearScriptWriteAllowances();
        ClearScriptFileProtections();
    }

    std::string Folder(const std::string& relative) const { return m_home.Path() + "/" + relative; }

    void WriteFile(const std::string& relative, const std::string& bytes)
    {
        // Writes to the physical path and so passes by the script rules. The temporary stream
        // closes at the end of the statement, which puts the bytes on disk before a script looks
        // for them.
        std::ofstream(Folder(relative), std::ios::binary) << bytes;
    }

    // Runs `text`, which returns one value, and answers it as text.
    std::string Eval(const std::string& text)
    {
        // The wrapping function lets `text` hold several statements and its own return. tostring
        // uses just the first of the returned values, so a call that answers nil and a message
        // yields "nil" unless the text picks the message with select(2, ...).
        const std::string chunk = "return tostring((function() " + text + " end)())";
        if (!m_host.ExecuteString(chunk.c_str(), 1))
            return "<error>";
        // The text is copied before the Pop, since Lua may free a string once nothing on the stack
        // refers to it.
        std::string result = m_host.ToString(-1);
        m_host.Pop(1);
        return result;
    }

    // Compiles `source` through the C interface and returns its binary form. lua_dump may call the
    // writer several times, so the pieces are appended, and the 0 it returns means "go on".
    // lua_dump leaves the function on the stack, hence the pop. `source` must compile, or an error
    // message would lie there in place of a function.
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
    // A function that was removed reads as nil, since indexing an existing table with an unknown
    // key raises nothing. Entries 3 and 4 of package.loaders are the ones that load C libraries in
    // standard Lua 5.1.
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
    // select('#') counts the results, so "0" says that nothing at all came back, not even a nil.
    EXPECT_EQ(Eval("return select('#', debug.getupvalue(io.lines, 1))"), "0");
    // Functions written in Lua still show their upvalues. getupvalue returns the name and then the
    // value, and Eval keeps the first, hence "up" and not 5.
    EXPECT_EQ(Eval("local up = 5; local function f() return up end; return debug.getupvalue(f, 1)"), "up");
}

TEST_F(ScriptSandboxTest, PrecompiledChunksAreRefusedWhereverAChunkIsLoaded)
{
    const std::string chunk = Bytecode("ran = true; return 1");
    WriteFile("common/scripts/Compiled.lua", chunk);
    lua_State* state = m_host.GetState();
    // The bytecode holds zero bytes, so it is pushed with its length and handed over as a global
    // instead of being pasted into the script text.
    lua_pushlstring(state, chunk.data(), chunk.size());
    lua_setglobal(state, "chunk");

    EXPECT_EQ(Eval("local f, message = loadstring(chunk); return message"),
              "precompiled chunks are not loaded");
    // load calls its reader again and again until it returns nil. The `done` flag delivers the
    // whole chunk in one piece and then ends the input.
    EXPECT_EQ(Eval("local done = false; local f, message = load(function() if done then return nil end "
                   "done = true; return chunk end); return message"),
              "precompiled chunks are not loaded");
    EXPECT_EQ(Eval("local f, message = loadfile('common/scripts/Compiled.lua'); return message"),
              "cannot load common/scripts/Compiled.lua: precompiled chunks are not loaded");
    EXPECT_EQ(Eval("local ok, message = pcall(dofile, 'common/scripts/Compiled.lua'); return message"),
              "cannot load common/scripts/Compiled.lua: precompiled chunks are not loaded");
    // require adds text of its own around the loader's message, so this searches for the fragment
    // where the others compare the whole text.
    EXPECT_NE(Eval("local ok, message = pcall(require, 'Compiled'); return message")
                  .find("precompiled chunks are not loaded"),
              std::string::npos);
    // The chunk would have set the global `ran`, so nil here shows that none of the five attempts
    // above executed it.
    EXPECT_EQ(Eval("return ran"), "nil");
    // Source text still loads every way.
    EXPECT_EQ(Eval("return loadstring('return 6 * 7')()"), "42");
}

TEST_F(ScriptSandboxTest, PathsOutsideTheMountsAreRefused)
{
    // The file sits beside the mounted folders, in none of them. 'user/../outside.txt' would lead
    // to this same file if the dots were resolved.
    WriteFile("outside.txt", "secret");
    const std::string physical = Folder("outside.txt");
    // io.open, loadfile and os.remove answer nil and a message, while dofile and io.lines raise,
    // so those two go through pcall. In both forms the message is the second value, which
    // select(2, ...) picks.
    const struct
    {
        std::string call;
        std::string message;
    } cases[] = {
        {"return select(2, io.open('" + physical + "'))", physical + ": not a logical path"},
        {"return select(2, io.open('/" + physical + "'))", "/" + physical + ": not a logical path"},
        {"return select(2, io.open('user/../outside.txt'))", "user/../outside.txt: not a logical path"},
        {"return select(2, io.open('locals//x.txt', 'w'))", "locals//x.txt: not a logical path"},
        {"return select(2, loadfile('common/../outside.txt'))",
         "cannot open common/../outside.txt: not a logical path"},
        {"return select(2, pcall(dofile, '" + physical + "'))",
         "cannot open " + physical + ": not a logical path"},
        {"return select(2, pcall(io.lines, '" + physical + "'))", physical + ": not a logical path"},
        {"return select(2, os.remove('" + physical + "'))", physical + ": not a logical path"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(c.call), c.message) << c.call;
    // One of the refused calls was an os.remove on this very file, so it must still exist.
    EXPECT_TRUE(std::filesystem::exists(physical));
}

TEST_F(ScriptSandboxTest, ScriptsWriteOnlyIntoLocalsAndNeverOntoProtectedFiles)
{
    // Every existing file that a call below aims at gets known contents first. Opening with 'w'
    // empties a file even when nothing is written, so comparing the contents afterwards catches a
    // refusal that came too late.
    WriteFile("common/data/items.txt", "old");
    WriteFile("user/orvanta/Game/config.bin3", "settings");
    WriteFile("user/other.ini", "another program's");
    std::filesystem::create_directories(Folder("locals/Fonts"));
    WriteFile("locals/Fonts/Index.bin", "index");
    WriteFile("locals/mine.txt", "mine");
    // Protections name logical paths. One on a folder also covers what lies in it, and letter case
    // does not matter: 'locals/fonts/index.bin' is refused because of this entry.
    ProtectFromScripts("locals/Fonts");
    ProtectFromScripts("project/config.bin3");
    const std::string onlyLocals = ": scripts write only into \"locals\"";
    const std::string projectRefusal = ": the project folder is not written by scripts";
    const std::string kept = ": the engine keeps this file";
    // The reason given depends on the rule that applies first. A protected file answers "the
    // engine keeps this file" even in the project mount, where other names get the project
    // refusal. A rename is checked at both ends: one row fails on its source in "common", another
    // on its protected target.
    const struct
    {
        std::string call;
        std::string message;
    } cases[] = {
        {"return select(2, io.open('common/data/items.txt', 'w'))", "common/data/items.txt" + onlyLocals},
        {"return select(2, io.open('common/data/new.txt', 'a'))", "common/data/new.txt" + onlyLocals},
        {"return select(2, io.open('user/other.ini', 'w'))", "user/other.ini" + onlyLocals},
        {"return select(2, io.open('user/orvanta/Game/config.bin3', 'w'))",
         "user/orvanta/Game/config.bin3" + onlyLocals},
        {"return select(2, os.remove('user/other.ini'))", "user/other.ini" + onlyLocals},
        {"return select(2, io.open('project/Other.txt', 'w'))", "project/Other.txt" + projectRefusal},
        {"return select(2, os.rename('common/data/items.txt', 'locals/items.txt'))",
         "common/data/items.txt" + onlyLocals},
        {"return select(2, pcall(io.output, 'common/data/items.txt'))", "common/data/items.txt" + onlyLocals},
        {"return select(2, os.remove('project/config.bin3'))", "project/config.bin3" + kept},
        {"return select(2, io.open('locals/fonts/index.bin', 'w'))", "locals/fonts/index.bin" + kept},
        {"return select(2, os.rename('locals/Fonts', 'locals/Old'))", "locals/Fonts" + kept},
        {"return select(2, os.rename('locals/mine.txt', 'locals/Fonts/Index.bin'))",
         "locals/Fonts/Index.bin" + kept},
        {"return select(2, io.open('locals/./Fonts/Index.bin', 'w'))",
         "locals/./Fonts/Index.bin: not a logical path"},
        {"return select(2, os.remove('locals'))", "locals: a mount itself is not written by scripts"},
        {"return select(2, io.open('locals/x.txt', 'r+'))", "<error>"},
    };
    for (const auto& c : cases)
    {
        m_log.Clear();
        EXPECT_EQ(Eval(c.call), c.message) << c.call;
        // The 'r+' row raises an error instead of returning a message, so it has no refusal line
        // to look for.
        if (c.message != "<error>")
        {
            EXPECT_TRUE(m_log.Contains("Script write refused: " + c.message)) << c.call << "\n" << m_log.All();
        }
    }
    EXPECT_EQ(testsupport::ReadFileBytes(Folder("common/data/items.txt")), "old");
    EXPECT_EQ(testsupport::ReadFileBytes(Folder("user/orvanta/Game/config.bin3")), "settings");
    EXPECT_EQ(testsupport::ReadFileBytes(Folder("user/other.ini")), "another program's");
    EXPECT_EQ(testsupport::ReadFileBytes(Folder("locals/Fonts/Index.bin")), "index");
    EXPECT_EQ(testsupport::ReadFileBytes(Folder("locals/mine.txt")), "mine");

    // A file a script is meant to save in the project folder; an allowance
    // never opens a protected file.
    AllowScriptWrite("project/Saved.txt");
    AllowScriptWrite("project/config.bin3");
    EXPECT_EQ(Eval("local f = assert(io.open('project/Saved.txt', 'w')); f:write('kept'); return f:close()"),
              "true");
    // The script wrote through the project mount, and the bytes are found at the physical place of
    // that mount inside the user folder.
    EXPECT_EQ(testsupport::ReadFileBytes(Folder("user/orvanta/Game/Saved.txt")), "kept");
    EXPECT_EQ(Eval("return select(2, io.open('project/config.bin3', 'w'))"), "project/config.bin3" + kept);
}

// What a mod's script does: read its data through any mount, keep its own
// files in the game's user folder.
TEST_F(ScriptSandboxTest, AModScriptReadsDataAndWritesInTheLocalsMount)
{
    WriteFile("common/data/items.txt", "knife\nrope\nlamp\n");
    WriteFile("common/scripts/ModHelper.lua",
              "local M = {} function M.Upper(s) return s:upper() end return M");
    // The script takes each permitted route once. "knife" and its newline fill 6 bytes, so
    // seek('set', 6) lands on "rope". mod.log is opened twice with 'a' to show that the second
    // text is added, where 'w' would leave only "two". The asserts turn a refusal into an error
    // that fails the whole chunk.
    const char* script =
        "local helper = require('ModHelper')\n"
        "local out = assert(io.open('locals/inventory.txt', 'w'))\n"
        "for line in io.lines('common/data/items.txt') do out:write(helper.Upper(line), ';') end\n"
        "assert(out:close())\n"
        "local log = assert(io.open('locals/mod.log', 'a')); log:write('one'); log:close()\n"
        "log = assert(io.open('locals/mod.log', 'a')); log:write('two'); log:close()\n"
        "local f = assert(io.open('common/data/items.txt', 'rb'))\n"
        "f:seek('set', 6); local second = f:read('*l'); f:close()\n"
        "assert(os.rename('locals/inventory.txt', 'locals/kept.txt'))\n"
        "local scratch = assert(io.open('locals/scratch.txt', 'w')); scratch:close()\n"
        "assert(os.remove('locals/scratch.txt'))\n"
        "return second";
    // This has to stop the test on failure, because the lines below read and pop a result that a
    // failed chunk does not leave.
    ASSERT_TRUE(m_host.ExecuteString(script, 1)) << m_log.All();
    EXPECT_STREQ(m_host.ToString(-1), "rope");
    m_host.Pop(1);
    // io.lines hands out lines without their newline, so the output holds just the upper-case
    // words, each followed by the ';' the script adds.
    EXPECT_EQ(testsupport::ReadFileBytes(Folder("locals/kept.txt")), "KNIFE;ROPE;LAMP;");
    EXPECT_EQ(testsupport::ReadFileBytes(Folder("locals/mod.log")), "onetwo");
    EXPECT_FALSE(std::filesystem::exists(Folder("locals/scratch.txt")));
    EXPECT_FALSE(std::filesystem::exists(Folder("locals/inventory.txt")));
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 0);
}
} // namespace
