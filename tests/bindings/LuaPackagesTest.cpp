/*
 * Checks what a script host receives from the engine's bindings: which packages there are and how
 * they open, which globals get set and under which metatable, and how scripts reach engine objects
 * through them. Most cases use a fixture that attaches the bindings to a host before Init, then
 * mix Lua chunks with direct reads of the same lua_State's stack. Two cases build a bare host
 * instead, one to open a hand-made package list and one to make the bindings raise while Init
 * runs.
 */
#include "ScriptConsoleLines.h"
#include "support/LogCapture.h"

#include "app/game/Game.h"
#include "bindings/EngineScriptBindings.h"
#include "bindings/LuaEngineGlobals.h"
#include "bindings/LuaPackages.h"
#include "core/log/GameConsole.h"
#include "script/LuaProfiler.h"
#include "script/LuaWrapper.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>
#include <vector>

namespace
{
// The openers in a package table carry no context of their own, so they report through this shared
// list. It outlives a single test and has to be cleared before use.
std::vector<int> g_opened;
template <int N> void RecordOpening(LuaWrapper&)
{
    g_opened.push_back(N);
}

// A host opened with the engine's bindings, as the program opens it.
class EngineBindingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to precede Init, because the bindings are opened as part of it.
        m_host.SetEngineBindings(&m_bindings);
        ASSERT_TRUE(m_host.Init());
        m_state = m_host.GetState();
    }

    // A failed ASSERT leaves only this helper, so the calling test carries on after a chunk that
    // raised.
    void Run(const char* text) { ASSERT_TRUE(m_host.ExecuteString(text)) << text; }
    // The address a global userdata holds, or null.
    void* AddressOf(const char* global)
    {
        lua_getglobal(m_state, global);
        // The userdata block holds a pointer to the engine object, not the object itself, hence
        // the extra dereference. A nil global makes lua_touserdata return null, which becomes the
        // null answer.
        void* const* block = static_cast<void* const*>(lua_touserdata(m_state, -1));
        void* address = block ? *block : nullptr;
        lua_pop(m_state, 1);
        return address;
    }
    // Class metatables sit in the registry under the class name, so a table there means that some
    // package declared the class.
    bool IsDeclared(const char* className)
    {
        lua_getfield(m_state, LUA_REGISTRYINDEX, className);
        const bool declared = lua_istable(m_state, -1);
        lua_pop(m_state, 1);
        return declared;
    }

    // The order of these members matters: the bindings are constructed from the game, and the
    // host, which is given the address of the bindings, is destroyed before both.
    Game m_game;
    EngineScriptBindings m_bindings{m_game};
    LuaWrapper m_host;
    lua_State* m_state = nullptr;
};
} // namespace

TEST(LuaPackages, TwelvePackagesInTheirFixedOrder)
{
    const char* const expected[] = {"engine core",
                                    "entities",
                                    "sound",
                                    "players and network",
                                    "math",
                                    "input constants",
                                    "cameras",
                                    "character controller",
                                    "UI",
                                    "UI script functions",
                                    "online services",
                                    "video"};
    const std::span<const LuaPackage> packages = GetLuaPackages();
    // Fatal on a mismatch, since the loop below indexes both lists by the packages' size.
    ASSERT_EQ(packages.size(), std::size(expected));
    for (size_t index = 0; index < packages.size(); ++index)
        EXPECT_STREQ(packages[index].name, expected[index]) << index;
    for (const LuaPackage& package : packages)
        EXPECT_NE(package.open, nullptr) << package.name;
}

TEST(LuaPackages, OpenedInOrderSkippingEmptyOnesAndOnlyWithAnInterpreter)
{
    const LuaPackage packages[] = {{"first", &RecordOpening<1>},
                                   {"empty", nullptr},
                                   {"second", &RecordOpening<2>},
                                   {"third", &RecordOpening<3>}};
    LuaWrapper host;
    g_opened.clear();
    // Without Init there is no interpreter yet, so no opener may run.
    OpenLuaPackages(host, packages);
    EXPECT_TRUE(g_opened.empty());

    ASSERT_TRUE(host.Init());
    OpenLuaPackages(host, packages);
    // The entry with a null opener is passed over without ending the walk, so 2 and 3 still follow
    // 1.
    EXPECT_EQ(g_opened, (std::vector<int>{1, 2, 3}));
}

TEST_F(EngineBindingsTest, GlobalsAreSetInOrderUnderTheirClasses)
{
    // A second setting of the globals, recorded through the globals table.
    Run("order = {} "
        "for name in pairs(_G) do if name:match('^g%u') then _G[name] = nil end end "
        "setmetatable(_G, {__newindex = function(t, k, v) order[#order + 1] = k; rawset(t, k, v) end})");
    // __newindex fires only for absent keys, which is why the chunk first clears the names made of
    // g and a capital letter: one still present would be overwritten without being recorded.
    // Setting an absent name to nil fires it too, so the record also covers globals that stay nil.
    registerLuaGlobals(m_host, m_game);
    Run("setmetatable(_G, nil)");

    const auto globals = GetLuaEngineGlobals(m_host, m_game);
    ASSERT_TRUE(m_host.ExecuteString("return table.concat(order, ' ')", 1));
    std::string expected;
    for (const LuaEngineGlobal& global : globals)
        expected += (expected.empty() ? "" : " ") + std::string(global.name);
    EXPECT_EQ(std::string(m_host.ToString(-1)), expected);
    m_host.Pop(1);

    int present = 0;
    for (const LuaEngineGlobal& global : globals)
    {
        lua_getglobal(m_state, global.name);
        // A global stays nil for either of two reasons: its object does not exist at this moment,
        // or its class was never declared.
        if (!global.object || !IsDeclared(global.className))
        {
            EXPECT_TRUE(lua_isnil(m_state, -1)) << global.name;
        }
        else
        {
            ++present;
            ASSERT_EQ(lua_type(m_state, -1), LUA_TUSERDATA) << global.name;
            EXPECT_EQ(*static_cast<void* const*>(lua_touserdata(m_state, -1)), global.object) << global.name;
            ASSERT_TRUE(lua_getmetatable(m_state, -1));
            lua_getfield(m_state, LUA_REGISTRYINDEX, global.className);
            // The registry's table is at -1 and the global's metatable at -2. Raw equality shows
            // they are the same table, not two alike.
            EXPECT_TRUE(lua_rawequal(m_state, -1, -2)) << global.name;
            lua_pop(m_state, 2);
        }
        // Drops the global pushed at the top of the loop, in both branches; the pop of two above
        // removed only the metatables.
        lua_pop(m_state, 1);
    }
    // Nil outside the engine's start and close: the string manager.
    EXPECT_EQ(present, 17);
    EXPECT_EQ(AddressOf("gGame"), &m_game);
}

TEST_F(EngineBindingsTest, gLuaAndgVornexEngineAreTwoUserdataForTheHost)
{
    EXPECT_EQ(AddressOf("gLua"), &m_host);
    EXPECT_EQ(AddressOf("gVornexEngine"), &m_host);
    // Both globals hold one address, yet they compare unequal because each class has its own
    // userdata with its own metatable.
    Run("assert(gLua ~= gVornexEngine)\n"
        "assert(getmetatable(gLua) == LuaWrapper)\n"
        "assert(getmetatable(gVornexEngine) == VornexEngine)");
    // Pushing the host again under either class keeps each its own userdata.
    m_host.PushUserType(&m_host, "VornexEngine");
    m_host.PushUserType(&m_host, "LuaWrapper");
    lua_getglobal(m_state, "gVornexEngine");
    lua_getglobal(m_state, "gLua");
    // From the bottom, the four values are the two fresh pushes (VornexEngine, LuaWrapper) and
    // then the two globals in the same order, so each push is compared with the value two slots
    // above it.
    EXPECT_TRUE(lua_rawequal(m_state, -4, -2));
    EXPECT_TRUE(lua_rawequal(m_state, -3, -1));
    m_host.Pop(4);
}

TEST_F(EngineBindingsTest, TheLoggerPrintsAsAClassAndThroughItsGlobal)
{
    ScriptConsoleLines console;
    // The dot call passes the text first, while the colon calls pass the class or the object ahead
    // of it; both forms have to find the text. The last call has a table and no text: it raises
    // nothing and adds no line, so four calls give three lines.
    Run("GameConsole.Print('one') GameConsole:PrintWarning('two') gConsole:PrintError('three') "
        "GameConsole.Print({})");
    const std::vector<ScriptConsoleLines::Line> lines = console.Get();
    ASSERT_EQ(lines.size(), 3u);
    const u8 severities[] = {kLogInfo, kLogWarning, kLogError};
    const char* const texts[] = {"one", "two", "three"};
    for (size_t index = 0; index < 3; ++index)
    {
        EXPECT_EQ(lines[index].text, texts[index]);
        EXPECT_EQ(lines[index].severity, severities[index]);
    }
}

TEST_F(EngineBindingsTest, TheEngineCoreOpensTheScriptStringClass)
{
    Run("local s = LuaUnicodeString() s:AppendChar(65) assert(s:GetLength() == 1)\n"
        "assert(LuaUnicodeString.Instance():GetLength() == 0)");
}

TEST_F(EngineBindingsTest, ScriptsDriveTheProfilerThroughgLua)
{
    Run("gLua:ProfilerCommand('grab')");
    EXPECT_EQ(GetLuaProfiler().GetMode(), LuaProfiler::kModeGrabbing);
    Run("gLua:ProfilerCommand('reportLuaTable') assert(#gLuaProfilerReport == 0)");
    Run("gLua:ProfilerCommand('disable')");
    EXPECT_EQ(GetLuaProfiler().GetMode(), LuaProfiler::kModeDisabled);
}

TEST_F(EngineBindingsTest, AScriptDroppingAGlobalLeavesTheEngineObject)
{
    Run("function Game:Probe(value) seen = (self ~= nil) and value end gGame = nil");
    m_host.PushInt(7);
    // The object is passed by address, so the call does not depend on gGame, which the chunk has
    // already dropped. Probe stores 7 only if self arrived; otherwise it stores false.
    ASSERT_TRUE(m_host.CallClassMethod(1, 0, &m_game, "Game", "Probe"));
    ASSERT_TRUE(m_host.ExecuteString("return seen, gGame", 2));
    // Absolute indices work here because the call consumed its argument and left no result, so the
    // two returned values are the whole stack.
    EXPECT_EQ(m_host.ToDouble(1), 7.0);
    EXPECT_EQ(lua_type(m_state, 2), LUA_TNIL);
    m_host.Pop(2);
}

TEST(EngineBindingsFailure, AnErrorWhileOpeningFailsInitAndClosesTheState)
{
    struct Failing final : LuaEngineBindings
    {
        void OpenEngineBindings(LuaWrapper& host) override
        {
            // luaL_error does not return; it unwinds out of the opener, and Init has to turn that
            // into a false result.
            luaL_error(host.GetState(), "no room for packages");
        }
    } failing;
    // Declared after the bindings so that it is destroyed before them, as it holds their address.
    LuaWrapper host;
    host.SetEngineBindings(&failing);
    LogCapture log;
    EXPECT_FALSE(host.Init());
    EXPECT_FALSE(host.IsOpen());
    EXPECT_TRUE(log.Contains("LUA: error in 'Init'")) << log.All();
    EXPECT_TRUE(log.Contains("no room for packages")) << log.All();
}
