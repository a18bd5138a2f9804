// The shipped stove fire from the built sample data: its template loads with
// its five elements and validates; an entity of it plays, publishes the
// render side's bounds, lets its "Burn" loop go when told (as the script row
// does) and deletes itself once the effect has finished and the delete
// timeout has run out. The game and system clocks are the test's; the
// effect's frames run on the render thread.
#include "core/clock/EngineClock.h"
#include "support/SourcePaths.h"
#include "effects/sfx/SFXContext.h"
#include "effects/sfx/SFXDefinition.h"
#include "effects/sfx/SFXElementDefinition.h"
#include "effects/sfx/SFXEntity.h"
#include "effects/sfx/SFXTemplate.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/templates/TemplateManager.h"
#include "scene/GameHooksStub.h"
#include "scene/hooks/EntityGameHooks.h"
#include "scene/scheduler/ScriptSchedulerHelper.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace stovefireintegration
{
class ClockedGame : public fakes::GameHooksStub
{
public:
    ScriptSchedulerHelper* GetGameScheduler(bool gameplay) override
    {
        return gameplay ? nullptr : &Scheduler;
    }
    Time GetGameClockTime(bool) override { return Now; }

    ScriptSchedulerHelper Scheduler;
    Time Now = Time::FromSeconds(1.0);
};

// Runs `work` on the render thread, in order with the tasks posted before.
void OnRenderThread(const std::function<void()>& work)
{
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        [](u32, RenderTaskReader& reader) { (*reader.ReadPointer<const std::function<void()>>())(); }, 0,
        RenderTaskWriter::kPointerBytes);
    writer.WritePointer(&work);
    RenderTaskStream::FlushTasks(true);
}

class StoveFire : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        EntityGameHooks::Install(&Game);
        SetSystemScheduler(&SystemScheduler);
    }
    void TearDown() override
    {
        if (Entity* entity = Effect.Get())
            Manager.DestroyEntity(entity);
        RenderTaskStream::FlushTasks(true);
        SetSystemScheduler(nullptr);
        EntityGameHooks::Install(nullptr);
        BuiltDataFixture::TearDown();
    }

    SFXTemplate* LoadFire()
    {
        return SFXTemplate::Of(TemplateManager::Get().GetTemplate("shelter/stovefire", true));
    }

    // One frame of `seconds` on every clock: the effect on the render thread,
    // then what became due on both schedulers.
    void Frame(SFXContext* context, float seconds)
    {
        Game.Now = Game.Now + Time::FromSeconds(seconds);
        const Time now = Game.Now;
        OnRenderThread([&] { context->Update(now, seconds, now, seconds, now, seconds); });
        Game.Scheduler.Update(Game.Now, nullptr);
        SystemScheduler.Update(GetEngineClock().GetTime(), nullptr);
    }

    static bool PlayingOnRenderThread(SFXContext* context)
    {
        bool playing = false;
        OnRenderThread([&] { playing = context->IsPlaying(); });
        return playing;
    }

    ClockedGame Game;
    ScriptSchedulerHelper SystemScheduler;
    SafePointer<Entity> Effect;
    LogCapture Log;
};

TEST_F(StoveFire, TheSampleTemplateLoadsItsFiveElementsAndValidates)
{
    SFXTemplate* fire = LoadFire();
    ASSERT_NE(fire, nullptr) << Log.All();
    SFXDefinition* definition = fire->GetDefinition();
    ASSERT_NE(definition, nullptr);
    std::vector<std::string> kinds;
    std::vector<std::string> names;
    for (i32 i = 0; i < definition->GetElementCount(); ++i)
    {
        SFXElementDefinition* element = definition->GetElement(i);
        ASSERT_NE(element, nullptr);
        element->Validate(true);
        kinds.emplace_back(element->GetClassName());
        names.emplace_back(element->GetDescription() != nullptr ? element->GetDescription() : "");
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"SFXQuadElementDefinition", "SFXPointLightElementDefinition",
                                               "SFXParticleElementDefinition", "SFXSoundElementDefinition",
                                               "SFXEmbeddedSfxElementDefinition"}));
    EXPECT_EQ(names, (std::vector<std::string>{"Flame", "Glow", "Smoke", "Crackle", "Sparks"}));
    ASSERT_EQ(definition->GetElementCount(), 5);
    EXPECT_NE(definition->GetElement(0)->GetPassMask(), 0u) << "the flame draws";
    EXPECT_EQ(definition->GetElement(1)->GetPassMask(), 2u) << "the glow is a light";
    EXPECT_EQ(fire->GetActivityTimer(), kSFXActivityTimerGame);
    EXPECT_FALSE(Log.Contains("Resource loading failed")) << Log.All();
}

TEST_F(StoveFire, PlaysPublishesBoundsLetsItsLoopGoAndDeletesItself)
{
    SFXTemplate* fire = LoadFire();
    ASSERT_NE(fire, nullptr) << Log.All();
    Effect = Manager._CreateEntityInGame(fire, nullptr, Matrix::ONE, 0, SafePointer<Player>());
    SFXEntity* entity = SFXEntity::From(Effect.Get());
    ASSERT_NE(entity, nullptr);
    SFXContext* context = entity->GetEffectContext();
    ASSERT_NE(context, nullptr);
    RenderTaskStream::FlushTasks(true);
    EXPECT_TRUE(PlayingOnRenderThread(context));

    // Burning: the loop holds it however long it runs; the bounds arrive.
    constexpr float kStep = 1.0f / 30.0f;
    for (int i = 0; i < 90; ++i)
        Frame(context, kStep);
    ASSERT_NE(Effect.Get(), nullptr);
    EXPECT_FALSE(context->IsFinished());
    EXPECT_NE(entity->GetEnforcedRenderingFlags() & kSFXEnforcedBoundsKnown, 0u) << "bounds published";
    // The grid and the visibility test place the fire by those bounds, not
    // by the unit box the entity answers: its smoke rises well above it.
    EXPECT_GT(entity->ComputeWorldBounds().max.y, 2.0f);

    entity->BreakLoop("Burn");
    bool finished = false;
    for (int i = 0; i < 30 * 10 && Effect.Get() != nullptr; ++i)
    {
        finished = finished || context->IsFinished();
        Frame(context, kStep);
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(Effect.Get(), nullptr) << "deleted after the delete timeout";
}
} // namespace stovefireintegration
