/*
 * Exercises the host side of LuaWrapper: the globals set by Init, reading tables, garbage
 * collection counters, calling methods on engine objects, and dumping the script stack. Tests
 * prepare state by running Lua text, act through the C++ interface, then read the outcome back
 * with an evaluated expression or the raw Lua API. The fixture pairs one interpreter with one log
 * capture, so a failed chunk can print what was logged. Host calls take their arguments from the
 * Lua stack, so several tests also check what is left on it.
 */
#include "support/LogCapture.h"

#include "core/profiler/Profiler.h"
#include "script/LuaScriptCalls.h"
#include "script/LuaWrapper.h"
#include "script/ScriptObject.h"
#include "script/binding/BindingTestPackage.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>
#include <vector>

namespace
{
class LuaHostOperationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Init());
        LuaWrapper::ResetErrorCounter();
        // Drops whatever Init logged, so a test sees just its own lines.
        m_log.Clear();
    }

    // ASSERT_TRUE returns from this helper alone; a failed chunk marks the test as failed, but the
    // test body goes on after the call.
    void Run(const char* text) { ASSERT_TRUE(m_host.ExecuteString(text)) << text << "\n" << m_log.All(); }

    // tostring lets nil, booleans and numbers be compared as text: a missing global reads as
    // "nil". A chunk that fails gives "<error>" and leaves nothing to pop.
    std::string Eval(const std::string& expression)
    {
        const std::string chunk = "return tostring(" + expression + ")";
        if (!m_host.ExecuteString(chunk.c_str(), 1))
            return "<error>";
        // The text is copied before the pop, because Lua may collect a string once it is off the
        // stack.
        std::string text = m_host.ToString(-1);
        m_host.Pop(1);
        return text;
    }

    // Declared before the host, so it is destroyed after it and still captures what the
    // interpreter logs while shutting down.
    LogCapture m_log;
    LuaWrapper m_host;
};

TEST_F(LuaHostOperationsTest, InitSetsTheHostAndReplicationGlobals)
{
    // The select('#') row proves that breakpoint returns no values at all, which a plain nil
    // comparison could not tell from returning nil.
    const struct
    {
        const char* expression;
        const char* value;
    } cases[] = {
        {"_LUA5", "true"},
        {"VORNEX_LUA_CLASS_KEY", "_VORNEX_ENGINE_LUA_CLASSES_"},
        {"type(breakpoint)", "function"},
        {"select('#', breakpoint())", "0"},
        {"type(tcreate)", "function"},
        {"type(acreate)", "function"},
        {"type(bitlib)", "table"},
        {"toServer", "true"},
        {"toClient", "false"},
        {"reliable", "true"},
        {"unreliable", "false"},
        {"type(tolua)", "table"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(c.expression), c.value) << c.expression;
}

TEST_F(LuaHostOperationsTest, TheTableCreatorsNameAWrongArgument)
{
    EXPECT_EQ(Eval("#acreate(3)"), "0");
    EXPECT_EQ(Eval("type(tcreate(2))"), "table");
    EXPECT_EQ(Eval("type(acreate(-5))"), "table");
    // The chunk name in each message is the call's own text, since the chunk is run from that
    // string. A missing argument is reported as '[no object]', not as nil.
    const struct
    {
        const char* call;
        const char* message;
    } cases[] = {
        {"acreate('many')", "[string \"acreate('many')\"]:1: error in function 'acreate'.\n"
                            "     argument #1 is 'string'; 'number' expected.\n"},
        {"tcreate()", "[string \"tcreate()\"]:1: error in function 'tcreate'.\n"
                      "     argument #1 is '[no object]'; 'number' expected.\n"},
    };
    for (const auto& c : cases)
    {
        m_log.Clear();
        EXPECT_FALSE(m_host.ExecuteString(c.call));
        EXPECT_TRUE(m_log.Contains(std::string("Lua msg:") + c.message)) << m_log.All();
        EXPECT_EQ(m_host.GetTop(), 0);
    }
    // One error for each failing row; the three creator calls at the top, the negative size
    // included, must add none.
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 2);
}

TEST_F(LuaHostOperationsTest, ResetReplicationRestoresTheFlagsAndEmptiesTheMethodTable)
{
    lua_State* state = m_host.GetState();
    lua_getfield(state, LUA_REGISTRYINDEX, "REP_METHODS__");
    ASSERT_TRUE(lua_istable(state, -1));
    // Plants a marker at index 0 of the registry table; lua_rawseti pops the number, so the single
    // pop that follows removes the table.
    lua_pushnumber(state, 1);
    lua_rawseti(state, -2, 0);
    lua_pop(state, 1);
    // The flags are damaged in three ways: another boolean, another type, and removal.
    Run("toServer = false; reliable = 'changed'; toClient = nil");
    m_host.ResetReplication();
    EXPECT_EQ(Eval("toServer"), "true");
    EXPECT_EQ(Eval("reliable"), "true");
    EXPECT_EQ(Eval("toClient"), "false");
    // The table is fetched again rather than kept from before, so the check holds whether the
    // reset clears the table or puts a new one in its place.
    lua_getfield(state, LUA_REGISTRYINDEX, "REP_METHODS__");
    ASSERT_TRUE(lua_istable(state, -1));
    lua_rawgeti(state, -1, 0);
    EXPECT_TRUE(lua_isnil(state, -1));
    lua_pop(state, 2);
}

TEST_F(LuaHostOperationsTest, AFloatArrayEndsAtTheFirstNil)
{
    // Elements convert by Lua's number rules: '3' reads as 3, while 'x' and true read as 0 and
    // keep their place. Only nil ends the array, so the 4 after it is not read. A value that is
    // not a table gives an empty array.
    const struct
    {
        const char* table;
        std::vector<float> values;
    } cases[] = {
        {"{1, 2, nil, 4}", {1.0f, 2.0f}},
        {"{1.5, 'x', '3', true}", {1.5f, 0.0f, 3.0f, 0.0f}},
        {"{}", {}},
        {"'not a table'", {}},
    };
    for (const auto& c : cases)
    {
        const std::string chunk = std::string("return ") + c.table;
        ASSERT_TRUE(m_host.ExecuteString(chunk.c_str(), 1));
        const Dynarray<float>& values = m_host.ReadFloatArray(-1);
        EXPECT_EQ(std::vector<float>(values.begin(), values.end()), c.values) << c.table;
        m_host.Pop(1);
    }
}

TEST_F(LuaHostOperationsTest, CollectionsFeedTheMemoryCounters)
{
    Profiler& profiler = GetProfiler();
    Run("garbage = {} for i = 1, 20000 do garbage[i] = { i } end");
    // This collection runs while the 20000 inner tables are still reachable, so they are not part
    // of the baseline; dropping the global lets the second collection free them.
    m_host.CollectGarbage(true);
    const float freedBefore = profiler.GetCounterValue(kCounterLuaGCMem);
    Run("garbage = nil");
    m_host.CollectGarbage(true);
    // LUA_GCCOUNT reports kilobytes, and the next comparison with it is exact, so no script may
    // run between the collection and these reads.
    EXPECT_GT(profiler.GetCounterValue(kCounterLuaGCMem) - freedBefore, 100.0f);
    EXPECT_EQ(profiler.GetCounterValue(kCounterLuaMem),
              static_cast<float>(lua_gc(m_host.GetState(), LUA_GCCOUNT, 0)));
    EXPECT_EQ(profiler.GetDepth(kCounterLuaGCTime), 0u);
}

// Counts destructor calls. The count is static and outlives each test, so a test compares it with
// a value taken beforehand.
class Named final : public LuaNamedBaseClass
{
public:
    using LuaNamedBaseClass::LuaNamedBaseClass;
    ~Named() override { ++destroyed; }
    static inline int destroyed = 0;
};

TEST_F(LuaHostOperationsTest, ObjectsArePushedAndCalledUnderTheClassTheyReport)
{
    m_host.RegisterClass("Lantern", nullptr);
    Run("function Lantern:Light(times) lit = (lit or 0) + times; return self end");
    Named lantern("Lantern");
    EXPECT_STREQ(lantern.GetLuaClassName(), "Lantern");
    // Only the argument is pushed by the caller; the call itself supplies the object as self.
    // Light then adds 3 to an unset `lit`, giving 3.
    m_host.PushInt(3);
    ASSERT_TRUE(m_host.CallObjectMethod(&lantern, "Light", 1, 1));
    m_host.PushObject(&lantern);
    // Light returned self, so both values must be the same userdata. Raw equality skips any __eq
    // metamethod and compares identity.
    EXPECT_TRUE(lua_rawequal(m_host.GetState(), -1, -2));
    m_host.Pop(2);
    EXPECT_EQ(Eval("lit"), "3");

    // A null object is no call; its arguments are removed.
    m_host.PushString("kept");
    m_host.PushInt(1);
    EXPECT_FALSE(m_host.CallObjectMethod(nullptr, "Light", 1, 0));
    // Three things could remain here: "kept" must, while the pushed argument and any result must
    // not.
    EXPECT_EQ(m_host.GetTop(), 1);
    m_host.Pop(1);
    m_host.PushObject(nullptr);
    EXPECT_TRUE(lua_isnil(m_host.GetState(), -1));
    m_host.Pop(1);
}

TEST_F(LuaHostOperationsTest, DestroyFromScriptReleasesTheScriptValueFirst)
{
    m_host.RegisterClass("Lantern", nullptr);
    Run("function Lantern:Name() return 'lantern' end");
    LuaScriptCalls calls(m_host);
    // DestroyFromScript reaches the interpreter through the installed interface. `calls` is a
    // local, so it has to be uninstalled before the test returns.
    ScriptCallInterface::Install(&calls);
    // Allocated with new because DestroyFromScript deletes the object; the destructor count below
    // confirms it happens exactly once.
    Named* lantern = new Named("Lantern");
    m_host.PushObject(lantern);
    lua_setglobal(m_host.GetState(), "kept");
    Run("kept.note = 'set'");
    const int destroyed = Named::destroyed;
    lantern->DestroyFromScript();
    ScriptCallInterface::Install(nullptr);
    EXPECT_EQ(Named::destroyed, destroyed + 1);
    // The value a script kept no longer reaches the object.
    EXPECT_EQ(Eval("kept.note"), "nil");
    lua_getglobal(m_host.GetState(), "kept");
    // The userdata block holds a pointer to the engine object. The block stays alive while the
    // script refers to it, so the pointer inside must be cleared when the object dies.
    EXPECT_EQ(*static_cast<void**>(lua_touserdata(m_host.GetState(), -1)), nullptr);
    m_host.Pop(1);
    // Script methods still run (they touch no engine object).
    EXPECT_EQ(Eval("kept:Name()"), "lantern");
}

// Called from Lua as a C function, so the calling chunk's locals are still live when the stack is
// dumped. The host arrives as a light userdata upvalue, and the dump is left in the global
// `captured`.
int CaptureStack(lua_State* state)
{
    const LuaWrapper* host = static_cast<const LuaWrapper*>(lua_touserdata(state, lua_upvalueindex(1)));
    char* text = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&text, &size);
    if (stream)
    {
        host->DumpLuaStackToFile(stream);
        // The stream must be closed before `text` and `size` are read, since open_memstream
        // settles them on flush or close. The buffer then belongs to the caller, and
        // lua_pushlstring copies it before it is freed.
        std::fclose(stream);
        lua_pushlstring(state, text, size);
        std::free(text);
        lua_setglobal(state, "captured");
    }
    return 0;
}

TEST_F(LuaHostOperationsTest, TheStackDumpNamesBoundClassesAndShowsVectors)
{
    OpenBindingTestPackage(m_host.GetState());
    lua_State* state = m_host.GetState();
    lua_pushlightuserdata(state, &m_host);
    lua_pushcclosure(state, CaptureStack, 1);
    lua_setglobal(state, "CaptureStack");
    Critter critter;
    m_host.PushUserType(&critter, "Critter");
    lua_setglobal(state, "critter");
    // One chunk declares the four locals and calls the dump, because locals end with their chunk.
    // They are numbered in order of declaration, which gives the (1) to (4) expected below.
    Run("local v = Vector(1, 2, 3, 4)\n"
        "local c = critter\n"
        "local class = Critter\n"
        "local released = Point(1, 2); released:delete()\n"
        "CaptureStack()");
    const std::string dump = Eval("captured");
    EXPECT_NE(dump.find("\t(1) v - type Vector - value [1.000000 2.000000 3.000000 4.000000]\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\t(2) c - type Critter - value <unsupported yet>\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\t(3) class - type class Critter - value <unsupported yet>\n"), std::string::npos)
        << dump;
    // A deleted object still shows its type, so the name does not depend on the object being
    // alive.
    EXPECT_NE(dump.find("\t(4) released - type Point - value <unsupported yet>\n"), std::string::npos)
        << dump;
}
} // namespace
