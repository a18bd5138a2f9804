#include "ScriptConsoleLines.h"
#include "bindings/support/MainScriptFixture.h"
#include "support/LogCapture.h"

#include "core/log/GameConsole.h"
#include "script/LuaWrapper.h"
#include "sequences/SequenceSystem.h"

#include <gtest/gtest.h>

// The project's own main script, as shipped, on the engine's globals and
// the sample data's mounts.
class MainScriptTest : public MainScriptFixture
{
};

// It loads, the hooks it defines answer the delegate without a script
// error, the scene's own script from "scenes" runs without it during a
// switch, and the switch plays the demonstration sequence of two
// script-defined actions on the game clock. On a switch to the scene's
// variation the scene's own script runs the variation's too.
TEST_F(MainScriptTest, RunsOnTheEngineGlobals)
{
    LogCapture log;
    ScriptConsoleLines console;

    m_delegate.LoadMainScript();
    m_delegate.OnInit();
    SwitchScene("Shelter");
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

    // The sample project's one variation, whatever an earlier test read.
    g_projectConfig.m_sceneVariations.SetSize(0);
    g_projectConfig.m_sceneVariations.Add(NameString("ColdNight"));
    SwitchScene("Shelter", 0);
    g_projectConfig.m_sceneVariations.SetSize(0);
    EXPECT_EQ(console.Count("Shelter_ColdNight.lua: a cold night falls on the shelter"), 1) << log.All();
    EXPECT_EQ(console.Count("Shelter.lua: no entity named HallLamp"), 2) << log.All();
    EXPECT_EQ(log.Count("Cannot load script file"), 0) << log.All();
    EXPECT_EQ(console.Count("Main.lua: Game:OnSwitchScene Shelter"), 2);
    EXPECT_EQ(console.Count("Main.lua: Game:OnAfterSwitchScene"), 2);
    EXPECT_EQ(console.Count("Main.lua: playing MainDemo"), 2) << "one demonstration per switch";
    m_delegate.OnTick();
    m_delegate.OnTick();
    EXPECT_TRUE(m_delegate.CanSleep());
    m_delegate.OnQuit();
    m_delegate.OnClose();

    EXPECT_EQ(LuaWrapper::GetErrorCount(), 0) << log.All();
    const char* const expected[] = {"Main.lua: loaded", "Main.lua: Game:OnInit",
                                    "Main.lua: DravonGameDelegate:OnTick (first call)",
                                    "Main.lua: DravonGameDelegate:OnQuit", "Main.lua: Game:OnClose"};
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
