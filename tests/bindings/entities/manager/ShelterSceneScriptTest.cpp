#include "bindings/ScriptConsoleLines.h"
#include "bindings/entities/EntityScriptScene.h"
#include "support/LogCapture.h"

#include "filesystem/FileSystem.h"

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
        ASSERT_TRUE(FileSystem::Get().MountDirectory("scenes", VX_DATA_SOURCE_DIR "/scenes"));
        m_host.RegisterClass("ShelterLamp", "Entity");
    }
    void TearDown() override
    {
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
    EXPECT_FLOAT_EQ(position.x, 2.0f);
    EXPECT_FLOAT_EQ(position.y, 0.0f);
    EXPECT_FLOAT_EQ(position.z, 3.0f);
    EXPECT_EQ(console.Count("Shelter.lua: found HallLamp"), 1);
    EXPECT_EQ(console.Count("Shelter.lua: moved HallLamp to 2, 0, 3"), 1);
    EXPECT_EQ(console.Count("Shelter.lua: scheduled OnShelterReady on HallLamp"), 1);
    EXPECT_EQ(log.Count("Cannot schedule script"), 0) << log.All();
}

TEST_F(ShelterSceneScriptTest, WarnsWithoutTheLamp)
{
    ScriptConsoleLines console;
    ASSERT_TRUE(m_host.ExecuteFile("Shelter", "scenes", true));
    bool warned = false;
    for (const ScriptConsoleLines::Line& line : console.Get())
    {
        EXPECT_NE(line.text.rfind("Shelter.lua: found", 0), 0u) << line.text;
        warned =
            warned || (line.text == "Shelter.lua: no entity named HallLamp" && line.severity == kLogWarning);
    }
    EXPECT_TRUE(warned);
}
