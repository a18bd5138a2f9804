/*
 * Creates compound entities in game from templates that name a Lua class, and checks whether that
 * class's InitCompoundEntity ran. The Lua function appends to a global table, which the fixture
 * joins into one string, so a single comparison shows both whether and how often it ran.
 */
#include "CompoundTestKit.h"

#include "scene/GameHooksStub.h"
#include "scene/hooks/EntityGameHooks.h"
#include "script/LuaWrapper.h"

using namespace compoundkit;

// The script's "InitCompoundEntity" after the parts are initialised in game.

namespace
{
class SwitchableScriptGame : public fakes::GameHooksStub
{
public:
    bool HasScriptDelegate() override { return ScriptBacked; }
    bool ScriptBacked = true;
};

class CompoundScript : public CompoundScene
{
protected:
    void SetUp() override
    {
        CompoundScene::SetUp();
        ASSERT_TRUE(g_luaWrapper.Init());
        EntityGameHooks::Install(&Game);
        g_luaWrapper.RegisterClass("Crowd", nullptr);
        ASSERT_TRUE(g_luaWrapper.ExecuteString("calls = {}\n"
                                               "function Crowd:InitCompoundEntity()\n"
                                               "  calls[#calls + 1] = 'init'\n"
                                               "end\n"));
    }
    // The base teardown destroys the entities, so Lua is closed only after it, while the hooks let
    // go of Game first.
    void TearDown() override
    {
        EntityGameHooks::Install(nullptr);
        CompoundScene::TearDown();
        g_luaWrapper.Close();
    }

    std::string Calls()
    {
        EXPECT_TRUE(g_luaWrapper.ExecuteString("return table.concat(calls, ',')", 1));
        // Copied into a std::string before the pop, since Lua may free the text once it is off the
        // stack.
        std::string calls = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        return calls;
    }

    SwitchableScriptGame Game;
};
} // namespace

TEST_F(CompoundScript, TheScriptIsCalledWithPassesUnderAScriptBackedGameOnly)
{
    struct Case
    {
        const char* passes;
        bool scriptBacked;
        const char* calls;
    };
    const Case cases[] = {{"1", true, "init"}, {"0", true, ""}, {"2", false, ""}};
    MakeMesh("Props/Seat");
    int made = 0;
    for (const Case& c : cases)
    {
        // The Lua function looks up the global at call time, so a fresh table is enough to reset
        // the record.
        ASSERT_TRUE(g_luaWrapper.ExecuteString("calls = {}"));
        const std::string path = "Props/Crowd" + std::to_string(made++);
        CompoundTemplate* crowd = MakeCompound(path.c_str(), {Element("Seat", "Props/Seat")});
        ASSERT_TRUE(crowd->SetPropertyFromString("Lua class", "Crowd"));
        ASSERT_TRUE(crowd->SetPropertyFromString("Initialization pass count", c.passes));
        Game.ScriptBacked = c.scriptBacked;

        ASSERT_NE(CreateInGame(crowd), nullptr);
        EXPECT_EQ(Calls(), c.calls) << "passes " << c.passes << ", script-backed " << c.scriptBacked;
    }
}
