/*
 * Runs BaseAnimation through FixedPoseAnimation, from the choice of a clock to the tables that map
 * bones to poses. An animation picks its timer by the clock bits in its flags, or uses a custom
 * one it was given, and its time step and weight fade follow that timer. The tests therefore tick
 * timers by hand and then call Update, which brings a running fade up to the clock's present time.
 * Starting and finishing also involve a MeshHierarchyInstance, which owns a started animation and
 * counts those that drive position or rotation.
 */
#include "scene/animation/BaseAnimation.h"
#include "scene/animation/MeshEvaluationWorkspace.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyInstance.h"

#include "AnimationClockTestKit.h"
#include "MeshHierarchyFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// Assigns the flags instead of adding to them, so the default ANIMFLAG_SOUNDS is gone unless the
// caller passes it.
AnimationParams WithFlags(u32 flags)
{
    AnimationParams params;
    params.Flags = flags;
    return params;
}

// Every timer ticked once with its own step, so both the step and the time
// tell which one an animation reads.
class DistinctClocks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clocks.game.Tick(0.01f);
        clocks.gameplay.Tick(0.02f);
        clocks.system.Tick(0.03f);
        clocks.smoothGameplay.Tick(0.04f);
        clocks.smoothGame.Tick(0.05f);
    }

    TestAnimationClocks clocks;
};
} // namespace

TEST_F(DistinctClocks, ClockBitsChooseTheTimer)
{
    struct Case
    {
        u32 flags;
        float step;
    };
    // The clock bits count as a group. Testing them one by one would let gameplay plus smooth game
    // time pick one of those two, with a step of 0.02 or 0.05; the expected 0.01 is the game
    // timer's.
    const Case cases[] = {
        {ANIMFLAG_GAMETIME, 0.01f},
        {ANIMFLAG_GAMEPLAYTIME, 0.02f},
        {ANIMFLAG_SYSTEMTIME, 0.03f},
        {ANIMFLAG_SMOOTHGAMEPLAYTIME, 0.04f},
        {ANIMFLAG_SMOOTHGAMETIME, 0.05f},
        // Mixed clock bits are no clock of their own: the game timer.
        {0x30, 0.01f},
        {0xF0, 0.01f},
        {ANIMFLAG_GAMEPLAYTIME | ANIMFLAG_SMOOTHGAMETIME, 0.01f},
        // The other bits do not matter.
        {ANIMFLAG_SYSTEMTIME | ANIMFLAG_LOOP | ANIMFLAG_BACKWARDS | ANIMFLAG_STARTAFTERATTACK, 0.03f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        const FixedPoseAnimation animation(WithFlags(c.flags));
        EXPECT_FLOAT_EQ(animation.GetTimeStep(), c.step);
        EXPECT_NEAR(Time::ToSeconds(animation.GetClockTime()), c.step, 1e-6f);
    }
}

TEST_F(DistinctClocks, CustomTimerAndTimeFlags)
{
    FixedPoseAnimation animation(WithFlags(ANIMFLAG_LOOP | ANIMFLAG_SMOOTHGAMETIME));

    // Only the clock bits are exchanged: the smooth game time bit goes, the loop bit stays, and
    // the backwards bit in the argument is ignored.
    animation.SetTimeFlags(ANIMFLAG_GAMEPLAYTIME | ANIMFLAG_BACKWARDS);
    EXPECT_EQ(animation.GetParams().Flags, ANIMFLAG_LOOP | ANIMFLAG_GAMEPLAYTIME);
    EXPECT_FLOAT_EQ(animation.GetTimeStep(), 0.02f);

    GameTimer custom;
    custom.Tick(0.5f);
    // A custom timer clears the clock bits, leaving only the loop bit.
    animation.SetTimer(&custom);
    EXPECT_EQ(animation.GetParams().Flags, ANIMFLAG_LOOP);
    EXPECT_FLOAT_EQ(animation.GetTimeStep(), 0.5f);
    // Clock bits set later do not outrank the custom timer.
    animation.SetTimeFlags(ANIMFLAG_SYSTEMTIME);
    EXPECT_FLOAT_EQ(animation.GetTimeStep(), 0.5f);
    EXPECT_NEAR(Time::ToSeconds(animation.GetClockTime()), 0.5f, 1e-6f);

    animation.ToggleBackwards();
    EXPECT_NE(animation.GetParams().Flags & ANIMFLAG_BACKWARDS, 0u);
    animation.ToggleBackwards();
    EXPECT_EQ(animation.GetParams().Flags & ANIMFLAG_BACKWARDS, 0u);
}

TEST(AnimationClocks, MissingTimersReadAsZero)
{
    GameTimer game;
    game.Tick(0.25f);
    // Only the game timer is present. Its step of 0.25 would show if an animation fell back to it
    // for a missing timer.
    const ScopedAnimationClocks installed(AnimationClockSet{&game, nullptr, nullptr, nullptr, nullptr});
    for (u32 flags :
         {ANIMFLAG_GAMEPLAYTIME, ANIMFLAG_SYSTEMTIME, ANIMFLAG_SMOOTHGAMEPLAYTIME, ANIMFLAG_SMOOTHGAMETIME})
    {
        SCOPED_TRACE(flags);
        const FixedPoseAnimation animation(WithFlags(flags));
        EXPECT_EQ(animation.GetTimeStep(), 0.0f);
        EXPECT_EQ(animation.GetClockTime(), Time::ZERO);
    }
    EXPECT_EQ(AnimationClocks::GetEngineFrame(), 0u);
    EXPECT_EQ(AnimationClocks::GetGameFrame(), 1u);
    EXPECT_FLOAT_EQ(FixedPoseAnimation(WithFlags(0)).GetTimeStep(), 0.25f);
}

TEST(AnimationClocks, ScopeRestoresThePreviousSet)
{
    GameTimer outer;
    GameTimer inner;
    const ScopedAnimationClocks first(AnimationClockSet{&outer, nullptr, nullptr, nullptr, &outer});
    {
        const ScopedAnimationClocks second(AnimationClockSet{&inner, nullptr, nullptr, nullptr, nullptr});
        // The setters change the installed set in place, and SetGameTimers keeps the system entry
        // while it puts null in for the game timer. Leaving the block has to undo these changes
        // along with the second set.
        AnimationClocks::SetSystemTimer(&inner);
        EXPECT_EQ(AnimationClocks::Get().system, &inner);
        AnimationClocks::SetGameTimers(nullptr, &inner, nullptr, nullptr);
        EXPECT_EQ(AnimationClocks::Get().game, nullptr);
        EXPECT_EQ(AnimationClocks::Get().gameplay, &inner);
        EXPECT_EQ(AnimationClocks::Get().system, &inner);
    }
    EXPECT_EQ(AnimationClocks::Get().game, &outer);
    EXPECT_EQ(AnimationClocks::Get().gameplay, nullptr);
    EXPECT_EQ(AnimationClocks::Get().system, &outer);
}

TEST(BaseAnimation, WeightFadesOnItsOwnClock)
{
    TestAnimationClocks clocks;
    MeshHierarchy hierarchy;
    MeshHierarchyInstance instance(0, 0, nullptr);
    MeshEvaluationWorkspace workspace;

    AnimationParams params = WithFlags(ANIMFLAG_GAMEPLAYTIME);
    params.WeightMultiplier = 0.5f;
    FixedPoseAnimation animation(params);
    EXPECT_EQ(animation.GetFadeWeight(), 0.0f);
    EXPECT_FALSE(animation.IsFadeActive());

    // The arguments start with target and duration. From 0 to 1 within 1 s, a quarter second gives
    // 0.25, and the multiplier of 0.5 turns that into a blend weight of 0.125.
    animation.FadeWeight(1.0f, 1.0f, INTERPOLATION_LINEAR);
    clocks.gameplay.Tick(0.25f);
    clocks.game.Tick(5.0f); // another clock: no effect
    animation.Update(workspace, hierarchy, instance);
    EXPECT_NEAR(animation.GetFadeWeight(), 0.25f, 1e-5f);
    EXPECT_NEAR(animation.GetBlendWeight(), 0.125f, 1e-5f);

    // A paused clock freezes the fade.
    clocks.gameplay.Pause(true);
    clocks.gameplay.Tick(0.5f);
    animation.Update(workspace, hierarchy, instance);
    EXPECT_NEAR(animation.GetFadeWeight(), 0.25f, 1e-5f);
    EXPECT_EQ(animation.GetTimeStep(), 0.0f);
    clocks.gameplay.Pause(false);

    // A new fade starts from where the running one is.
    animation.FadeWeight(0.0f, 0.5f, INTERPOLATION_LINEAR);
    // Half of the 0.5 s has gone by, so the weight is half way from 0.25 to 0, which is 0.125. A
    // fade that started from 1 would be at 0.5.
    clocks.gameplay.Tick(0.25f);
    animation.Update(workspace, hierarchy, instance);
    EXPECT_NEAR(animation.GetFadeWeight(), 0.125f, 1e-5f);
    clocks.gameplay.Tick(0.5f);
    animation.Update(workspace, hierarchy, instance);
    EXPECT_EQ(animation.GetFadeWeight(), 0.0f);
    EXPECT_FALSE(animation.IsFadeActive());
}

TEST(BaseAnimation, ZeroLengthFadesSetTheWeightAtOnce)
{
    TestAnimationClocks clocks;
    for (float duration : {0.0f, -1.0f})
    {
        SCOPED_TRACE(duration);
        FixedPoseAnimation animation(WithFlags(0));
        // Leaves a 2 s fade running, which the next call has to replace. No Update follows, so
        // FadeWeight itself must set the weight.
        animation.FadeWeight(1.0f, 2.0f, INTERPOLATION_SINE);
        animation.FadeWeight(0.75f, duration, INTERPOLATION_SINE);
        EXPECT_EQ(animation.GetFadeWeight(), 0.75f);
        EXPECT_FALSE(animation.IsFadeActive());
    }
}

namespace
{
// A civilian skeleton whose tree is the root node alone, and the instance,
// workspace and clocks to run animations on it.
class RunningAnimation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hierarchy_fixture::Build(hierarchy, hierarchy_fixture::Civilian(), 12);
        hierarchy.ParseAnimationTree(nullptr, "Test");
        ASSERT_EQ(hierarchy.GetTreeNodeCount(), 1u);
    }

    // Starts an animation with `params` on the root node; the instance owns
    // it.
    FixedPoseAnimation* Start(const AnimationParams& params)
    {
        auto animation = std::make_unique<FixedPoseAnimation>(params);
        // The unique_ptr keeps ownership until the start has succeeded. On failure it deletes the
        // animation and the caller gets null; releasing it earlier would leak it then.
        if (!instance.StartAnimation(hierarchy, hierarchy.GetTreeNode(0).name, animation.get(), 1.0f, 1.0f))
            return nullptr;
        return animation.release();
    }

    // The order matters: members are destroyed from last to first, so the instance and the
    // animations it owns go before the hierarchy and the clocks.
    TestAnimationClocks clocks;
    MeshHierarchy hierarchy;
    MeshHierarchyInstance instance{12, 1, nullptr};
    MeshEvaluationWorkspace workspace;
};
} // namespace

TEST_F(RunningAnimation, StartAfterAttackHoldsTheClockUntilBlendedIn)
{
    struct Case
    {
        float attack;
        // Updates (0.1 s each) before the clock runs.
        int heldUpdates;
    };
    // The fade ends once its time has passed the attack time.
    for (const Case& c : {Case{0.0f, 0}, Case{0.25f, 2}})
    {
        SCOPED_TRACE(c.attack);
        AnimationParams params = WithFlags(ANIMFLAG_STARTAFTERATTACK);
        params.AttackTime = c.attack;
        FixedPoseAnimation* animation = Start(params);
        ASSERT_NE(animation, nullptr);
        // With an attack of 0.25, the updates at 0.1 s and 0.2 s are held and the one at 0.3 s
        // runs. An attack of 0 holds nothing, so the first update already runs.
        for (int update = 0; update <= c.heldUpdates; ++update)
        {
            SCOPED_TRACE(update);
            clocks.TickAll(0.1f);
            animation->Update(workspace, hierarchy, instance);
            if (update < c.heldUpdates)
            {
                // Only the step reads 0 while waiting. The fade must go on with the clock, or the
                // wait would never end.
                EXPECT_TRUE(animation->HasState(BaseAnimation::kStateWaitingForAttack));
                EXPECT_EQ(animation->GetTimeStep(), 0.0f);
            }
            else
            {
                // The update that ends the wait gets the full step of 0.1, not just the 0.05 past
                // the attack time.
                EXPECT_FALSE(animation->HasState(BaseAnimation::kStateWaitingForAttack));
                EXPECT_FLOAT_EQ(animation->GetTimeStep(), 0.1f);
                EXPECT_EQ(animation->GetFadeWeight(), 1.0f);
            }
        }
        // Both cases share the fixture's instance, so this animation is stopped before the next
        // one starts.
        instance.StopAllAnimations(hierarchy, 0, 0.0f);
    }
}

TEST_F(RunningAnimation, FinishSendsItsEventOnceAndStopsDriving)
{
    RecordingAnimationCallback callback;
    AnimationParams params = WithFlags(ANIMFLAG_POSITIONDRIVE | ANIMFLAG_ROTATIONDRIVE);
    params.Id = 42;
    params.AttackTime = 0.0f;
    params.CallbackObject = &callback;
    FixedPoseAnimation* animation = Start(params);
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(instance.GetPositionDriveCount(), 1);
    ASSERT_EQ(instance.GetRotationDriveCount(), 1);

    // Finish tells the receiver, takes the animation off both drive counts and starts a fade to 0
    // over the given 1 s. The event has reachedEnd false, since the animation was stopped from
    // outside.
    animation->Finish(hierarchy, instance, 1.0f);
    ASSERT_EQ(callback.events.size(), 1u);
    EXPECT_FALSE(callback.events[0].cooldown);
    EXPECT_EQ(callback.events[0].id, 42);
    EXPECT_FALSE(callback.events[0].reachedEnd);
    EXPECT_TRUE(animation->IsFinishing());
    EXPECT_TRUE(animation->HasState(BaseAnimation::kStateFinishingSent));
    EXPECT_EQ(instance.GetPositionDriveCount(), 0);
    EXPECT_EQ(instance.GetRotationDriveCount(), 0);
    EXPECT_FALSE(
        animation->HasState(BaseAnimation::kStateDrivesPosition | BaseAnimation::kStateDrivesRotation));

    // Half way through the blend-out (an inverse half sine), a second finish
    // neither sends nor restarts the fade.
    clocks.TickAll(0.5f);
    animation->Update(workspace, hierarchy, instance);
    // Half of the time gives sin(pi/4), about 0.707, where a linear fade would be at 0.5.
    const float halfWay = animation->GetFadeWeight();
    EXPECT_NEAR(halfWay, std::sin(0.25f * 3.14159265f), 1e-4f);
    // A length of 0 would drop the weight to 0 at once if this call started a new fade. The clock
    // has not moved since the last update, so the weights can be compared exactly. The drive count
    // must stay 0 too and not be lowered a second time.
    animation->Finish(hierarchy, instance, 0.0f);
    animation->Update(workspace, hierarchy, instance);
    EXPECT_EQ(callback.events.size(), 1u);
    EXPECT_EQ(animation->GetFadeWeight(), halfWay);
    EXPECT_TRUE(animation->IsFadeActive());
    EXPECT_EQ(instance.GetPositionDriveCount(), 0);
}

TEST_F(RunningAnimation, FinishAfterTheEndEventOrWithoutReceiver)
{
    RecordingAnimationCallback callback;
    AnimationParams params;
    params.CallbackObject = &callback;
    FixedPoseAnimation* reachedEnd = Start(params);
    ASSERT_NE(reachedEnd, nullptr);
    // Sets by hand the state of an animation whose event is already out. Finish then sends nothing
    // but still starts finishing.
    reachedEnd->SetState(BaseAnimation::kStateFinishingSent);
    reachedEnd->Finish(hierarchy, instance, 0.2f);
    EXPECT_TRUE(callback.events.empty());
    EXPECT_TRUE(reachedEnd->IsFinishing());

    FixedPoseAnimation* orphan = nullptr;
    {
        // Destroyed at the end of the block, before Finish. The params hold it weakly, so Finish
        // finds no receiver, yet the event is still marked as sent.
        RecordingAnimationCallback gone;
        AnimationParams orphanParams;
        orphanParams.CoexistMask = 1; // keeps the first one's fade as it is
        orphanParams.CallbackObject = &gone;
        orphan = Start(orphanParams);
        ASSERT_NE(orphan, nullptr);
    }
    orphan->Finish(hierarchy, instance, 0.2f);
    EXPECT_TRUE(orphan->IsFinishing());
    EXPECT_TRUE(orphan->HasState(BaseAnimation::kStateFinishingSent));
}

TEST(BaseAnimation, BoneTablesAndPoses)
{
    LogCapture log;
    MeshHierarchy hierarchy;
    FixedPoseAnimation animation(AnimationParams{});
    EXPECT_EQ(animation.GetBoneList()[0], BaseAnimation::kNoBone);
    EXPECT_EQ(animation.GetPoses(), nullptr);

    // Bones take slots in list order: bone 4 gets slot 0, bone 0 slot 1 and bone 9 slot 2, with
    // the end mark after them at 3.
    ASSERT_TRUE(animation.BindList({4, 0, 9}));
    EXPECT_EQ(animation.GetPoseCount(), 3u);
    EXPECT_EQ(animation.GetBoneList()[2], 9);
    EXPECT_EQ(animation.GetBoneList()[3], BaseAnimation::kNoBone);
    AnimationBonePose pose;
    pose.rotation = Quaternion{0.0f, 1.0f, 0.0f, 0.0f};
    pose.position = Vector{1.0f, 2.0f, 3.0f, 0.0f};
    pose.scale = Vector{2.0f, 2.0f, 2.0f, 0.0f};
    // Takes a slot, not a bone: slot 1 belongs to bone 0, which is read back below. Bone 4 in slot
    // 0 keeps the identity rotation and the scale of 1 it got from binding.
    animation.SetPose(1, pose);

    struct Case
    {
        i32 bone;
        bool hasPose;
    };
    for (const Case& c : {Case{4, true}, Case{0, true}, Case{9, true}, Case{1, false}, Case{-1, false},
                          Case{254, false}, Case{255, false}, Case{1000, false}})
    {
        SCOPED_TRACE(c.bone);
        Quaternion rotation{9.0f, 9.0f, 9.0f, 9.0f};
        Vector position;
        Vector scale;
        EXPECT_EQ(animation.GetBonePose(c.bone, rotation, position, scale), c.hasPose);
        if (!c.hasPose)
        {
            EXPECT_EQ(rotation.x, 9.0f); // untouched
        }
    }
    Quaternion rotation;
    Vector position;
    Vector scale;
    ASSERT_TRUE(animation.GetBonePose(0, rotation, position, scale));
    EXPECT_EQ(rotation.y, 1.0f);
    EXPECT_EQ(position, pose.position);
    EXPECT_EQ(scale, pose.scale);
    ASSERT_TRUE(animation.GetBonePose(4, rotation, position, scale));
    EXPECT_EQ(rotation.w, 1.0f);
    EXPECT_EQ(scale, (Vector{1.0f, 1.0f, 1.0f, 0.0f}));

    // Two tracks of one name: the later pose wins the slot.
    ASSERT_TRUE(animation.BindList({2, 2}));
    EXPECT_EQ(animation.GetBoneSlot(2), 1);

    // The base Bind unbinds; a bad list binds nothing and says why.
    animation.Bind(hierarchy, 0, 0);
    EXPECT_EQ(animation.GetPoseCount(), 0u);
    EXPECT_EQ(animation.GetBoneSlot(2), BaseAnimation::kNoBone);
    // The list is refused as a whole: bone 1 stands before the bad entry and still gets no slot.
    EXPECT_FALSE(animation.BindList({1, BaseAnimation::kNoBone}));
    EXPECT_EQ(animation.GetBoneSlot(1), BaseAnimation::kNoBone);
    EXPECT_TRUE(log.Contains("no bone"));
    // 256 entries are one too many. It is the length that fails here, since a repeated bone is
    // allowed, as {2, 2} shows.
    EXPECT_FALSE(animation.BindList(std::vector<u8>(256, 0)));
    EXPECT_TRUE(log.Contains("at most 255"));

    // The base end pose is the rest pose.
    animation.GetEndPose(0, rotation, position, scale);
    EXPECT_EQ(rotation.w, 1.0f);
    EXPECT_EQ(position, Vector{});
    EXPECT_EQ(scale.x, 1.0f);
}
