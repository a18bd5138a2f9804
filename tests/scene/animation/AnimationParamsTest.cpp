/*
 * Checks how an AnimationParams gets its values by construction, by LoadDefaults and by copying.
 * Scramble moves the plain fields away from their defaults, and ExpectDefaults or a field-by-field
 * comparison then shows what a reset or a copy did. Scramble does not touch the callback, the sync
 * object or the follow-ups, so a test that needs them sets them itself. Follow-ups nest whole
 * AnimationParams, which is why copies are also checked two levels down.
 */
#include "scene/animation/AnimationParams.h"
#include "scene/animation/AnimationCallbackObject.h"
#include "scene/animation/AnimationSoundSyncObject.h"

#include <gtest/gtest.h>

namespace
{
// Every field away from its default, so a field that is not copied or not
// reset shows.
void Scramble(AnimationParams& params)
{
    params.Flags = ANIMFLAG_LOOP | ANIMFLAG_QUEUE;
    params.Id = 7;
    params.AnimationIndex = 3;
    params.CoexistMask = 0x5;
    params.AttackTime = 1.5f;
    params.AutoFinishTime = 0.7f;
    params.OverrideProgress = 0.25f;
    params.SpeedMultiplier = -2.0f;
    params.DesiredMovementSpeed = 4.0f;
    params.StartTimeOffset = 0.1f;
    params.StartProgress = 0.6f;
    params.SyncMask = 0x30;
    params.TargetingModeIndex = 2;
    params.WeightMultiplier = 0.5f;
    params.FollowUpIndex = 1;
}

// Holds only what construction and LoadDefaults have in common. DesiredMovementSpeed, SyncMask and
// FollowUps are not checked here, because LoadDefaults keeps them and a scrambled object would
// fail; the caller checks those three.
void ExpectDefaults(const AnimationParams& params)
{
    EXPECT_EQ(params.Flags, ANIMFLAG_SOUNDS);
    EXPECT_EQ(params.Id, -1);
    EXPECT_EQ(params.AnimationIndex, -1);
    EXPECT_EQ(params.CoexistMask, 0u);
    EXPECT_FLOAT_EQ(params.AttackTime, 0.3f);
    EXPECT_FLOAT_EQ(params.AutoFinishTime, 0.3f);
    EXPECT_FLOAT_EQ(params.OverrideProgress, -1.0f);
    EXPECT_FLOAT_EQ(params.SpeedMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(params.StartTimeOffset, 0.0f);
    EXPECT_FLOAT_EQ(params.StartProgress, 0.0f);
    EXPECT_EQ(params.TargetingModeIndex, -1);
    EXPECT_TRUE(params.SyncObject.IsNull());
    EXPECT_TRUE(params.CallbackObject.IsNull());
    EXPECT_FLOAT_EQ(params.WeightMultiplier, 1.0f);
    EXPECT_EQ(params.FollowUpIndex, 0u);
}
} // namespace

TEST(AnimationParams, ConstructionAndLoadDefaults)
{
    const AnimationParams fresh;
    ExpectDefaults(fresh);
    EXPECT_FLOAT_EQ(fresh.DesiredMovementSpeed, 0.0f);
    EXPECT_EQ(fresh.SyncMask, 0u);
    EXPECT_TRUE(fresh.FollowUps.IsEmpty());

    // LoadDefaults leaves the desired speed, the sync mask and the queue.
    AnimationCallbackObject callback;
    AnimationParams params;
    Scramble(params);
    // Scramble leaves CallbackObject null, so without this line the null check after the reset
    // would prove nothing.
    params.CallbackObject = &callback;
    ASSERT_EQ(params.AddFollowUp(NameString("Civilian_Walk"), AnimationParams()), 0);
    params.LoadDefaults();
    ExpectDefaults(params);
    EXPECT_FLOAT_EQ(params.DesiredMovementSpeed, 4.0f);
    EXPECT_EQ(params.SyncMask, 0x30u);
    EXPECT_EQ(params.FollowUps.Size(), 1);
}

TEST(AnimationParams, CopiesEveryFieldAndNestedFollowUps)
{
    AnimationCallbackObject callback;
    AnimationSoundSyncObject sync(nullptr);
    AnimationParams inner;
    inner.Id = 11;
    AnimationParams middle;
    middle.Id = 12;
    // Two levels of nesting: source holds middle, and middle holds inner with Id 11. A copy that
    // took only the top level would lose or share that 11.
    middle.AddFollowUp(NameString("Inner"), inner);

    AnimationParams source;
    Scramble(source);
    source.CallbackObject = &callback;
    source.SyncObject = &sync;
    source.AddFollowUp(NameString("Middle"), middle);
    source.AddFollowUp(NameString("Second"), AnimationParams());

    AnimationParams copy(source);
    AnimationParams assigned;
    // The target already has an entry. Assignment has to replace the queue, leaving Middle and
    // Second; appending would give a size of 3 below.
    assigned.AddFollowUp(NameString("Stale"), AnimationParams());
    assigned = source;

    for (const AnimationParams* params : {&copy, &assigned})
    {
        EXPECT_EQ(params->Flags, source.Flags);
        EXPECT_EQ(params->Id, 7);
        EXPECT_EQ(params->AnimationIndex, 3);
        EXPECT_EQ(params->CoexistMask, 0x5u);
        EXPECT_FLOAT_EQ(params->AttackTime, 1.5f);
        EXPECT_FLOAT_EQ(params->AutoFinishTime, 0.7f);
        EXPECT_FLOAT_EQ(params->OverrideProgress, 0.25f);
        EXPECT_FLOAT_EQ(params->SpeedMultiplier, -2.0f);
        EXPECT_FLOAT_EQ(params->DesiredMovementSpeed, 4.0f);
        EXPECT_FLOAT_EQ(params->StartTimeOffset, 0.1f);
        EXPECT_FLOAT_EQ(params->StartProgress, 0.6f);
        EXPECT_EQ(params->SyncMask, 0x30u);
        EXPECT_EQ(params->TargetingModeIndex, 2);
        EXPECT_EQ(params->CallbackObject.Get(), &callback);
        EXPECT_EQ(params->SyncObject.Get(), &sync);
        EXPECT_FLOAT_EQ(params->WeightMultiplier, 0.5f);
        EXPECT_EQ(params->FollowUpIndex, 1u);
        ASSERT_EQ(params->FollowUps.Size(), 2);
        EXPECT_TRUE(params->FollowUps[0].name.Equals("Middle"));
        EXPECT_TRUE(params->FollowUps[1].name.Equals("Second"));
        ASSERT_EQ(params->FollowUps[0].params.FollowUps.Size(), 1);
        EXPECT_EQ(params->FollowUps[0].params.FollowUps[0].params.Id, 11);
    }

    // The copies own their queues: changing the source leaves them alone.
    source.FollowUps[0].params.FollowUps[0].params.Id = 99;
    // The nested Id has to be changed before the clear, which removes the path to it. copy must
    // still read 11, not 99, and assigned must keep its two entries.
    source.FollowUps.Clear();
    EXPECT_EQ(copy.FollowUps[0].params.FollowUps[0].params.Id, 11);
    EXPECT_EQ(assigned.FollowUps.Size(), 2);
}

TEST(AnimationParams, CopiedPointersAreWeak)
{
    // Declared outside the block so that it outlives callback, which it only references.
    AnimationParams copy;
    {
        AnimationCallbackObject callback;
        AnimationParams source;
        source.CallbackObject = &callback;
        copy = source;
        EXPECT_EQ(copy.CallbackObject.Get(), &callback);
    }
    EXPECT_TRUE(copy.CallbackObject.IsNull());
}
