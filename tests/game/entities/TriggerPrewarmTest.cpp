// The running scene's trigger list: which triggers it takes, the effects it
// prewarms when it takes one, and the presence updates of the live ones.
#include "effects/sfx/SFXEntity.h"
#include "effects/sfx/SFXTemplate.h"
#include "game/entities/TriggerEntitiesFixture.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/GameHooksStub.h"
#include "scene/hooks/EntityGameHooks.h"
#include "scene/hooks/EntityScriptHooks.h"
#include "scene/scheduler/ScriptSchedulerHelper.h"
#include "scene/templates/TriggerTemplate.h"

namespace triggertest
{
// A game whose game clock stands still, so that a pending effect start
// shows how far it was advanced.
class PrewarmClock : public fakes::GameHooksStub
{
public:
    ScriptSchedulerHelper* GetGameScheduler(bool gameplay) override
    {
        return gameplay ? nullptr : &Scheduler;
    }
    Time GetGameClockTime(bool) override { return Time::FromSeconds(5.0); }

    ScriptSchedulerHelper Scheduler;
};

// An effect template with the resource name the effect code reads.
struct GlowTemplate : SFXTemplate
{
    GlowTemplate() { SetResourceName("Glow"); }
};

class TriggerPrewarm : public TriggerEntities
{
protected:
    void SetUp() override
    {
        TriggerEntities::SetUp();
        m_previousHooks = EntityGameHooks::GetInstalled();
        EntityGameHooks::Install(&Clock);
        PlainTrigger.SetTypeId(ENTITY_TRIGGER);
        ASSERT_TRUE(Effect.SetPropertyFromString("Activation at start delay", "30"));
    }
    void TearDown() override
    {
        TriggerEntities::TearDown();
        RenderTaskStream::FlushTasks(true);
        EntityGameHooks::Install(m_previousHooks);
    }

    SFXEntity* PlaceEffect(Entity* parent)
    {
        return SFXEntity::From(
            Manager._CreateEntityInGame(&Effect, parent, Matrix::ONE, 0, SafePointer<Player>()));
    }
    // Seconds until the effect's delayed start.
    static float Pending(SFXEntity* effect)
    {
        return EntityScriptHooks::GetCallbackRemainingTime(effect, kSFXCallbackDelayedStart,
                                                           SCRIPTCALL_GAMETIME);
    }

    GlowTemplate Effect;
    // The engine's own trigger kind.
    TriggerTemplate PlainTrigger;
    PrewarmClock Clock;

private:
    EntityGameHooks* m_previousHooks = nullptr;
};

// Only a trigger tagged "ArdenhallDLC" prewarms, and only its direct effect
// children, once, when the scene takes it.
TEST_F(TriggerPrewarm, TakingATaggedTriggerAdvancesItsDirectEffectsOnce)
{
    for (const bool tagged : {true, false})
    {
        SCOPED_TRACE(tagged ? "tagged" : "not tagged");
        Entity* made =
            Manager._CreateEntityInGame(&GameTrigger, nullptr, At(kTriggerPlace), 0, SafePointer<Player>());
        DravonTriggerEntity* trigger = DravonTriggerEntity::From(made);
        ASSERT_NE(trigger, nullptr);
        if (tagged)
            trigger->AddTag(NameString("ArdenhallDLC"));
        SFXEntity* child = PlaceEffect(trigger);
        auto* holder = new Entity();
        holder->SetParent(trigger);
        SFXEntity* grandchild = PlaceEffect(holder);
        ASSERT_TRUE(child && grandchild);
        ASSERT_NEAR(Pending(child), 30.0f, 1e-3f);

        Scene->AddEntity(trigger);
        Scene->AddEntity(trigger);
        EXPECT_NEAR(Pending(child), tagged ? 10.0f : 30.0f, 1e-3f);
        EXPECT_NEAR(Pending(grandchild), 30.0f, 1e-3f);
        Manager.DestroyEntity(trigger);
    }
}

// The scene takes the loaded gameplay triggers when it starts and those
// added later, each once, leaves other triggers alone, updates the
// presence of the live ones and forgets the gone ones.
TEST_F(TriggerPrewarm, TheSceneListsItsGameplayTriggersOnceAndDropsGoneOnes)
{
    auto* loaded = DravonTriggerEntity::From(
        Manager._CreateEntityInGame(&GameTrigger, nullptr, At(kTriggerPlace), 0, SafePointer<Player>()));
    Entity* plain =
        Manager._CreateEntityInGame(&PlainTrigger, nullptr, At(kTriggerPlace), 0, SafePointer<Player>());
    ASSERT_TRUE(loaded && plain);
    Scene = &DravonScene::StartNew();
    ASSERT_EQ(Scene->GetTriggers().Size(), 1);
    EXPECT_EQ(Scene->GetTriggers()[0].Get(), loaded);

    DravonTriggerEntity* added = PlaceGameTrigger("Added");
    Scene->AddEntity(plain);
    Scene->AddEntity(added);
    ASSERT_EQ(Scene->GetTriggers().Size(), 2);
    added->SetOnEnterMessage(NameString(kEntered));
    DravonGameEntity* scout = PlaceCharacter("Scout");
    ASSERT_NE(scout, nullptr);
    Enter(*added, *scout);

    Manager.DestroyEntity(loaded);
    Scene->UpdateScene();
    ASSERT_EQ(Scene->GetTriggers().Size(), 1);
    EXPECT_EQ(Scene->GetTriggers()[0].Get(), added);
    EXPECT_EQ(Counter(*scout, kEntered), 0) << "the live trigger's presence was updated";
}
} // namespace triggertest
