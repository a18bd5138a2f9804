/*
 * Sends animation requests through the movement and checks three results: the request as the
 * movement changed it, the animation then running on the body's root, and the state of the event
 * receiver. Requests are passed by reference, so added flags, callback, speed and targeting index
 * can be read back afterwards. Single animations report to one receiver and queues to another,
 * though a failed queue start may still finish the first. Names that cannot be found are
 * recognised by their log line, so the log is cleared wherever an older line could decide a check.
 */
#include "game/movement/MovementComponentFixture.h"

#include "game/config/DravonMainParams.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/BaseAnimation.h"
#include "scene/animation/MeshHierarchyInstance.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

// The movement's animation requests on the sample Civilian body (its
// animations "idle", "walk" and the targeting mode "rifle"), played by the
// real animation system on the fixture's clocks.

namespace
{
using Access = DravonNewMovementComponentTestAccess;
using Movement = DravonNewMovementComponent;

// Sets nothing but the Id, so other values found in a request later are either defaults or the
// movement's doing. The Id also identifies the running animation and the event it sends.
AnimationParams AnimationTestParams(i32 id)
{
    AnimationParams params;
    params.Id = id;
    return params;
}

class MovementAnimation : public MovementDwellerFixture
{
protected:
    void SetUp() override
    {
        MovementDwellerFixture::SetUp();
        // Drops what spawning logged, so that searches see only lines from the test itself.
        m_log.Clear();
    }

    // Frames of `step` seconds, the body evaluated after each.
    void Play(float seconds, float step = 0.1f)
    {
        // Whole frames only, so a remainder is rounded up: 0.5 s at the default step is 5 frames,
        // while 0.25 s would be 3.
        for (float played = 0.0f; played < seconds; played += step)
        {
            Advance(step);
            m_body->Animate();
        }
    }
};
} // namespace

TEST_F(MovementAnimation, AFoundAnimationStartsOnTheRootAndAMissingOneFinishesOnlyWhenAsked)
{
    const struct
    {
        const char* name;
        // Decides what a failed start leaves behind: true marks the receiver finished at once,
        // false leaves it waiting for a start. A successful start does neither.
        bool finishOnFailure;
        bool started;
        bool finished;
        bool waitingForStart;
        const char* logged;
    } cases[] = {
        {"walk", false, true, false, false, nullptr},
        {"walk", true, true, false, false, nullptr},
        {"no-such-animation", false, false, false, true, "Couldn`t find animation no-such-animation!"},
        {"no-such-animation", true, false, true, false, "Couldn`t find animation no-such-animation!"},
        // No name: nothing to play, and nothing logged.
        {nullptr, true, false, true, false, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(none)");
        // The row without a name expects no missing-animation line, yet the two rows before it
        // each log one.
        m_log.Clear();
        AnimationParams params = AnimationTestParams(4321);
        // Starts negative, so a zero or positive value afterwards must come from the call. A miss
        // may leave any negative number.
        i32 index = -2;
        EXPECT_EQ(Access::PlayAnimation(*m_movement, c.name, params, c.finishOnFailure, nullptr, &index),
                  c.started);
        // The receiver is not reset between rows, so each request has to replace the previous
        // outcome: row three leaves it waiting, and row four must find it finished and not
        // waiting.
        const auto& events = Access::animationEvents(*m_movement);
        EXPECT_EQ(events.IsFinished(), c.finished);
        EXPECT_EQ(events.IsWaitingForStart(), c.waitingForStart);
        EXPECT_EQ(index >= 0, c.started);
        // Every request runs on the gameplay clock and reports to the
        // movement's receiver.
        EXPECT_NE(params.Flags & ANIMFLAG_GAMEPLAYTIME, 0u);
        EXPECT_EQ(params.CallbackObject.Get(), &events);
        if (c.started)
        {
            BaseAnimation* running = NewestRootAnimation(*m_body);
            ASSERT_NE(running, nullptr);
            EXPECT_EQ(running->GetParams().Id, 4321);
            // The index handed back to the caller has to be the one the body really plays.
            EXPECT_EQ(running->GetParams().AnimationIndex, index);
        }
        if (c.logged != nullptr)
            EXPECT_NE(m_log.All().find(c.logged), std::string::npos) << m_log.All();
        else
            EXPECT_EQ(m_log.All().find("find animation"), std::string::npos) << m_log.All();
    }
}

TEST_F(MovementAnimation, OnlyTheEndOfThePlayedAnimationFinishesIt)
{
    // The idle that "walk" replaces ends during the start; that end is not
    // the walk's.
    AnimationParams params = AnimationTestParams(777);
    ASSERT_TRUE(Access::PlayAnimation(*m_movement, "walk", params, false, nullptr, nullptr));
    const auto& events = Access::animationEvents(*m_movement);
    EXPECT_FALSE(events.IsFinished());

    // Five frames reach 0.5 s, well before the finishing window, which opens at 1.2 - 0.3 = 0.9 s.
    Play(0.5f);
    EXPECT_FALSE(events.IsFinished());
    // The walk lasts 1.2 s; its finishing window opens 0.3 s before its end.
    Play(1.0f);
    // Fifteen frames in all make 1.5 s, past both the opening of the window and the end of the
    // walk.
    EXPECT_TRUE(events.IsFinished());
    // The event number is the Id given in the request, which ties the finish to this walk and not
    // to the idle it replaced.
    EXPECT_EQ(events.GetLastEvent(), 777u);
}

TEST_F(MovementAnimation, APrefixIsPutInFrontOfTheNameOnce)
{
    // A heritage carrier plays its "Carrier-" set, which the Civilian lacks:
    // the name looked for shows in the missing-animation line.
    m_dweller->AddTag(NameString("HeritageCarrier"));
    // "walk" gains the prefix and "Carrier-walk" keeps the one it has. "CarrierWalk" is left alone
    // too, although it has no hyphen, so a name that merely begins with "Carrier" counts as
    // prefixed.
    const struct
    {
        const char* name;
        const char* lookedFor;
    } cases[] = {
        {"walk", "Couldn`t find animation Carrier-walk!"},
        {"Carrier-walk", "Couldn`t find animation Carrier-walk!"},
        {"CarrierWalk", "Couldn`t find animation CarrierWalk!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_log.Clear();
        AnimationParams params = AnimationTestParams(1);
        EXPECT_FALSE(Access::PlayAnimation(*m_movement, c.name, params, true, nullptr, nullptr));
        EXPECT_NE(m_log.All().find(c.lookedFor), std::string::npos) << m_log.All();
        // The line above would not notice an additional lookup under a doubled prefix; this one
        // would.
        EXPECT_EQ(m_log.All().find("Carrier-Carrier"), std::string::npos) << m_log.All();
        EXPECT_TRUE(Access::animationEvents(*m_movement).IsFinished());
    }
}

TEST_F(MovementAnimation, ATargetingModeIsLookedUpWithTheCarriedItemThenAlone)
{
    // Asked of the body instead of written as a number. It must not be negative, or the rows for
    // the found mode could not be told from those expecting -1.
    const i32 rifle = m_body->GetTargetingModeIndex("rifle");
    ASSERT_GE(rifle, 0) << "the Civilian's targeting animations name the mode \"rifle\"";
    const struct
    {
        // The combined name is the mode, a hyphen and the item, so "Pistol" with "rifle" tries
        // "rifle-Pistol" first.
        const char* carried;
        const char* mode;
        i32 expected;
    } cases[] = {
        {"", "rifle", rifle},
        // No mode "rifle-Pistol": the mode alone.
        {"Pistol", "rifle", rifle},
        {"Pistol", "normal", -1},
        {"", "normal", -1},
        // No mode asked for: the request's own index stays.
        {"Pistol", nullptr, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.carried) + " / " + (c.mode != nullptr ? c.mode : "(none)"));
        Access::carriedItemName(*m_movement) = NameString(c.carried);
        AnimationParams params = AnimationTestParams(2);
        // A marker to be overwritten: a mode that is found replaces it with its index, an unknown
        // one with -1, and only a request without a mode leaves the 5.
        params.TargetingModeIndex = 5;
        ASSERT_TRUE(Access::PlayAnimation(*m_movement, "walk", params, false, c.mode, nullptr));
        EXPECT_EQ(params.TargetingModeIndex, c.expected);
        BaseAnimation* running = NewestRootAnimation(*m_body);
        ASSERT_NE(running, nullptr);
        EXPECT_EQ(running->GetParams().TargetingModeIndex, c.expected);
    }
}

TEST_F(MovementAnimation, ADwellersActionAttackBeginTakesTheLeanSpeed)
{
    DravonMainParams& mainParams = GetDravonMainParams();
    // The parameters are shared beyond this test, so the old value is put back at the end. The
    // loop uses only non-fatal checks, because a fatal one would return before that.
    const float saved = mainParams.m_dwellerLeanAnimationSpeedMultiplier;
    mainParams.m_dwellerLeanAnimationSpeedMultiplier = 2.5f;
    // The Ids on both sides of 65556 keep 1.0, which shows that the match is on that one Id and
    // not on a range.
    for (const auto& [id, speed] : {std::pair<i32, float>{65556, 2.5f}, {65555, 1.0f}, {65557, 1.0f}})
    {
        SCOPED_TRACE(id);
        AnimationParams params = AnimationTestParams(id);
        // The result is ignored because the speed is read from the request, which the call changes
        // in place.
        Access::PlayAnimation(*m_movement, "walk", params, false, nullptr, nullptr);
        EXPECT_FLOAT_EQ(params.SpeedMultiplier, speed);
    }
    mainParams.m_dwellerLeanAnimationSpeedMultiplier = saved;
}

TEST_F(MovementAnimation, AQueueStartsItsFirstEntryOrTheNameWithoutEnter)
{
    const struct
    {
        const char* first;
        bool finishOnFailure;
        bool started;
        // The animation then on "root": its Id and whether it still queues.
        i32 runningId;
        bool queued;
        // The two ways of starting carry different times: 0.3 for an entry played from the queue,
        // 0.2 for the single animation that stands in for it.
        float autoFinishTime;
        bool finished;
    } cases[] = {
        // The entry exists: the queue plays, entry by entry.
        {"walk", false, true, 65562, true, 0.3f, false},
        // "walk-enter" is missing: "walk" plays once, ending by itself.
        {"walk-enter", false, true, 65562, false, 0.2f, false},
        // Neither exists.
        {"nothing-enter", true, false, -1, false, 0.0f, true},
        {"nothing-enter", false, false, -1, false, 0.0f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        // Row three leaves the receiver finished, while row four expects it unfinished after a
        // start that fails, so each row begins from a cleared receiver.
        Access::animationEvents(*m_movement).Reset();
        AnimationParams queue = AnimationTestParams(-1);
        queue.Flags = ANIMFLAG_QUEUE | ANIMFLAG_GAMEPLAYTIME;
        // The entries have Ids of their own, unlike the queue's -1. Finding 65562 on the root
        // proves that the first entry supplied the parameters, not the queue itself or the "idle"
        // entry with 65563.
        AnimationParams entry = AnimationTestParams(65562);
        entry.Flags = ANIMFLAG_QUEUE | ANIMFLAG_GAMEPLAYTIME;
        queue.AddFollowUp(NameString(c.first), entry);
        entry.Id = 65563;
        queue.AddFollowUp(NameString("idle"), entry);
        i32 index = -2;
        EXPECT_EQ(Access::PlayAnimationQueue(*m_movement, queue, c.finishOnFailure, nullptr, &index),
                  c.started);
        EXPECT_EQ(index >= 0, c.started);
        // Checked before failed rows are skipped: the queue's callback is set even when nothing
        // starts. The finish on failure, however, is marked on the other receiver, which the next
        // line reads.
        EXPECT_EQ(queue.CallbackObject.Get(), &Access::systemAnimationEvents(*m_movement));
        EXPECT_EQ(Access::animationEvents(*m_movement).IsFinished(), c.finished);
        // After a failed start the newest root animation would be one left by an earlier row, so
        // the remaining columns of such rows are never read.
        if (!c.started)
            continue;
        BaseAnimation* running = NewestRootAnimation(*m_body);
        ASSERT_NE(running, nullptr);
        const AnimationParams& played = running->GetParams();
        EXPECT_EQ(played.Id, c.runningId);
        // In the fallback the flag must be gone although the entry asked for it: "walk-enter"
        // becomes a plain "walk" with no follow-up.
        EXPECT_EQ((played.Flags & ANIMFLAG_QUEUE) != 0, c.queued);
        EXPECT_NE(played.Flags & ANIMFLAG_GAMEPLAYTIME, 0u);
        // The test never sets this flag, so the movement must have added it, for the queue as well
        // as for the fallback.
        EXPECT_NE(played.Flags & ANIMFLAG_AUTOFINISH, 0u);
        EXPECT_FLOAT_EQ(played.AutoFinishTime, c.autoFinishTime);
        EXPECT_EQ(played.CallbackObject.Get(), &Access::systemAnimationEvents(*m_movement));
    }
}

TEST_F(MovementAnimation, TheIdleLoopsTakesOverARunningIdleAndAimsOnlyWithAPropAndALiveTarget)
{
    // One entity plays both parts, the carried prop and the target; the rows only switch each
    // reference on or off.
    DravonGameEntity* other = SpawnDweller(Vector(4.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(other, nullptr);
    const struct
    {
        bool restart;
        bool skipRestart;
        // Aiming needs this, a prop and a target together. Row four has all three, and each of the
        // last three rows takes one away.
        bool allowTargeting;
        bool prop;
        bool target;
        // "idle-targeting" asked for (the Civilian has none: the miss is
        // logged and "idle" plays instead); "idle" starts with these flags.
        bool aims;
        u32 flags;
    } cases[] = {
        {true, false, true, false, false, false, ANIMFLAG_LOOP | ANIMFLAG_IGNORESAMEINDEX},
        {false, false, true, false, false, false, ANIMFLAG_LOOP},
        // A marked request plays without the restart option, once.
        {true, true, true, false, false, false, ANIMFLAG_LOOP},
        {true, false, true, true, true, true, ANIMFLAG_LOOP | ANIMFLAG_IGNORESAMEINDEX},
        {true, false, false, true, true, false, ANIMFLAG_LOOP | ANIMFLAG_IGNORESAMEINDEX},
        {true, false, true, true, false, false, ANIMFLAG_LOOP | ANIMFLAG_IGNORESAMEINDEX},
        {true, false, true, false, true, false, ANIMFLAG_LOOP | ANIMFLAG_IGNORESAMEINDEX},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "restart " << c.restart << " skip " << c.skipRestart << " allow "
                                        << c.allowTargeting << " prop " << c.prop << " target " << c.target);
        m_log.Clear();
        // Set again for each row because the request uses the mark up, as the check after the call
        // shows. With restart and the mark both true, the expected flags lose
        // ANIMFLAG_IGNORESAMEINDEX.
        Access::skipIdleRestart(*m_movement) = c.skipRestart;
        Access::carriedItemSlots(*m_movement)[1].Prop = c.prop ? other : nullptr;
        Access::targetEntity(*m_movement) = c.target ? other : nullptr;
        Access::PlayIdleAnimation(*m_movement, c.restart, c.allowTargeting);
        EXPECT_FALSE(Access::skipIdleRestart(*m_movement));
        // Compares both ways: the line must be there when the row aims and must be absent when it
        // does not.
        EXPECT_EQ(m_log.All().find("Couldn`t find animation idle-targeting!") != std::string::npos, c.aims)
            << m_log.All();
        EXPECT_EQ(m_log.All().find("Couldn`t find animation idle!"), std::string::npos) << m_log.All();
        BaseAnimation* running = NewestRootAnimation(*m_body);
        ASSERT_NE(running, nullptr);
        EXPECT_EQ(running->GetParams().Id, static_cast<i32>(Movement::kAnimIdle));
        // Row two asks without a restart right after row one started the same idle. The newest
        // animation must still show row two's flags, so a new request counts even when its
        // animation is already playing.
        EXPECT_EQ(running->GetParams().Flags, c.flags | ANIMFLAG_GAMEPLAYTIME);
        EXPECT_EQ(running->GetParams().TargetingModeIndex, -1);
    }
    // The slot and the target are emptied so that the movement does not enter tear-down still
    // referring to the other character.
    Access::carriedItemSlots(*m_movement)[1].Prop = nullptr;
    Access::targetEntity(*m_movement) = nullptr;
}

TEST_F(MovementAnimation, OverlongNamesFromDataAreCutAndNotFound)
{
    // 1100 characters exceed the limit of 1023, so the name is shortened and logged. The shortened
    // name is then looked up like any other and ends as an ordinary miss.
    const std::string longName(1100, 'w');
    AnimationParams params = AnimationTestParams(3);
    EXPECT_FALSE(Access::PlayAnimation(*m_movement, longName.c_str(), params, true, nullptr, nullptr));
    EXPECT_TRUE(Access::animationEvents(*m_movement).IsFinished());
    EXPECT_NE(m_log.All().find("animation name cut to 1023 characters"), std::string::npos) << m_log.All();

    // A carried item's overlong name makes no mode of its own: the mode
    // alone is used.
    m_log.Clear();
    Access::carriedItemName(*m_movement) = NameString(longName.c_str());
    // Built afresh, since the failed request above has already been changed by the movement.
    params = AnimationTestParams(3);
    // The mode, a hyphen and 1100 characters again pass the limit. The request must still start,
    // with the index of "rifle" alone.
    ASSERT_TRUE(Access::PlayAnimation(*m_movement, "walk", params, false, "rifle", nullptr));
    EXPECT_EQ(params.TargetingModeIndex, m_body->GetTargetingModeIndex("rifle"));
    EXPECT_NE(m_log.All().find("animation name cut"), std::string::npos) << m_log.All();
    Access::carriedItemName(*m_movement) = NameString();
}
