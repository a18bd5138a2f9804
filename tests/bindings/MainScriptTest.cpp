#include "ScriptConsoleLines.h"
#include "support/LogCapture.h"

#include "app/game/Game.h"
#include "bindings/EngineScriptBindings.h"
#include "bindings/LuaGameDelegate.h"
#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "script/LuaWrapper.h"
#include "sequences/SequenceSystem.h"

#include <gtest/gtest.h>

// The project's own main script, as shipped, on the engine's globals: it
// loads, the hooks it defines answer the delegate without a script error,
// and after a scene switch it plays its demonstration sequence of two
// script-defined actions on the game clock.
TEST(MainScript, RunsOnTheEngineGlobals)
{
    Game game;
    EngineScriptBindings bindings(game);
    LuaGameDelegate delegate;
    delegate.SetGameObject(&game);
    g_luaWrapper.SetEngineBindings(&bindings);
    ASSERT_TRUE(g_luaWrapper.Init());
    ASSERT_TRUE(FileSystem::Get().MountDirectory("common", VX_DATA_SOURCE_DIR "/common"));
    LuaWrapper::ResetErrorCounter();
    LogCapture log;
    ScriptConsoleLines console;

    delegate.LoadMainScript();
    delegate.OnInit();
    delegate.OnSwitchScene("Shelter");
    delegate.OnAfterSwitchScene();
    SequenceSystem& sequences = SequenceSystem::GetInstance();
    EXPECT_TRUE(sequences.IsEnabled());
    ASSERT_EQ(sequences.GetRunningCount(), 1) << log.All();
    // Two half-second actions, one after the other: done within 1.5 s.
    for (int update = 0; update < 5; ++update)
    {
        game.GetGameTimer().Tick(0.3f);
        sequences.Update();
    }
    EXPECT_EQ(sequences.GetRunningCount(), 0) << log.All();
    EXPECT_EQ(log.Count("SequenceSystem:: BeginSequenceAction MainDemoAction"), 2) << log.All();
    EXPECT_EQ(log.Count("SequenceSystem:: FinishSequenceAction MainDemoAction"), 2) << log.All();
    delegate.OnTick();
    delegate.OnTick();
    EXPECT_TRUE(delegate.CanSleep());
    delegate.OnQuit();
    delegate.OnClose();

    EXPECT_EQ(LuaWrapper::GetErrorCount(), 0) << log.All();
    const char* const expected[] = {"Main.lua: loaded",
                                    "Main.lua: Game:OnInit",
                                    "Main.lua: Game:OnSwitchScene Shelter",
                                    "Main.lua: Game:OnAfterSwitchScene",
                                    "Main.lua: playing MainDemo",
                                    "Main.lua: LuaGameDelegate:OnTick (first call)",
                                    "Main.lua: LuaGameDelegate:OnQuit",
                                    "Main.lua: Game:OnClose"};
    for (const char* line : expected)
        EXPECT_EQ(console.Count(line), 1) << line;
    for (const ScriptConsoleLines::Line& line : console.Get())
    {
        if (line.text.starts_with("Main.lua: "))
        {
            EXPECT_EQ(line.severity, kLogInfo) << line.text;
        }
    }

    sequences.Clear();
    sequences.Enable(false);
    FileSystem::Get().UnmountAll();
    g_luaWrapper.Close();
    g_luaWrapper.SetEngineBindings(nullptr);
}
