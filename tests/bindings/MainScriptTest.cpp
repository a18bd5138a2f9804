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

// The project's own main script, as shipped, on the engine's globals and
// the sample data's mounts.
class MainScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_delegate.SetGameObject(&m_game);
        g_luaWrapper.SetEngineBindings(&m_bindings);
        ASSERT_TRUE(g_luaWrapper.Init());
        ASSERT_TRUE(FileSystem::Get().MountDirectory("common", VX_DATA_SOURCE_DIR "/common"));
        ASSERT_TRUE(FileSystem::Get().MountDirectory("scenes", VX_DATA_SOURCE_DIR "/scenes"));
        LuaWrapper::ResetErrorCounter();
    }
    // Runs after a failed assertion too, so later tests find the program's
    // host, mounts and sequence system as they were.
    void TearDown() override
    {
        SequenceSystem::GetInstance().Clear();
        SequenceSystem::GetInstance().Enable(false);
        FileSystem::Get().UnmountAll();
        g_luaWrapper.Close();
        g_luaWrapper.SetEngineBindings(nullptr);
    }

    Game m_game;
    EngineScriptBindings m_bindings{m_game};
    LuaGameDelegate m_delegate;
};

// It loads, the hooks it defines answer the delegate without a script
// error, and a scene switch runs the scene's own script from "scenes" and
// plays the demonstration sequence of two script-defined actions on the
// game clock.
TEST_F(MainScriptTest, RunsOnTheEngineGlobals)
{
    LogCapture log;
    ScriptConsoleLines console;

    m_delegate.LoadMainScript();
    m_delegate.OnInit();
    m_delegate.OnSwitchScene("Shelter");
    m_delegate.OnAfterSwitchScene();
    // The sample scene's script ran: this bare scene has no lamp for it.
    EXPECT_EQ(console.Count("Shelter.lua: no entity named HallLamp"), 1) << log.All();
    EXPECT_EQ(log.Count("Cannot load script file"), 0) << log.All();
    SequenceSystem& sequences = SequenceSystem::GetInstance();
    EXPECT_TRUE(sequences.IsEnabled());
    ASSERT_EQ(sequences.GetRunningCount(), 1) << log.All();
    // Two half-second actions, one after the other: done within 1.5 s.
    for (int update = 0; update < 5; ++update)
    {
        m_game.GetGameTimer().Tick(0.3f);
        sequences.Update();
    }
    EXPECT_EQ(sequences.GetRunningCount(), 0) << log.All();
    EXPECT_EQ(log.Count("SequenceSystem:: BeginSequenceAction MainDemoAction"), 2) << log.All();
    EXPECT_EQ(log.Count("SequenceSystem:: FinishSequenceAction MainDemoAction"), 2) << log.All();
    m_delegate.OnTick();
    m_delegate.OnTick();
    EXPECT_TRUE(m_delegate.CanSleep());
    m_delegate.OnQuit();
    m_delegate.OnClose();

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
}
