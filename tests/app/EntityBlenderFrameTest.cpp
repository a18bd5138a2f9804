// Entity blenders as the running game drives them: each update step of the
// frame update advances every linked blender on the game clock.
#include "app/GameFakes.h"
#include "app/game/Game.h"
#include "app/game/GameInputFrameServices.h"
#include "app/program/ShellFakes.h"
#include "core/clock/EngineClock.h"
#include "core/clock/SimulationClock.h"
#include "core/profiler/Profiler.h"
#include "scene/EntityBlender.h"
#include "scene/entities/Entity.h"
#include "scene/entities/TriggerCheckQueue.h"

#include <gtest/gtest.h>

namespace
{
class EntityBlenderFrameTest : public ::testing::Test
{
protected:
    EntityBlenderFrameTest() : game(fakes::SteppedGameCollaborators(engine, network, profiler, triggers))
    {
        // The tick count is static and shared by the tests of the program, so it is set back
        // before Init first reads the time.
        fakes::SteppedClock::Ticks = 0;
        game.SetShellServices(&shell);
        game.SetFrameServices(&frameServices);
        game.Init(nullptr, 1280, 720, &delegate, nullptr, 0);
    }
    ~EntityBlenderFrameTest() override
    {
        game.Close();
        // frameServices is declared after game and therefore destroyed first, so the game has to
        // let go of it here.
        game.SetFrameServices(nullptr);
    }

    void RunFrame()
    {
        // The clock moves before the update, otherwise the frame would see no time pass. One call
        // adds 166,666 ticks, the fraction being cut off.
        fakes::SteppedClock::AdvanceSeconds(1.0 / 60.0);
        game.Update(true);
    }

    shellfakes::CallLog log;
    shellfakes::RecordingShell shell{log};
    shellfakes::RecordingDelegate delegate{log};
    EngineClock engine;
    SimulationClock network;
    Profiler profiler;
    TriggerCheckQueue triggers;
    // Built from references to the four members above, so it must stay declared after them.
    Game game;
    GameInputFrameServices frameServices{game};
};
} // namespace

TEST_F(EntityBlenderFrameTest, TheFrameUpdateRunsBlendsOnTheGameClockUntilTheyEnd)
{
    RunFrame();
    Entity entity;
    EntityBlender fading(&entity);
    EntityBlender orphan(nullptr);
    const Time start = game.GetGameTimer().GetGameTime();
    fading.Blend(0.0f, 0.25f, INTERPOLATION_LINEAR);
    orphan.SetColorMultiplier(Vector(0.5f, 0.5f, 0.5f, 1.0f));

    RunFrame();
    EXPECT_FALSE(orphan.IsLinked());
    // Frames without a step of the game clock leave the factor where it is.
    float elapsed = 0.0f;
    // Ten frames cover about 0.17 s. The limit makes a clock that never steps fail the assertion
    // below instead of looping forever.
    for (int frame = 0; frame < 10 && elapsed == 0.0f; ++frame)
    {
        elapsed = Time::ToSeconds(game.GetGameTimer().GetGameTime() - start);
        if (elapsed == 0.0f)
            RunFrame();
    }
    ASSERT_GT(elapsed, 0.0f);
    ASSERT_LT(elapsed, 0.25f);
    EXPECT_TRUE(fading.IsLinked());
    // The blend runs from 1 down to 0 in a straight line: 0.1 s into the 0.25 s, the factor is
    // 0.6.
    EXPECT_NEAR(fading.GetFactor(), 1.0f - elapsed / 0.25f, 1e-4f);

    // Thirty frames are half a second, twice the length of the blend.
    for (int frame = 0; frame < 30 && fading.IsLinked(); ++frame)
        RunFrame();
    EXPECT_FALSE(fading.IsLinked());
    EXPECT_EQ(fading.GetFactor(), 0.0f);
}
