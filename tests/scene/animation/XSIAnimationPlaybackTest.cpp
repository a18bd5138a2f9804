/*
 * Drives single animations through a rig: each test starts one with chosen parameters and timing,
 * advances it in fixed steps and compares the result with hand-worked numbers. Position is in
 * seconds, while progress is position divided by the full, untrimmed length, so a trimmed
 * animation stops short of progress 1. Events are gathered by a recording callback and reports by
 * a log capture, which lets the tests check how often something was sent as well as whether it
 * was.
 */
#include "XSIAnimationTestKit.h"
#include "scene/templates/MeshTemplate.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// The keyframe animation's clock: where it starts, how its position moves,
// wraps and clamps, and the events and fades at the ends of a one-shot play.

using namespace xsitest;

namespace
{
// Flattens the recorded events into text so that one vector comparison checks their kind, id,
// order and number together. With id 7 the results are "cooldown 7", "finishing 7 reached end" or
// "finishing 7 stopped"; how the play ended is left out for a cooldown.
std::vector<std::string> EventNames(const RecordingAnimationCallback& callback)
{
    std::vector<std::string> names;
    for (const RecordingAnimationCallback::Event& event : callback.events)
        names.push_back((event.cooldown ? "cooldown " : "finishing ") + std::to_string(event.id) +
                        (event.cooldown     ? ""
                         : event.reachedEnd ? " reached end"
                                            : " stopped"));
    return names;
}
} // namespace

// The offset e counts from the end the play starts at: forward the position is e, backward it is
// the length minus e, and both are clamped to the animation. Row two gives 2 x 0.25 + 0.1 = 0.6,
// and the same offsets backward give 2 - 0.6 = 1.4.
TEST(XSIAnimationPlayback, StartsWhereOffsetsAndDirectionPutIt)
{
    struct Case
    {
        u32 flags;
        float startProgress;
        float startOffset;
        float expected;
    };
    // Length 2 s: e = 2 x StartProgress + StartTimeOffset.
    const Case cases[] = {
        {0, 0.0f, 0.0f, 0.0f},
        {0, 0.25f, 0.1f, 0.6f},
        {0, 0.9f, 0.5f, 2.0f}, // past the end: the end
        {ANIMFLAG_BACKWARDS, 0.0f, 0.0f, 2.0f},
        {ANIMFLAG_BACKWARDS, 0.25f, 0.1f, 1.4f},
        {ANIMFLAG_BACKWARDS, 1.0f, 0.5f, 0.0f}, // before the start: the start
    };
    XSIRig rig;
    for (const Case& c : cases)
    {
        AnimationParams params = Params(c.flags);
        params.StartProgress = c.startProgress;
        params.StartTimeOffset = c.startOffset;
        EXPECT_NEAR(c.expected, rig.Start(params, Timing{2.0f}).GetPosition(), 1e-6f)
            << c.flags << " " << c.startProgress << " " << c.startOffset;
    }
}

TEST(XSIAnimationPlayback, MovementSpeedMatchingSetsTheMultiplierOnceAndClearsItsFlag)
{
    struct Case
    {
        float movementSpeed;
        // Desired speed over the animation's own: 3 / 2 = 1.5. A movement speed of 0 must not be
        // divided by, so there the 0.7 stays.
        float expectedMultiplier;
    };
    // Desired speed 3; the request's own multiplier is 0.7. An animation
    // without movement keeps the multiplier, the flag goes either way.
    const Case cases[] = {{2.0f, 1.5f}, {0.0f, 0.7f}};
    XSIRig rig;
    for (const Case& c : cases)
    {
        AnimationParams params = Params(ANIMFLAG_MATCHMOVEMENTSPEED | ANIMFLAG_LOOP);
        params.DesiredMovementSpeed = 3.0f;
        params.SpeedMultiplier = 0.7f;
        XSIAnimation& animation = rig.Start(params, Timing{1.0f, 0.0f, 0.0f, c.movementSpeed});
        EXPECT_FLOAT_EQ(c.expectedMultiplier, animation.GetParams().SpeedMultiplier) << c.movementSpeed;
        // Compares the whole flag word: the matching bit has to be gone and the loop bit has to
        // survive.
        EXPECT_EQ(ANIMFLAG_LOOP, animation.GetParams().Flags);
        EXPECT_FLOAT_EQ(c.movementSpeed, animation.GetMovementSpeed());

        // A reused start request carries the flag again.
        params.DesiredMovementSpeed = 1.0f;
        animation.SetParams(params);
        // The new multiplier is worked out from the request alone, 1 / 2 = 0.5, and does not build
        // on the 1.5 set at the start.
        EXPECT_FLOAT_EQ(c.movementSpeed > 0.0f ? 1.0f / c.movementSpeed : 0.7f,
                        animation.GetParams().SpeedMultiplier);
        EXPECT_EQ(ANIMFLAG_LOOP, animation.GetParams().Flags);
    }
}

TEST(XSIAnimationPlayback, TrimmedLoopWrapsAtThePlayedLength)
{
    // 1 s with 3 removed frames: 0.9 s are played.
    XSIRig rig;
    XSIAnimation& animation = rig.Start(Params(ANIMFLAG_LOOP), Timing{1.0f, XSIAnimation::TrimmedTimeOf(3)});
    EXPECT_NEAR(0.9f, animation.GetPlayedLength(), 1e-6f);
    rig.Step(0.95f);
    EXPECT_NEAR(0.05f, animation.GetPosition(), 1e-5f);

    // Starts at 0.95 because that step has already been taken. In hundredths the time is 95 + 8i,
    // which is odd, while the seams are multiples of 90, so no sample comes closer than 0.01 s to
    // a seam and rounding cannot put the two sides of the comparison in different rounds.
    float time = 0.95f;
    for (int i = 0; i < 60; ++i)
    {
        rig.Step(0.08f);
        time += 0.08f;
        EXPECT_NEAR(std::fmod(time, 0.9f), animation.GetPosition(), 1e-4f) << i;
        // Progress is taken of the full 1 s, so it tops out at 0.9 and not at 1.
        EXPECT_LE(animation.GetProgress(), 0.9f + 1e-6f) << i;
        EXPECT_NEAR(animation.GetPosition(), animation.GetProgress(), 1e-6f) << "progress is of the length";
    }
}

TEST(XSIAnimationPlayback, BackwardWrapKeepsThePositionInsideTheLoop)
{
    struct Case
    {
        u32 flags;
        float speed;
    };
    // Backward by flag or by a negative speed, looping or only wrapping time:
    // from the end, 0.3 s steps reach 0.7, 0.4, 0.1, then wrap to 0.8 (a plain
    // fmod would leave -0.2).
    const Case cases[] = {{ANIMFLAG_BACKWARDS | ANIMFLAG_LOOP, 1.0f},
                          {ANIMFLAG_BACKWARDS | ANIMFLAG_WRAPTIME, 1.0f},
                          {ANIMFLAG_LOOP, -1.0f}};
    XSIRig rig;
    for (const Case& c : cases)
    {
        AnimationParams params = Params(c.flags);
        params.SpeedMultiplier = c.speed;
        // With the backward flag, StartProgress 0 already means the end. A negative speed alone
        // does not turn the start around, so that case has to ask for the end itself.
        params.StartProgress = c.speed < 0.0f ? 1.0f : 0.0f;
        XSIAnimation& animation = rig.Start(params);
        EXPECT_TRUE(animation.IsPlayingBackward());
        for (const float expected : {0.7f, 0.4f, 0.1f, 0.8f, 0.5f})
        {
            rig.Step(0.3f);
            EXPECT_NEAR(expected, animation.GetPosition(), 1e-5f) << c.flags << " " << c.speed;
        }
    }
}

TEST(XSIAnimationPlayback, OneShotSendsCooldownAndFinishingOnceAndAutoFinishFadesOut)
{
    struct Case
    {
        u32 flags;
        // Updates of 0.125 s after which each event has gone out.
        int cooldownAt;
        int finishingAt;
        float endPosition;
    };
    // Length 1, cooldown 0.5, window 0.25. Forward: the cooldown point is at
    // 0.5 - 0.25 = 0.25, the window opens at 0.75. Backward from 1: the
    // cooldown point is at (1 - 0.5) - 0.25 = 0.25, the window at 0.25. The
    // queue has no follow-up to start, so it fades out as well.
    const Case cases[] = {
        {ANIMFLAG_AUTOFINISH, 2, 6, 1.0f},
        {ANIMFLAG_AUTOFINISH | ANIMFLAG_QUEUE, 2, 6, 1.0f},
        {ANIMFLAG_AUTOFINISH | ANIMFLAG_BACKWARDS, 6, 6, 0.0f},
    };
    MeshEntity owner;
    for (const Case& c : cases)
    {
        XSIRig rig({"Root"}, std::string(), &owner);
        RecordingAnimationCallback callback;
        AnimationParams params = Params(c.flags);
        params.AutoFinishTime = 0.25f;
        params.Id = 7;
        params.CallbackObject = &callback;
        XSIAnimation& animation = rig.Start(params, Timing{1.0f, 0.0f, 0.5f});
        // A new animation's weight starts at 0, so it is raised to 1 at once; otherwise the
        // fade-out would have nothing to take away.
        animation.FadeWeight(1.0f, 0.0f, INTERPOLATION_LINEAR);
        // Ten steps cover 1.25 s, past the end, so a repeated event would show up as an extra
        // entry. 0.125 is exact in binary, so the steps land precisely on 0.25 and 0.75.
        for (int update = 1; update <= 10; ++update)
        {
            rig.Step(0.125f);
            std::vector<std::string> expected;
            if (update >= c.cooldownAt)
                expected.push_back("cooldown 7");
            if (update >= c.finishingAt)
                expected.push_back("finishing 7 reached end");
            EXPECT_EQ(expected, EventNames(callback)) << c.flags << " update " << update;
            EXPECT_EQ(update >= c.finishingAt, animation.IsFinishing()) << update;
            // The fade starts at full weight on the finishing update and lasts 0.25 s, so one step
            // later 0.125 / 0.25, half of it, is gone.
            if (update == c.finishingAt + 1)
            {
                EXPECT_NEAR(0.5f, animation.GetFadeWeight(), 1e-5f) << "linear over the window";
            }
        }
        EXPECT_FLOAT_EQ(c.endPosition, animation.GetPosition());
        EXPECT_FALSE(animation.IsFadeActive());
        EXPECT_EQ(0.0f, animation.GetFadeWeight());
    }
}

TEST(XSIAnimationPlayback, WithoutAutoFinishAOneShotStandsAtItsEnd)
{
    XSIRig rig;
    AnimationParams params = Params(0);
    params.AutoFinishTime = 0.0f;
    // The second timing value is the trimmed time: 1 - 0.25 leaves 0.75 s to play, which the 2.5 s
    // of updates overrun.
    XSIAnimation& animation = rig.Start(params, Timing{1.0f, 0.25f});
    for (int i = 0; i < 5; ++i)
        rig.Step(0.5f);
    EXPECT_FLOAT_EQ(0.75f, animation.GetPosition()) << "clamped to the played length";
    EXPECT_FLOAT_EQ(0.75f, animation.GetProgress());
    EXPECT_FALSE(animation.IsFinishing());
    // Having sent the finishing event and being in the finishing state are separate: the end is
    // reported here although no fade-out begins.
    EXPECT_TRUE(animation.HasState(BaseAnimation::kStateFinishingSent));
}

TEST(XSIAnimationPlayback, OverrideProgressHoldsThePositionUntilFinishing)
{
    XSIRig rig;
    AnimationParams params = Params(0);
    // An override is a share of the length: 0.5 x 2 s holds the position at 1 s.
    params.OverrideProgress = 0.5f;
    params.AutoFinishTime = 0.0f;
    XSIAnimation& animation = rig.Start(params, Timing{2.0f});
    for (int i = 0; i < 3; ++i)
    {
        rig.Step(0.25f);
        EXPECT_FLOAT_EQ(1.0f, animation.GetPosition());
        EXPECT_FLOAT_EQ(0.5f, animation.GetProgress());
    }
    animation.Finish(rig.hierarchy, *rig.instance, 1.0f);
    rig.Step(0.25f);
    // 1 + 0.25 = 1.25. A clock that had kept running unseen from 0 would stand at 1 after these
    // four steps.
    EXPECT_FLOAT_EQ(1.25f, animation.GetPosition()) << "the clock runs on from the held point";
}

TEST(XSIAnimationPlayback, ZeroSpeedStandsStillWhileTheWeightFades)
{
    XSIRig rig;
    AnimationParams params = Params(ANIMFLAG_LOOP);
    params.SpeedMultiplier = 0.0f;
    params.StartProgress = 0.5f;
    XSIAnimation& animation = rig.Start(params);
    animation.FadeWeight(1.0f, 1.0f, INTERPOLATION_LINEAR);
    // The fade runs on update time, not on the animation's speed: each 0.25 s step adds a quarter
    // of the 1 s fade even at multiplier 0.
    for (const float weight : {0.25f, 0.5f, 0.75f})
    {
        rig.Step(0.25f);
        EXPECT_FLOAT_EQ(0.5f, animation.GetPosition());
        EXPECT_NEAR(weight, animation.GetFadeWeight(), 1e-5f);
    }
}

TEST(XSIAnimationPlayback, TrimThatLeavesNothingPlaysUntrimmedAndIsReportedOncePerPreset)
{
    // Two definitions whose presets are 0.1 s long: "Blink" removes exactly
    // its length (3 frames), "Wink" more than it (6 frames).
    MeshTemplate mesh;
    mesh.GetAnimations().SetSize(2);
    mesh.GetAnimations()[0].m_defaultPreset.m_name.Set("Blink");
    mesh.GetAnimations()[0].m_defaultPreset.m_removedFrames = 3;
    mesh.GetAnimations()[1].m_defaultPreset.m_name.Set("Wink");
    mesh.GetAnimations()[1].m_defaultPreset.m_removedFrames = 6;
    for (MeshTemplateAnimationDefinition& definition : mesh.GetAnimations())
        definition.m_defaultPreset.m_time = 0.1f;
    mesh.ComputeAnimationIndexSpace();

    LogCapture log;
    XSIRig rig;
    // The order mixes an immediate repeat with returns to an earlier preset, so remembering just
    // the last reported preset would log "Blink" twice and fail.
    for (const i32 index : {0, 0, 1, 0, 1})
    {
        const MeshTemplateAnimationPreset& preset = *mesh.GetPresetBySlot(index);
        // Built directly because the report is remembered on the template's preset, which needs
        // the mesh and slot. The assignment destroys the previous animation, so the use count
        // below returns to 1 only if that one gave its use back.
        rig.animation = std::make_unique<XSIAnimation>(Params(ANIMFLAG_LOOP), preset, &mesh, index);
        XSIAnimation& animation = *rig.animation;
        EXPECT_FLOAT_EQ(0.1f, animation.GetPlayedLength()) << index;
        EXPECT_EQ(1u, mesh.GetUseCount());
        for (int i = 0; i < 5; ++i)
            rig.Step(0.03f);
        EXPECT_NEAR(0.05f, animation.GetPosition(), 1e-5f) << "0.15 s wrap at 0.1 s";
    }
    // Ends the last animation while the mesh is still alive, so that its use can be seen to drop
    // to 0.
    rig.animation.reset();
    EXPECT_EQ(0u, mesh.GetUseCount());
    EXPECT_EQ(1, log.Count("Blink")) << log.All();
    EXPECT_EQ(1, log.Count("Wink")) << log.All();
    EXPECT_EQ(2, log.Count("plays untrimmed"));
}

TEST(XSIAnimationPlayback, ZeroLengthStandsAtItsStartWithoutDividingByZero)
{
    LogCapture log;
    XSIRig rig;
    for (const u32 flags : {ANIMFLAG_LOOP, ANIMFLAG_WRAPTIME, 0u})
    {
        // Two removed frames exceed the zero length as well. Wrapping by that length or dividing
        // by it for progress would give NaN, which fails the comparisons with 0.
        XSIAnimation& animation = rig.Start(Params(flags), Timing{0.0f, XSIAnimation::TrimmedTimeOf(2)});
        for (int i = 0; i < 3; ++i)
        {
            rig.Step(0.1f);
            EXPECT_EQ(0.0f, animation.GetPosition()) << flags;
            EXPECT_EQ(0.0f, animation.GetProgress()) << flags;
        }
    }
    // Without a template there is no stored preset to remember the report on.
    EXPECT_EQ(3, log.Count("stands at its start")) << log.All();
}
