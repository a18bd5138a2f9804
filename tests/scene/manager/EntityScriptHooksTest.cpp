#include "ManagerFixture.h"
#include "support/LogCapture.h"

#include "scene/GameHooksStub.h"
#include "scene/hooks/EntityGameHooks.h"
#include "scene/hooks/EntityScriptHooks.h"
#include "scene/hooks/InitBatch.h"
#include "scene/scheduler/ScriptSchedulerHelper.h"
#include "script/LuaWrapper.h"

#include <map>

// The Lua header declares plain C functions without a linkage guard of its own, so C++ code has to
// wrap it.
extern "C"
{
#include <lua.h>
}

namespace
{
// A game whose delegate is script-backed: entities created in game run their
// "OnInit" passes.
class ScriptBackedGame : public fakes::GameHooksStub
{
public:
    bool HasScriptDelegate() override { return true; }
    void OnEntityCreatedInGame(Entity* entity) override
    {
        // This is stored before the passes run, because a script may destroy the last created
        // entity from within its pass. A nested creation overwrites it, so after Twice spawns
        // Thrice it refers to the Thrice entity.
        LastCreated = entity;
        InitBatch::RunFor(entity);
    }

    SafePointer<Entity> LastCreated;
};

// Entities whose script classes record their calls in the global `calls`.
// Scripts create entities through `Spawn(class name)`, in game.
class EntityScriptHooksTest : public ManagerFixture
{
protected:
    void SetUp() override
    {
        ManagerFixture::SetUp();
        ASSERT_TRUE(g_luaWrapper.Init());
        EntityGameHooks::Install(&Game);
        // A Lua C function receives only the state, so Spawn reaches the running fixture through
        // this static pointer.
        s_fixture = this;
        lua_register(g_luaWrapper.GetState(), "Spawn", &Spawn);
        // The classes must exist before the script below runs, since it adds its methods to them.
        for (const char* name : {"Twice", "Thrice", "Never", "SelfDestructing", "Net"})
            g_luaWrapper.RegisterClass(name, nullptr);
        // Each record joins the tag and the pass number, so pass 0 of Twice appears as A0.
        ASSERT_TRUE(g_luaWrapper.ExecuteString(
            "calls = {}\n"
            "local function record(self, what) calls[#calls + 1] = self.tag .. what end\n"
            "function Twice:OnInit(pass)\n"
            "  self.tag = 'A'; record(self, pass)\n"
            "  if pass == 0 then Spawn('Thrice') end\n"
            "end\n"
            "function Thrice:OnInit(pass) self.tag = 'B'; record(self, pass) end\n"
            "function Never:OnInit(pass) self.tag = 'N'; record(self, pass) end\n"
            "function SelfDestructing:OnInit(pass)\n"
            "  self.tag = 'S'; record(self, pass); Spawn('destroy last')\n"
            "end\n"
            "function Net:OnNetDestroy() calls[#calls + 1] = 'netdestroy' end\n"));
        // The last argument is the number of OnInit passes.
        Templates_["Twice"] = MakeTemplate("Twice", "Twice", 2);
        Templates_["Thrice"] = MakeTemplate("Thrice", "Thrice", 3);
        Templates_["Never"] = MakeTemplate("Never", "Never", 0);
        Templates_["SelfDestructing"] = MakeTemplate("SelfDestructing", "SelfDestructing", 3);
    }
    void TearDown() override
    {
        g_luaWrapper.Close();
        EntityGameHooks::Install(nullptr);
        s_fixture = nullptr;
        // The base fixture goes last, when no game is installed, so nothing it tears down can
        // reach Game.
        ManagerFixture::TearDown();
    }

    // Names other than "destroy last" must be keys of Templates_, because looking up an unknown
    // one adds a null template. Returning 0 tells Lua that there are no results.
    static int Spawn(lua_State* state)
    {
        const std::string name = lua_tostring(state, 1);
        if (name == "destroy last")
            s_fixture->Manager.DestroyEntity(s_fixture->Game.LastCreated.Get());
        else
            s_fixture->CreateInGame(s_fixture->Templates_[name]);
        return 0;
    }

    // The script leaves one value on the Lua stack; it is copied and then popped, which keeps the
    // stack balanced between calls.
    std::string Calls()
    {
        EXPECT_TRUE(g_luaWrapper.ExecuteString("return table.concat(calls, ',')", 1));
        std::string calls = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        return calls;
    }

    static inline EntityScriptHooksTest* s_fixture = nullptr;
    std::map<std::string, EntityTemplate*> Templates_;
    ScriptBackedGame Game;
};

TEST_F(EntityScriptHooksTest, EveryEntityOfACreationRunsAPassBeforeAnyRunsTheNext)
{
    Entity* a = CreateInGame(Templates_["Twice"]);
    ASSERT_NE(a, nullptr);
    // Thrice is spawned during pass 0 of Twice and joins the same batch. Pass 0 gives A0,B0 and
    // pass 1 gives A1,B1; pass 2 has only B2, as Twice asks for two passes.
    EXPECT_EQ(Calls(), "A0,B0,A1,B1,B2");
    EXPECT_FALSE(InitBatch::IsOpen());
    EXPECT_EQ(InitBatch::GetPendingCount(), 0);
    EXPECT_STREQ(a->GetName().c_str(), "Twice*1") << "entities created in game get unique names";
    ASSERT_NE(Game.LastCreated.Get(), nullptr);
    // The number in the name runs on across templates: Twice took 1, so Thrice gets 2.
    EXPECT_STREQ(Game.LastCreated.Get()->GetName().c_str(), "Thrice*2");
}

TEST_F(EntityScriptHooksTest, NoPassesForACountOfZeroAndNoneAfterDeath)
{
    CreateInGame(Templates_["Never"]);
    EXPECT_EQ(Calls(), "");
    // Its pass 0 destroys the entity created last: itself.
    EXPECT_EQ(CreateInGame(Templates_["SelfDestructing"]), nullptr);
    EXPECT_EQ(Calls(), "S0");
}

TEST_F(EntityScriptHooksTest, ReleasingAParentNetDestroysReplicatedChildrenFirst)
{
    // Replaces the method from SetUp with one that records the tag, which makes the order of the
    // calls visible.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("function Net:OnNetDestroy() calls[#calls + 1] = self.tag end"));
    EntityTemplate* net = MakeTemplate("Net", "Net");
    Entity* parent = Create(net, nullptr, ENTITYCREATION_MULTIPLAYER_AUTHORITY);
    Entity* child = Create(net, parent, ENTITYCREATION_MULTIPLAYER_AUTHORITY);
    Entity* plain = Create(net, parent);
    ASSERT_TRUE(parent && child && plain);
    // The chunk leaves a function on the stack. The two pushed objects become its arguments, and
    // the protected call removes all three.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("return function(p, c) p.tag = 'parent'; c.tag = 'child' end", 1));
    g_luaWrapper.PushObject(parent);
    g_luaWrapper.PushObject(child);
    ASSERT_EQ(lua_pcall(g_luaWrapper.GetState(), 2, 0, 0), 0);

    Manager.NetDestroyWalk(parent);
    EXPECT_EQ(Calls(), "child,parent");
    EXPECT_FALSE(parent->IsMultiplayerEntity()) << "the walk takes the role away";
    Manager.NetDestroyWalk(parent);
    EXPECT_EQ(Calls(), "child,parent") << "once only";
}

// A running game: both game schedulers, clocks the test moves.
class SchedulingGame : public fakes::GameHooksStub
{
public:
    ScriptSchedulerHelper* GetGameScheduler(bool gameplay) override { return gameplay ? &Gameplay : &Game; }
    Time GetGameClockTime(bool gameplay) override { return gameplay ? GameplayNow : GameNow; }
    bool HasScriptDelegate() override { return true; }

    ScriptSchedulerHelper Game;
    ScriptSchedulerHelper Gameplay;
    // The clocks start far apart, so a time read from the wrong one gives a clearly different
    // result.
    Time GameNow = Time::FromSeconds(100.0);
    Time GameplayNow = Time::FromSeconds(5.0);
};

TEST(EntitySchedulingTest, WithoutAGameOnlyTheSystemClockSchedules)
{
    Entity entity;
    ScriptSchedulerHelper system;
    SetSystemScheduler(&system);
    LogCapture log;
    EntityScriptHooks::ScheduleScriptCall(&entity, "Wave()", 1.0f, SCRIPTCALL_SYSTEMTIME);
    EXPECT_EQ(system.GetCount(), 1);
    EntityScriptHooks::ScheduleScriptCall(&entity, "Wave()", 1.0f, SCRIPTCALL_GAMETIME);
    EXPECT_TRUE(log.Contains("Cannot schedule script [Wave()] because the game is not active")) << log.All();
    EntityScriptHooks::ScheduleCallback(&entity, 4, 1.0f, SCRIPTCALL_GAMEPLAYTIME);
    EXPECT_TRUE(log.Contains("Cannot schedule callback [4] because the game is not active")) << log.All();
    // A remaining time of -1 means there is no such callback, and it is also the answer when no
    // game is installed.
    EXPECT_EQ(EntityScriptHooks::GetCallbackRemainingTime(&entity, 4, SCRIPTCALL_GAMETIME), -1.0f);

    EntityScriptHooks::ScheduleCallback(&entity, 9, 2.5f, SCRIPTCALL_SYSTEMTIME);
    const float remaining = EntityScriptHooks::GetCallbackRemainingTime(&entity, 9, SCRIPTCALL_SYSTEMTIME);
    // The system clock is not under the test's control, so the time left is checked as a range
    // below the 2.5 seconds asked for.
    EXPECT_GT(remaining, 2.0f);
    EXPECT_LE(remaining, 2.5f);
    EntityScriptHooks::DeleteScriptCalls(&entity, nullptr);
    EntityScriptHooks::CancelCallback(&entity, 9);
    EXPECT_EQ(EntityScriptHooks::GetCallbackRemainingTime(&entity, 9, SCRIPTCALL_SYSTEMTIME), -1.0f);
    SetSystemScheduler(nullptr);
}

TEST(EntitySchedulingTest, RemainingTimeReadsTheChosenGameClock)
{
    SchedulingGame game;
    EntityGameHooks::Install(&game);
    Entity entity;
    EntityScriptHooks::ScheduleCallback(&entity, 1, 3.0f, SCRIPTCALL_GAMETIME);
    EntityScriptHooks::ScheduleCallback(&entity, 2, 8.0f, SCRIPTCALL_GAMEPLAYTIME | SCRIPTCALL_REPEAT);
    game.GameNow = game.GameNow + Time::FromSeconds(1.0);

    // Callback 1 was set at 100 for 3 seconds and is due at 103; the game clock now reads 101,
    // which leaves 2. The gameplay clock has not moved, so callback 2 keeps its full 8.
    EXPECT_FLOAT_EQ(EntityScriptHooks::GetCallbackRemainingTime(&entity, 1, SCRIPTCALL_GAMETIME), 2.0f);
    EXPECT_FLOAT_EQ(EntityScriptHooks::GetCallbackRemainingTime(&entity, 2, SCRIPTCALL_GAMEPLAYTIME), 8.0f);
    EXPECT_EQ(EntityScriptHooks::GetCallbackRemainingTime(&entity, 1, SCRIPTCALL_GAMEPLAYTIME), -1.0f)
        << "another clock's scheduler";
    EXPECT_EQ(EntityScriptHooks::GetCallbackRemainingTime(&entity, 7, SCRIPTCALL_GAMETIME), -1.0f)
        << "never scheduled";
    // Cancelling names no clock, yet it finds the repeating callback in the gameplay scheduler.
    EntityScriptHooks::CancelCallback(&entity, 2);
    EXPECT_EQ(EntityScriptHooks::GetCallbackRemainingTime(&entity, 2, SCRIPTCALL_GAMEPLAYTIME), -1.0f);
    EntityGameHooks::Install(nullptr);
}
} // namespace
