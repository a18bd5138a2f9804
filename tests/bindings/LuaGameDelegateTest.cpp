/*
 * Calls the delegate's hooks from C++ and checks what reaches the scripts, what comes back and
 * what is logged. The fixture opens the global script host for each test and closes it afterwards,
 * since the host outlives the fixture's objects. Test scripts append to the global string `calls`,
 * which the tests read back and compare as one text, so both the order and the arguments of the
 * calls count. One test leaves the fixture out to run the hooks with no interpreter open.
 */
#include "support/LogCapture.h"

#include "app/game/Game.h"
#include "bindings/EngineScriptBindings.h"
#include "bindings/LuaGameDelegate.h"
#include "filesystem/FileSystem.h"
#include "net/MPMethodCall.h"
#include "reflection/config/ProjectConfig.h"
#include "scene/entities/Entity.h"
#include "scene/replication/MPPropertySet.h"
#include "script/DistributionFileList.h"
#include "script/LuaProfiler.h"
#include "script/LuaWrapper.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace
{
// Runs the delegate on the engine's script host with a fresh interpreter;
// scripts record the calls they receive in the global `calls`.
class LuaGameDelegateTest : public ::testing::Test
{
protected:
    // The classes are registered before any test script runs, because the scripts add functions to
    // the tables `Game` and `LuaGameDelegate`. `calls` starts as an empty string, since appending
    // to nil would raise an error.
    void SetUp() override
    {
        g_luaWrapper.SetEngineBindings(&bindings);
        ASSERT_TRUE(g_luaWrapper.Init());
        g_luaWrapper.RegisterClass("Game", nullptr);
        g_luaWrapper.RegisterClass(delegate.GetLuaClassName(), nullptr);
        delegate.SetGameObject(&game);
        ASSERT_TRUE(g_luaWrapper.ExecuteString("calls = ''"));
    }
    // The host keeps a pointer to the fixture's `bindings`, so it is closed first and the pointer
    // then cleared before that member is destroyed. Tests that close the host themselves make this
    // a second Close, which has to be harmless.
    void TearDown() override
    {
        g_luaWrapper.Close();
        g_luaWrapper.SetEngineBindings(nullptr);
    }

    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // line.
    void Run(const char* text) { ASSERT_TRUE(g_luaWrapper.ExecuteString(text)) << text; }
    std::string Calls()
    {
        g_luaWrapper.ExecuteString("return calls", 1);
        // The text is copied before the pop, because Lua may collect a string once it is off the
        // stack. A null result reads as an empty text.
        std::string text = g_luaWrapper.ToString(-1) ? g_luaWrapper.ToString(-1) : "";
        g_luaWrapper.Pop(1);
        return text;
    }

    // `bindings` holds a reference to `game`, so `game` has to be declared first: it is then built
    // earlier and destroyed later.
    Game game;
    EngineScriptBindings bindings{game};
    LuaGameDelegate delegate;
};
} // namespace

TEST_F(LuaGameDelegateTest, HooksReachTheirTargetsWithTheirArguments)
{
    Run("function Game:OnSwitchScene(name) calls = calls .. 'switch:' .. tostring(name) .. "
        "tostring(self == gGame) .. ';' end "
        "function Game:OnAppActivate(flag) calls = calls .. 'activate:' .. tostring(flag) .. ';' end "
        "function LuaGameDelegate:OnInputEvent(kind, value) calls = calls .. 'input:' .. kind .. ',' .. "
        "value .. ';' "
        "end "
        "function LuaGameDelegate:OnTick() calls = calls .. 'tick:' .. tostring(self ~= gGame) .. ';' end");

    delegate.OnSwitchScene("Shelter");
    delegate.OnSwitchScene(nullptr);
    delegate.OnAppActivate(true);
    delegate.OnInputEvent(-2, 4000000000u);
    delegate.OnTick();

    // The two Game hooks run on the Game table and the other two on the delegate's own. A null
    // scene name arrives as nil, and the expected text has OnAppActivate's script see nil for its
    // flag. The value 4000000000 is above the signed 32-bit maximum, so it must stay unsigned on
    // its way to the script.
    EXPECT_EQ(Calls(), "switch:Sheltertrue;switch:niltrue;activate:nil;input:-2,4000000000;tick:true;");
}

TEST_F(LuaGameDelegateTest, AnsweringHooksFallBackToTheirDefaultsAndKeepTheStack)
{
    LogCapture log;
    // Hooks run over and over, so a result left behind by one call would pile up on the Lua stack;
    // the depth has to match after every kind of answer.
    const i32 depth = g_luaWrapper.GetTop();
    EXPECT_TRUE(delegate.CanSleep()); // no such method: the engine may sleep
    EXPECT_FALSE(delegate.OnPlayerConnecting());
    EXPECT_EQ(g_luaWrapper.GetTop(), depth);
    EXPECT_TRUE(log.Contains("Variable \"CanSleep\" is not function but nil in LuaGameDelegate class"));

    struct Case
    {
        const char* body;
        bool canSleep;
    };
    // The default of true is for a missing method only. A method that exists and returns nil gives
    // false, by Lua's own rule for truth.
    for (const Case& c : {Case{"return nil", false}, Case{"return false", false}, Case{"return 1", true}})
    {
        Run((std::string("function LuaGameDelegate:CanSleep() ") + c.body + " end").c_str());
        EXPECT_EQ(delegate.CanSleep(), c.canSleep) << c.body;
        EXPECT_EQ(g_luaWrapper.GetTop(), depth);
    }

    Run("function LuaGameDelegate:OnBigFrameTick() return false end");
    // The script's false does not change the answer, which is the same true that the hook gives
    // without a script state.
    EXPECT_TRUE(delegate.OnBigFrameTick());
}

// "grabOneTick" profiles exactly the host calls from the script "OnTick" to
// "OnAfterTick" of the next step, both included, and then stops.
TEST_F(LuaGameDelegateTest, AOneTickCaptureCoversExactlyOneStep)
{
    Run("function LuaGameDelegate:OnTick() end\n"
        "function LuaGameDelegate:OnSmoothTick() end\n"
        "function LuaGameDelegate:OnAfterTick() end");
    const LuaProfiler& profiler = GetLuaProfiler();
    g_luaWrapper.ProfilerCommand("grabOneTick");
    delegate.OnSmoothTick(); // armed only: not profiled
    EXPECT_EQ(profiler.GetMode(), LuaProfiler::kModeArmedForOneTick);

    delegate.OnTick();
    EXPECT_EQ(profiler.GetMode(), LuaProfiler::kModeGrabbingThisTick);
    delegate.OnSmoothTick();
    delegate.OnAfterTick();
    EXPECT_EQ(profiler.GetMode(), LuaProfiler::kModeDisabled);
    delegate.OnTick();
    delegate.OnSmoothTick();

    // Entry 0 counts the three profiled host calls, and the other three entries are OnTick,
    // OnSmoothTick and OnAfterTick with one call each. Had the calls before or after the captured
    // step been recorded, some of these counts would be higher.
    ASSERT_EQ(profiler.GetEntryCount(), 4);
    EXPECT_STREQ(profiler.GetEntry(0).key, "ProfilerContext");
    EXPECT_EQ(profiler.GetEntry(0).count, 3);
    for (i32 index = 1; index < 4; ++index)
    {
        EXPECT_EQ(profiler.GetEntry(index).count, 1) << profiler.GetEntry(index).key;
        EXPECT_EQ(profiler.GetEntry(index).depth, 0);
    }
    EXPECT_EQ(profiler.GetEntry(0).depth, 0);
    g_luaWrapper.ProfilerCommand("disable");
}

TEST_F(LuaGameDelegateTest, TheCommonResourceReportGetsTheNameAsData)
{
    // A name that would break out of a quoted script string.
    Run("function ReportCommonResources(name) calls = calls .. name end");
    DistributionFileList list;
    // Pasted between single quotes, this name would end the call, set `calls` to 'injected' and
    // comment out the rest. Getting the whole name back shows that it travelled as an argument.
    delegate.ReportCommonResources("x'); calls = 'injected'; --", &list);
    EXPECT_EQ(Calls(), "x'); calls = 'injected'; --");
    EXPECT_EQ(list.Size(), 0);
}

// A plain TEST, so the fixture's SetUp does not run and the global host stays closed, as each
// fixture test leaves it.
TEST(LuaGameDelegateClosed, HooksDoNothingWithoutAScriptState)
{
    Game game;
    LuaGameDelegate delegate;
    delegate.SetGameObject(&game);
    EXPECT_TRUE(delegate.CanSleep());
    EXPECT_FALSE(delegate.OnPlayerConnecting());
    EXPECT_TRUE(delegate.OnBigFrameTick());
    delegate.OnInit();
    delegate.LoadMainScript();
    EXPECT_EQ(g_luaWrapper.GetTop(), 0);
}

TEST_F(LuaGameDelegateTest, SceneScriptsFollowTheVariationUnlessItIsAMainMenu)
{
    testsupport::TempHome home;
    const std::string scenes = home.Path() + "/scenes";
    ASSERT_EQ(::mkdir(scenes.c_str(), 0700), 0);
    // Each script appends its own name, so `calls` shows which file ran. MainMenu_night exists on
    // purpose: without it, a main menu running its plain script would prove nothing.
    for (const char* name : {"Cellar", "Cellar_night", "MainMenu", "MainMenu_night"})
        ASSERT_TRUE(testsupport::WriteFileBytes(scenes + "/" + name + ".lua",
                                                std::string("calls = calls .. '") + name + ";'"));
    ASSERT_TRUE(FileSystem::Get().MountDirectory("scenes", scenes.c_str()));
    // Whatever project configuration an earlier test read, only these two.
    g_projectConfig.m_sceneVariations.SetSize(0);
    // The position in this list is the variant number: "day" is 0 and "night" is 1, so Cellar with
    // variant 1 runs Cellar_night.lua.
    g_projectConfig.m_sceneVariations.Add(NameString("day"));
    g_projectConfig.m_sceneVariations.Add(NameString("night"));

    struct Case
    {
        const char* scene;
        u8 variant;
    };
    // In range, a main menu, out of range (no variations kept it at 1), none.
    for (const Case& c : {Case{"Cellar", 1}, Case{"MainMenu", 1}, Case{"Cellar", kNoSceneVariant}})
    {
        game.SwitchScene(c.scene, 0, c.variant);
        game.Update(true);
        delegate.RunSceneLocalLuaFiles();
    }
    // Only 0 and 1 are valid here. The scene is still Cellar from the last case, which gives the
    // second plain "Cellar;" in the expected text.
    game.SetSceneVariation(5); // beyond the variations: the plain script
    delegate.RunSceneLocalLuaFiles();
    EXPECT_EQ(Calls(), "Cellar_night;MainMenu;Cellar;Cellar;");

    // The configuration and the file system are shared by the whole process, so both are emptied
    // for later tests, and the mount goes before the temporary directory does.
    g_projectConfig.m_sceneVariations.SetSize(0);
    FileSystem::Get().UnmountAll();
}

TEST_F(LuaGameDelegateTest, AHookFailingEveryFrameIsLoggedThreeTimesAndANewErrorAtOnce)
{
    LogCapture log;
    // The count is shared by all tests, so only its rise is compared. Over 50 frames it rises by
    // 50, all from OnAfterTick's raised errors; the missing OnTick is logged but adds nothing.
    const i32 errorsBefore = LuaWrapper::GetErrorCount();
    Run("function LuaGameDelegate:OnAfterTick() error('boom', 0) end");
    // OnTick is missing altogether (as with no Main.lua); OnAfterTick raises.
    for (int frame = 0; frame < 50; ++frame)
    {
        delegate.OnTick();
        delegate.OnAfterTick();
    }
    EXPECT_EQ(log.Count("Variable \"OnTick\" is not function but nil in LuaGameDelegate class"), 3)
        << log.All();
    EXPECT_EQ(log.Count("LUA: error in 'OnAfterTick'"), 3) << log.All();
    // Level 0 in error('boom', 0) stops Lua from putting a source position before the message, so
    // the text follows "Lua msg:" directly.
    EXPECT_EQ(log.Count("Lua msg:boom"), 3) << log.All();
    // Held back, not lost: every failed call is still counted.
    EXPECT_EQ(LuaWrapper::GetErrorCount() - errorsBefore, 50);

    // A different error from the same hook is news.
    Run("function LuaGameDelegate:OnAfterTick() error('bang', 0) end");
    delegate.OnAfterTick();
    EXPECT_EQ(log.Count("Lua msg:bang"), 1) << log.All();

    // Commands typed at the console are never held back.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(g_luaWrapper.ExecuteString("error('typed', 0)"));
    EXPECT_EQ(log.Count("Lua msg:typed"), 5) << log.All();

    // The held-back repeats are summarised when the host closes.
    log.Clear();
    g_luaWrapper.Close();
    // 50 failures less the 3 logged leave 47. The single 'bang' was logged at once and adds
    // nothing to the sum.
    EXPECT_TRUE(log.Contains("LUA: error in 'OnAfterTick' repeated 47 more times")) << log.All();
    EXPECT_TRUE(log.Contains("LUA: error in 'OnTick' repeated 47 more times")) << log.All();
}

TEST_F(LuaGameDelegateTest, AHookWhoseErrorCarriesACounterIsHeldToTenErrorsAMinute)
{
    LogCapture log;
    const i32 errorsBefore = LuaWrapper::GetErrorCount();
    Run("frame = 0 function LuaGameDelegate:OnAfterTick() frame = frame + 1 error('frame ' .. frame, 0) end");
    // Every text is new, so only the hook's budget holds them back.
    for (int i = 0; i < 500; ++i)
        delegate.OnAfterTick();
    // The script's counter makes the texts "frame 1" to "frame 500". The first ten use up the
    // budget, so "frame 10" is the last one logged.
    EXPECT_EQ(log.Count("LUA: error in 'OnAfterTick'"), 10) << log.All();
    EXPECT_TRUE(log.Contains("Lua msg:frame 10")) << log.All();
    EXPECT_FALSE(log.Contains("Lua msg:frame 11")) << log.All();
    EXPECT_EQ(LuaWrapper::GetErrorCount() - errorsBefore, 500);

    // Another hook keeps its own budget.
    Run("function LuaGameDelegate:OnTick() error('tick', 0) end");
    delegate.OnTick();
    EXPECT_TRUE(log.Contains("Lua msg:tick")) << log.All();

    // The held-back errors are summarised, not lost.
    log.Clear();
    g_luaWrapper.Close();
    // 500 errors less the 10 logged leave 490. As their texts all differ, the summary counts
    // errors of the hook, not repeats of one message.
    EXPECT_TRUE(log.Contains("LUA: 490 more errors in 'OnAfterTick'")) << log.All();
}

TEST_F(LuaGameDelegateTest, ReplicationHooksReachTheHostsReplicationSide)
{
    // The name returned here ties the C++ object to the script table `Crate`, which has to be
    // registered before the script adds methods to it.
    class Crate final : public Entity
    {
    public:
        const char* GetLuaClassName() const override { return "Crate"; }
    } crate;
    g_luaWrapper.RegisterClass("Crate", "Entity");
    Run("function Crate:Ping(n) calls = calls .. 'ping:' .. tostring(self) .. ',' .. tostring(n) .. ';' end "
        "function Crate:OnPropertiesReplicated() calls = calls .. 'applied;' end "
        "ReplicateMethod(Crate, 'Ping', toServer, reliable)");

    // A call that needs no entity: the undecorated method with self 2.5.
    MPMethodCall call;
    // Id 0 reaches Ping, the one method this script replicates. With no entity given, the first
    // number appended becomes self and nothing is left for `n`, hence "ping:2.5,nil".
    call.MethodId = 0;
    ASSERT_TRUE(call.AppendNumber(2.5f));
    delegate.CallReplicatedMethod(nullptr, &call);
    MPPropertyMessage message;
    // The message carries a target but no properties set here, and the target's
    // OnPropertiesReplicated still runs.
    message.Target = &crate;
    delegate.SetEntityReplicatedProperty(&message);
    EXPECT_EQ(Calls(), "ping:2.5,nil;applied;");
}
