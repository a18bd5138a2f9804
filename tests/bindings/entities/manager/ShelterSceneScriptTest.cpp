/*
 * Executes the Shelter scene script through the script host and checks the lamp's position, the
 * console lines and the scheduled call. The fixture mounts the scenes folder and registers the
 * lamp's script class; a case then spawns the lamp, or leaves it out, before it runs the script.
 * The timed case also runs the main script first and moves the game timer and scheduler by hand.
 */
#include "bindings/ScriptConsoleLines.h"
#include "support/SourcePaths.h"
#include "bindings/entities/EntityScriptScene.h"
#include "support/LogCapture.h"

#include "filesystem/FileSystem.h"
#include "script/ScriptCallInterface.h"

#include <gtest/gtest.h>
#include <vector>

// The sample scene's script (data/scenes/Shelter.lua), run the way the game
// runs a scene's script: "<scene>.lua" from the "scenes" mount, on a scene
// that holds the lamp it looks for.
class ShelterSceneScriptTest : public EntityScriptScene
{
protected:
    void SetUp() override
    {
        EntityScriptScene::SetUp();
        ASSERT_TRUE(FileSystem::Get().MountDirectory("scenes", (testsupport::DataSourceDir() + "/scenes").c_str()));
        // The class has to be known to the host before a case spawns an entity from a template
        // that names it.
        m_host.RegisterClass("ShelterLamp", "Entity");
    }
    void TearDown() override
    {
        // This also drops the "common" mount that the timed case adds for itself.
        FileSystem::Get().UnmountAll();
        EntityScriptScene::TearDown();
    }
};

TEST_F(ShelterSceneScriptTest, MovesTheHallLampAndSchedulesItsCall)
{
    Entity* lamp = Spawn(MakeTemplate("Shelter/Lamp", "ShelterLamp"), "HallLamp");
    ASSERT_NE(lamp, nullptr);
    LogCapture log;
    ScriptConsoleLines console;
    ASSERT_TRUE(m_host.ExecuteFile("Shelter", "scenes", true)) << log.All();

    const Vector& position = lamp->GetGlobalLocationMatrix().rows[3];
    EXPECT_FLOAT_EQ(position.x, 4.6f);
    EXPECT_FLOAT_EQ(position.y, -1.7f);
    EXPECT_FLOAT_EQ(position.z, 0.0f);
    EXPECT_EQ(console.Count("Shelter.lua: found HallLamp"), 1);
    EXPECT_EQ(console.Count("Shelter.lua: moved HallLamp to 4.6, -1.7, 0"), 1);
    EXPECT_EQ(console.Count("Shelter.lua: scheduled OnShelterReady on HallLamp"), 1);
    EXPECT_EQ(log.Count("Cannot schedule script"), 0) << log.All();
}

// The call the scene schedules comes due a second of game time later and
// reaches the lamp's OnShelterReady through the main script's scheduler
// helper, as it does in the game.
TEST_F(ShelterSceneScriptTest, TheLampReportsBackThroughTheMainScriptsHelper)
{
    ASSERT_TRUE(FileSystem::Get().MountDirectory("common", (testsupport::DataSourceDir() + "/common").c_str()));
    m_host.RegisterClass("DravonGameDelegate", nullptr);
    Spawn(MakeTemplate("Shelter/Lamp", "ShelterLamp"), "HallLamp");
    LogCapture log;
    ScriptConsoleLines console;
    // The error count is reached without an instance, so the case compares it with its value at
    // the start and not with zero.
    const i32 errorsBefore = LuaWrapper::GetErrorCount();
    ASSERT_TRUE(m_host.ExecuteFile("Main", "common/scripts", true)) << log.All();
    ASSERT_TRUE(m_host.ExecuteFile("Shelter", "scenes", true)) << log.All();

    // The timer moves first, since the scheduler is handed the game time read after the tick.
    // Ticks of 0.5 and 0.6 give 0.5 and then 1.1 seconds, on either side of the one second delay.
    const auto runDueCalls = [this](float seconds)
    {
        m_game.GetGameTimer().Tick(seconds);
        m_game.GetGameScheduler().Update(m_game.GetGameTimer().GetGameTime(),
                                         ScriptCallInterface::GetInstalled());
    };
    runDueCalls(0.5f);
    EXPECT_EQ(console.Count("Shelter.lua: HallLamp is ready"), 0) << "due only after a second";
    runDueCalls(0.6f);
    EXPECT_EQ(console.Count("Shelter.lua: HallLamp is ready"), 1) << log.All();
    EXPECT_EQ(LuaWrapper::GetErrorCount(), errorsBefore) << log.All();
}

TEST_F(ShelterSceneScriptTest, WarnsWithoutTheLamp)
{
    ScriptConsoleLines console;
    ASSERT_TRUE(m_host.ExecuteFile("Shelter", "scenes", true));
    bool warned = false;
    for (const ScriptConsoleLines::Line& line : console.Get())
    {
        // rfind with start 0 can match only at the beginning, so a result of 0 means the line
        // starts with that text.
        EXPECT_NE(line.text.rfind("Shelter.lua: found", 0), 0u) << line.text;
        warned =
            warned || (line.text == "Shelter.lua: no entity named HallLamp" && line.severity == kLogWarning);
    }
    EXPECT_TRUE(warned);
}
