/*
 * Checks which script globals may be called by a name that comes from game data. One function
 * looks a name up and answers with a refusal reason or pushes the function; the other wraps it,
 * calling the function through the host or logging a warning. The setup script creates one global
 * for each situation and a journal table, calls, in which functions record that they ran. Tests
 * compare the reason, the stack height, the log and that journal.
 */
#include "script/sandbox/ScriptCallAllowList.h"

#include "core/log/GameConsole.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>
#include <vector>

namespace
{
// The rule on the real sandboxed interpreter, with the scripts' own globals
// set up the way game and mod scripts make them.
class ScriptCallAllowList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Init());
        // Run and Compile are script-made names for built-in functions, and Chunk is a compiled
        // text that no one has run. The function hidden is local, so it has no global to be found
        // under. Record and Chunk write to the journal when they run.
        ASSERT_TRUE(
            m_host.ExecuteString("calls = {}\n"
                                 "function Record(...) calls[#calls + 1] = table.concat({...}, '|') end\n"
                                 "local function hidden() end\n"
                                 "Alias = Record\n"
                                 "Settings = { Record = Record }\n"
                                 "Greeting = 'hello'\n"
                                 "Run = dofile\n"
                                 "Compile = loadstring\n"
                                 "Chunk = loadstring('calls[#calls + 1] = \"chunk ran\"')\n"
                                 "function Boom() error('boom') end\n"
                                 "function Answer(a, b) return a .. b end\n"));
        m_log.Clear();
    }
    void TearDown() override { m_host.Close(); }

    // Returns the journal joined with semicolons, so an empty string means nothing recorded
    // itself. A failed read gives "<error>", which cannot pass for an empty journal.
    std::string Calls()
    {
        if (!m_host.ExecuteString("return table.concat(calls, ';')", 1))
            return "<error>";
        std::string text = m_host.ToString(-1);
        m_host.Pop(1);
        return text;
    }

    LogCapture m_log;
    LuaWrapper m_host;
};

TEST_F(ScriptCallAllowList, OnlyFunctionsThatScriptsDefinedPass)
{
    struct Case
    {
        const char* name;
        ScriptDataCallRefusal expected;
    };
    // The value decides, not the name it is stored under: Run is refused as dofile is, while Alias
    // passes as Record does. Chunk is written in Lua yet refused, being a whole chunk and not a
    // function defined in one. Settings.Record holds an allowed function, but a dotted path is not
    // a plain name; a trailing space, a leading digit, an empty text and null fail the same way.
    const std::vector<Case> cases = {
        {"Record", ScriptDataCallRefusal::None},
        {"Alias", ScriptDataCallRefusal::None},
        {"_G", ScriptDataCallRefusal::NotAFunction},
        {"Settings", ScriptDataCallRefusal::NotAFunction},
        {"Greeting", ScriptDataCallRefusal::NotAFunction},
        {"Missing", ScriptDataCallRefusal::NotAFunction},
        {"hidden", ScriptDataCallRefusal::NotAFunction},
        {"dofile", ScriptDataCallRefusal::HostFunction},
        {"loadstring", ScriptDataCallRefusal::HostFunction},
        {"load", ScriptDataCallRefusal::HostFunction},
        {"loadfile", ScriptDataCallRefusal::HostFunction},
        {"require", ScriptDataCallRefusal::HostFunction},
        {"collectgarbage", ScriptDataCallRefusal::HostFunction},
        {"setmetatable", ScriptDataCallRefusal::HostFunction},
        {"tcreate", ScriptDataCallRefusal::HostFunction},
        {"Run", ScriptDataCallRefusal::HostFunction},
        {"Compile", ScriptDataCallRefusal::HostFunction},
        {"Chunk", ScriptDataCallRefusal::ScriptChunk},
        {"os.remove", ScriptDataCallRefusal::NotAName},
        {"Settings.Record", ScriptDataCallRefusal::NotAName},
        {"Record()", ScriptDataCallRefusal::NotAName},
        {"Record ", ScriptDataCallRefusal::NotAName},
        {"1Record", ScriptDataCallRefusal::NotAName},
        {"", ScriptDataCallRefusal::NotAName},
        {nullptr, ScriptDataCallRefusal::NotAName},
    };
    lua_State* state = m_host.GetState();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
        // Success adds exactly one value, the function, and a refusal adds none. Callers rely on
        // this when they clean up their arguments.
        const int top = lua_gettop(state);
        EXPECT_EQ(PushDataCallableScriptFunction(state, c.name), c.expected);
        if (c.expected == ScriptDataCallRefusal::None)
        {
            EXPECT_EQ(lua_gettop(state), top + 1);
            EXPECT_TRUE(lua_isfunction(state, -1));
            lua_pop(state, 1);
        }
        EXPECT_EQ(lua_gettop(state), top);
    }
    EXPECT_EQ(PushDataCallableScriptFunction(nullptr, "Record"), ScriptDataCallRefusal::NoInterpreter);
}

TEST_F(ScriptCallAllowList, TheLookUpRunsNoScriptAndReadsTheRealGlobal)
{
    // A globals table that answers every miss with a loader through its
    // metatable: the raw look-up neither runs the handler nor sees its
    // answer.
    ASSERT_TRUE(m_host.ExecuteString("setmetatable(_G, { __index = function(t, k) "
                                     "calls[#calls + 1] = 'index ' .. k return loadstring end })"));
    EXPECT_EQ(PushDataCallableScriptFunction(m_host.GetState(), "Anything"),
              ScriptDataCallRefusal::NotAFunction);
    // Had the handler run, the journal would read "index Anything". Reading it here does not
    // trigger the handler, because calls and table are real globals.
    EXPECT_EQ(Calls(), "");
}

TEST_F(ScriptCallAllowList, AllowedCallsRunWithTheirArgumentsAndResults)
{
    const int top = m_host.GetTop();
    m_host.PushString("left");
    m_host.PushString("right");
    // The arguments are already on the stack when the name is looked up, so the function must end
    // up below them. "leftright" shows they arrive in push order.
    ASSERT_TRUE(CallDataNamedScriptFunction(m_host, "Answer", 2, 1));
    EXPECT_STREQ(m_host.ToString(-1), "leftright");
    m_host.Pop(1);
    EXPECT_EQ(m_host.GetTop(), top);
    EXPECT_FALSE(m_log.Contains("may not be called"));
}

TEST_F(ScriptCallAllowList, RefusedCallsWarnRunNothingAndLeaveTheStackAsFound)
{
    // The names cover different refusals: built-in functions under their own or a new name, a
    // chunk, a table and a dotted path. All must act alike towards the caller.
    for (const char* name : {"Run", "dofile", "loadstring", "Chunk", "Settings", "os.remove"})
    {
        SCOPED_TRACE(name);
        m_log.Clear();
        const int top = m_host.GetTop();
        m_host.PushString("common/scripts/anything.lua");
        m_host.PushString("second");
        EXPECT_FALSE(CallDataNamedScriptFunction(m_host, name, 2, 0));
        // Both arguments are gone although nothing was called, so a caller need not clean up
        // differently after a refusal.
        EXPECT_EQ(m_host.GetTop(), top);
        const std::string warning =
            std::string("Script function \"") + name + "\" may not be called from game data";
        ASSERT_EQ(m_log.Count(warning), 1) << m_log.All();
        for (const LogCapture::Line& line : m_log.Lines())
        {
            if (line.text.find(warning) != std::string::npos)
                EXPECT_EQ(line.severity, kLogWarning);
        }
    }
    // Checked after the loop, so it covers all the names at once. Chunk would have left "chunk
    // ran" here.
    EXPECT_EQ(Calls(), "");
}

TEST_F(ScriptCallAllowList, AFailingScriptFunctionIsLoggedByTheHostAndAnswersFalse)
{
    const int top = m_host.GetTop();
    m_host.PushString("ignored");
    // Boom passes the name check and then raises. The caller gets the same false as for a refusal,
    // and the log tells the two apart: the host's error line appears and the refusal warning does
    // not.
    EXPECT_FALSE(CallDataNamedScriptFunction(m_host, "Boom", 1, 0));
    EXPECT_EQ(m_host.GetTop(), top);
    EXPECT_TRUE(m_log.Contains("LUA: error in 'Boom'")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("may not be called"));
}

TEST_F(ScriptCallAllowList, WithoutAnInterpreterNothingIsCalled)
{
    LuaWrapper closed;
    // Without an interpreter the answer is false but no warning is written, since the name itself
    // was not refused.
    EXPECT_FALSE(CallDataNamedScriptFunction(closed, "Record", 0, 0));
    EXPECT_FALSE(m_log.Contains("may not be called"));
}
} // namespace
