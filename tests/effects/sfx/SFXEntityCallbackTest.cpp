// The effect entity's starts, restarts and deletion on injected clocks: a
// game whose game-clock scheduler the test moves, and a system scheduler run
// at the engine clock's time. What reaches the effect is read from the
// render task stream (tasks posted and the size of the last one) and from
// the context being replaced; the effect's finish comes from the test.
#include "core/clock/EngineClock.h"
#include "core/random/RandomLCG.h"
#include "effects/EffectTestScene.h"
#include "effects/sfx/SFXContext.h"
#include "effects/sfx/SFXDefinition.h"
#include "effects/sfx/SFXElementDefinition.h"
#include "effects/sfx/SFXEntity.h"
#include "effects/sfx/SFXTemplate.h"
#include "scene/GameHooksStub.h"
#include "scene/hooks/EntityGameHooks.h"
#include "scene/hooks/EntityScriptHooks.h"
#include "scene/scheduler/ScriptSchedulerHelper.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace effecttest;

namespace sfxentitycallbacks
{
// Payload bytes of an effect command with `dataBytes` of its own: handler
// address, sub-command, context.
constexpr u32 EffectCommandBytes(u32 dataBytes)
{
    return 8 + 4 + 8 + dataBytes;
}
constexpr u32 kStartBytes = EffectCommandBytes(2);
constexpr u32 kAdvanceBytes = EffectCommandBytes(4);

// An effect entity whose finish the test decides.
class FinishingEffect : public SFXEntity
{
public:
    bool Finished = false;

protected:
    bool IsEffectFinished() const override { return Finished; }
};

struct FinishingTemplate : Named<SFXTemplate>
{
    FinishingTemplate() : Named<SFXTemplate>("Fire") {}
    Entity* CreateEntity() override { return new FinishingEffect(); }
};

// An element drawn in the passes the test gives.
class PassElement : public SFXElementDefinition
{
public:
    explicit PassElement(u32 passes) { SetPassMask(passes); }
};

// A running game whose game clock the test moves.
class ClockedGame : public fakes::GameHooksStub
{
public:
    ScriptSchedulerHelper* GetGameScheduler(bool gameplay) override
    {
        return gameplay ? nullptr : &Scheduler;
    }
    Time GetGameClockTime(bool) override { return Now; }

    ScriptSchedulerHelper Scheduler;
    Time Now = Time::FromSeconds(5.0);
};

// The shared generator's first draw after seeding with `seed`.
float FirstDraw(u32 seed)
{
    return static_cast<float>(seed >> 16) / 65536.0f;
}

class SFXEntityCallbacks : public EffectScene
{
protected:
    void SetUp() override
    {
        EffectScene::SetUp();
        EntityGameHooks::Install(&Game);
        SetSystemScheduler(&SystemScheduler);
        SeedRandomLCG(kSeed);
        ASSERT_TRUE(Template.GetDefinition()->SetPropertyFromString("Delete timeout", "2.5"));
    }
    void TearDown() override
    {
        if (Entity* entity = Effect.Get())
            Manager.DestroyEntity(entity);
        SetSystemScheduler(nullptr);
        EntityGameHooks::Install(nullptr);
        EffectScene::TearDown();
    }

    FinishingEffect* Place(const char* startDelay)
    {
        EXPECT_TRUE(Template.SetPropertyFromString("Activation at start delay", startDelay));
        Entity* made = CreateInGame(Template);
        Effect = made;
        return static_cast<FinishingEffect*>(made);
    }

    // Moves the game clock (a hair further, so that what is due at the end
    // is not missed by rounding) and runs what became due on both
    // schedulers.
    void Advance(float seconds)
    {
        Game.Now = Game.Now + Time::FromSeconds(seconds + 1e-4f);
        Game.Scheduler.Update(Game.Now, nullptr);
        SystemScheduler.Update(GetEngineClock().GetTime(), nullptr);
    }

    float Pending(i32 code, u32 clock = SCRIPTCALL_GAMETIME)
    {
        return EntityScriptHooks::GetCallbackRemainingTime(Effect.Get(), code, clock);
    }

    // Live (not cancelled) entries of `code` on the game clock.
    i32 LiveCallbacks(i32 code) const
    {
        i32 count = 0;
        for (i32 i = 0; i < Game.Scheduler.GetCount(); ++i)
        {
            const ScheduledScriptCall& call = Game.Scheduler.GetCall(i);
            if ((call.Flags & kScheduledScriptText) == 0 && call.CallbackId == code &&
                call.Owner.Get() == Effect.Get())
                ++count;
        }
        return count;
    }

    // Runs the posted tasks; how many there were.
    static u64 RunPosted()
    {
        const u64 before = RenderTaskStream::GetExecutedTaskCount();
        Sync();
        return RenderTaskStream::GetExecutedTaskCount() - before;
    }

    static constexpr u32 kSeed = 0x00030000u;
    ClockedGame Game;
    ScriptSchedulerHelper SystemScheduler;
    FinishingTemplate Template;
    SafePointer<Entity> Effect;
};

TEST_F(SFXEntityCallbacks, AStartDelayBelowAMillisecondStartsAtOnceElseThroughTheDelayedStart)
{
    struct Case
    {
        const char* Delay;
        bool AtOnce;
    } const cases[] = {{"0", true}, {"0.0005", true}, {"0.001", false}, {"0.75", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Delay);
        SeedRandomLCG(kSeed);
        FinishingEffect* effect = Place(c.Delay);
        ASSERT_NE(effect, nullptr);
        SFXContext* first = effect->GetEffectContext();
        ASSERT_NE(first, nullptr);
        RunPosted();
        EXPECT_EQ(first->IsPlaying(), c.AtOnce);
        if (c.AtOnce)
        {
            EXPECT_LT(Pending(kSFXCallbackDelayedStart), 0.0f);
            EXPECT_NEAR(Pending(kSFXCallbackDeletionCheck), 1.0f + FirstDraw(kSeed), 1e-3f);
            EXPECT_NEAR(Pending(kSFXCallbackFetchBounds, SCRIPTCALL_SYSTEMTIME), 0.0f, 1e-6f);
        }
        else
        {
            EXPECT_NEAR(Pending(kSFXCallbackDelayedStart), std::stof(c.Delay), 1e-3f);
            EXPECT_LT(Pending(kSFXCallbackDeletionCheck), 0.0f) << "nothing to delete before the start";
            Advance(std::stof(c.Delay));
            SFXContext* started = effect->GetEffectContext();
            ASSERT_NE(started, nullptr);
            EXPECT_NE(started, first) << "the start builds a fresh effect";
            RunPosted();
            EXPECT_TRUE(started->IsPlaying());
            EXPECT_GT(Pending(kSFXCallbackDeletionCheck), 1.0f);
        }
        Manager.DestroyEntity(effect);
    }
}

TEST_F(SFXEntityCallbacks, AdvancingAcrossAPendingStartStartsAndPassesOnTheRest)
{
    FinishingEffect* effect = Place("1.5");
    ASSERT_NE(effect, nullptr);
    SFXContext* waiting = effect->GetEffectContext();
    RunPosted();

    // Short of the start: only the delay shrinks, the effect hears nothing.
    effect->AdvanceTime(1.0f);
    EXPECT_EQ(RunPosted(), 0u);
    EXPECT_EQ(effect->GetEffectContext(), waiting);
    EXPECT_NEAR(Pending(kSFXCallbackDelayedStart), 0.5f, 1e-3f);
    EXPECT_EQ(LiveCallbacks(kSFXCallbackDelayedStart), 1);

    // Across it: a fresh, started effect advanced by what is left over.
    effect->AdvanceTime(2.0f);
    EXPECT_LT(Pending(kSFXCallbackDelayedStart), 0.0f);
    SFXContext* started = effect->GetEffectContext();
    EXPECT_NE(started, waiting);
    EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), kAdvanceBytes);
    RunPosted();
    EXPECT_TRUE(started->IsPlaying());

    // Playing: the time goes straight to the effect.
    effect->AdvanceTime(0.25f);
    EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), kAdvanceBytes);
    EXPECT_EQ(RunPosted(), 1u);
    EXPECT_EQ(effect->GetEffectContext(), started);
}

TEST_F(SFXEntityCallbacks, BreakingEveryLoopBeforeTheStartKeepsTheRemainingDelay)
{
    FinishingEffect* effect = Place("1.5");
    ASSERT_NE(effect, nullptr);
    Advance(0.5f);

    // A named loop leaves the pending start alone.
    effect->BreakLoop("Burn");
    EXPECT_NEAR(Pending(kSFXCallbackDelayedStart), 1.0f, 1e-3f);

    effect->BreakLoop(nullptr);
    EXPECT_LT(Pending(kSFXCallbackDelayedStart), 0.0f);
    EXPECT_NEAR(Pending(kSFXCallbackDelayedStartBreakLoops), 1.0f, 1e-3f);

    SFXContext* waiting = effect->GetEffectContext();
    Advance(1.0f);
    SFXContext* started = effect->GetEffectContext();
    EXPECT_NE(started, waiting);
    EXPECT_LT(Pending(kSFXCallbackDelayedStartBreakLoops), 0.0f);
    RunPosted();
    EXPECT_TRUE(started->IsPlaying());
}

// While the game is paused its clock runs on but its scheduler does not: a
// delayed start that fell due then is still pending, and a loop break or a
// time advance still reaches it.
TEST_F(SFXEntityCallbacks, AStartThatFellDueInAPauseIsStillPending)
{
    FinishingEffect* effect = Place("1.5");
    ASSERT_NE(effect, nullptr);
    Game.Now = Game.Now + Time::FromSeconds(2.0);

    effect->BreakLoop(nullptr);
    EXPECT_EQ(LiveCallbacks(kSFXCallbackDelayedStart), 0);
    EXPECT_EQ(LiveCallbacks(kSFXCallbackDelayedStartBreakLoops), 1) << "the break waits for the start";

    SFXContext* waiting = effect->GetEffectContext();
    effect->AdvanceTime(0.25f);
    EXPECT_NE(effect->GetEffectContext(), waiting) << "the overdue start runs at once";
    EXPECT_EQ(LiveCallbacks(kSFXCallbackDelayedStartBreakLoops), 0);
}

TEST_F(SFXEntityCallbacks, AFinishedEffectDeletesItsEntityAfterTheDeleteTimeout)
{
    FinishingEffect* effect = Place("0");
    ASSERT_NE(effect, nullptr);
    const float firstCheck = Pending(kSFXCallbackDeletionCheck);

    // Still running at the first check: checked again 1 to 2 seconds later.
    Advance(firstCheck);
    const float secondCheck = Pending(kSFXCallbackDeletionCheck);
    EXPECT_GE(secondCheck, 1.0f);
    EXPECT_LT(secondCheck, 2.0f);
    EXPECT_LT(Pending(kSFXCallbackDelete), 0.0f);

    effect->Finished = true;
    Advance(secondCheck);
    EXPECT_NEAR(Pending(kSFXCallbackDelete), 2.5f, 1e-3f);
    EXPECT_LT(Pending(kSFXCallbackDeletionCheck), 0.0f);
    Advance(2.4f);
    EXPECT_NE(Effect.Get(), nullptr);
    Advance(0.1f);
    EXPECT_EQ(Effect.Get(), nullptr) << "deleted once the timeout ran out";
}

TEST_F(SFXEntityCallbacks, ClearingDeleteAtStopEndsTheChainAndSettingItTwiceSchedulesOneCheck)
{
    FinishingEffect* effect = Place("0");
    ASSERT_NE(effect, nullptr);
    effect->Finished = true;
    Advance(Pending(kSFXCallbackDeletionCheck));
    ASSERT_GT(Pending(kSFXCallbackDelete), 0.0f);

    // A scheduled deletion does nothing once the entity no longer wants it.
    effect->SetDeleteAtStop(false);
    Advance(3.0f);
    ASSERT_NE(Effect.Get(), nullptr);
    EXPECT_EQ(LiveCallbacks(kSFXCallbackDeletionCheck), 0);

    effect->SetDeleteAtStop(true);
    effect->SetDeleteAtStop(true);
    EXPECT_EQ(LiveCallbacks(kSFXCallbackDeletionCheck), 1);
    EXPECT_TRUE(effect->IsDeleteAtStop());
}

TEST_F(SFXEntityCallbacks, AnEndlessEffectIsNeverDeleted)
{
    FinishingEffect* effect = Place("0");
    ASSERT_NE(effect, nullptr);
    for (int i = 0; i < 20; ++i)
        Advance(1.0f);
    EXPECT_NE(Effect.Get(), nullptr);
    EXPECT_LT(Pending(kSFXCallbackDelete), 0.0f);
    EXPECT_EQ(LiveCallbacks(kSFXCallbackDeletionCheck), 1) << "still checking, one check at a time";
}

TEST_F(SFXEntityCallbacks, ARestartBuildsAFreshStartedEffectAndStartsTheChainOver)
{
    FinishingEffect* effect = Place("0");
    ASSERT_NE(effect, nullptr);
    effect->Finished = true;
    Advance(Pending(kSFXCallbackDeletionCheck));
    ASSERT_GT(Pending(kSFXCallbackDelete), 0.0f);
    SFXContext* before = effect->GetEffectContext();

    effect->Restart(0, false);
    EXPECT_NE(effect->GetEffectContext(), before);
    EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), kStartBytes);
    EXPECT_LT(Pending(kSFXCallbackDelete), 0.0f);
    EXPECT_EQ(LiveCallbacks(kSFXCallbackDeletionCheck), 1);
    EXPECT_LT(Pending(kSFXCallbackFetchBounds, SCRIPTCALL_SYSTEMTIME), 0.0f) << "no bounds asked for";
    EXPECT_EQ(effect->GetEnforcedRenderingFlags() & kSFXEnforcedBoundsKnown, 0u);
    RunPosted();
    EXPECT_TRUE(effect->GetEffectContext()->IsPlaying());
}

TEST_F(SFXEntityCallbacks, WithoutARunningGameNothingIsScheduled)
{
    EntityGameHooks::Install(nullptr);
    LogCapture log;
    FinishingEffect* effect = Place("0.5");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(log.Contains("Cannot schedule callback [1] because the game is not active")) << log.All();
    EntityGameHooks::Install(&Game);
    EXPECT_LT(Pending(kSFXCallbackDelayedStart), 0.0f);
}

TEST_F(SFXEntityCallbacks, ThePassFlagsFollowTheElementsPasses)
{
    struct Case
    {
        u32 Passes;
        u32 Enforced;
    } const cases[] = {
        {0, 0},
        {0x1, 0x20},
        {0x10, 0x20},
        {0x2, 0x40},
        {0x8, 0x80},
        {0x20, 0x200},
        {0x1 | 0x2 | 0x8 | 0x20, 0x2E0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Passes);
        FinishingTemplate passes;
        passes.GetDefinition()->AddElement(new PassElement(c.Passes));
        passes.GetDefinition()->ValidateElements(true);
        Entity* made = CreateInEditor(passes);
        ASSERT_NE(made, nullptr);
        made->SetEnforcedRenderingFlags(made->GetEnforcedRenderingFlags() | kSFXEnforcedPassBits);
        made->RecreateRenderingContext(true);
        EXPECT_EQ(made->GetEnforcedRenderingFlags() & kSFXEnforcedPassBits, c.Enforced);
        Manager.DestroyEntity(made);
        Sync();
    }
}

TEST_F(SFXEntityCallbacks, DebugDrawingShowsTheUnitBoxAndOnRequestTheComputedOne)
{
    Entity* made = CreateInEditor(Template);
    Effect = made;
    auto* effect = static_cast<FinishingEffect*>(made);
    const BoundingBox4 computed{Vector(-2.0f, 0.0f, -1.0f, 1.0f), Vector(2.0f, 3.0f, 1.0f, 1.0f)};
    ASSERT_TRUE(made->SetPropertyFromString("Display real bounding box", "1"));
    made->SetLocalBoundingBox(computed);
    EXPECT_EQ(made->GetLocalBounds().max, BoundingBox4::UNITCUBE3D.max)
        << "the entity's box stays the unit box";

    Vector magenta;
    Template.GetWireframeColor().ToLinearVector(magenta);
    struct Case
    {
        u32 Flags;
        Vector Colour;
    } const cases[] = {{0, magenta}, {0x2, Vector(1.0f, 1.0f, 1.0f, 1.0f)}};
    for (const Case& c : cases)
    {
        Draws.Boxes.clear();
        effect->DrawEditorHelpers(c.Flags);
        ASSERT_EQ(Draws.Boxes.size(), 2u);
        EXPECT_EQ(Draws.Boxes[0].Max, BoundingBox4::UNITCUBE3D.max);
        EXPECT_EQ(Draws.Boxes[1].Min, computed.min);
        EXPECT_EQ(Draws.Boxes[1].Max, computed.max);
        EXPECT_EQ(Draws.Boxes[0].Colour, c.Colour) << c.Flags;
        EXPECT_EQ(Draws.Boxes[1].Colour, c.Colour) << c.Flags;
    }
    effect->SetDisplayRealBoundingBox(false);
    Draws.Boxes.clear();
    effect->DrawEditorHelpers(0);
    EXPECT_EQ(Draws.Boxes.size(), 1u);
}
} // namespace sfxentitycallbacks
