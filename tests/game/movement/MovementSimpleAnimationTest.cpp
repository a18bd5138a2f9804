#include "game/entities/DravonGameEvents.h"
#include "game/movement/DravonSimpleAnimationRequest.h"
#include "game/movement/PerformanceFixture.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/BaseAnimation.h"

#include <gtest/gtest.h>

// Simple animations on the sample dweller: the "-enter", "-idle", "-exit"
// sets of the Civilian ("yawn", "wince"; "writhe" carries the preset flag),
// played through DRAVON_EVENT_PLAYSIMPLEANIMATION by the real animation
// system, on the two-storey graph for the room a pivot needs.

namespace
{
class MovementSimpleAnimation : public PerformanceFixture
{
protected:
    static DravonSimpleAnimationRequest Request(const char* name)
    {
        DravonSimpleAnimationRequest request;
        request.Name = NameString(name);
        return request;
    }
    void Send(DravonSimpleAnimationRequest& request) { PerformanceFixture::Send(DRAVON_EVENT_PLAYSIMPLEANIMATION, &request); }
    bool StillPlaying()
    {
        bool playing = false;
        m_walker.entity->SendGameEvent(DRAVON_EVENT_CHECKIFSIMPLEANIMATIONSTILLPLAYING, &playing, true);
        return playing;
    }
    // Whether the newest root animation is the mesh's animation `name`.
    bool NewestRootIs(const char* name) const
    {
        const BaseAnimation* animation = NewestRootAnimation(*m_body);
        const i32 index = m_body->FindAnimationIndex(name, m_body->GetAnimationPresetName().GetText());
        return animation != nullptr && index >= 0 && animation->GetParams().AnimationIndex == index;
    }
};
} // namespace

TEST_F(MovementSimpleAnimation, PlaysItsThreePartsAndStandsAgain)
{
    DravonSimpleAnimationRequest request = Request("yawn");
    Send(request);
    EXPECT_EQ(request.Accepted, 1);
    EXPECT_EQ(State(), State::SimpleAnimation);
    EXPECT_EQ(NewestRootAnimationId(*m_body), static_cast<i32>(Movement::kAnimSimpleEnter));
    EXPECT_EQ(m_walker.entity->GetLastAnimationName(), NameString("yawn"));
    EXPECT_TRUE(StillPlaying());

    // Enter (0.4 s), idle (1 s), exit (0.4 s): the loop's end moves it to
    // the chain state, the exit's end stands the character in its idle.
    EXPECT_TRUE(FramesUntil([&] { return State() == State::SimpleAnimationChain; }, 60));
    EXPECT_TRUE(Access::simpleAnimationEnding(M()));
    EXPECT_TRUE(FramesUntil([&] { return State() == State::Idle; }, 60));
    EXPECT_EQ(NewestRootAnimationId(*m_body), static_cast<i32>(Movement::kAnimIdle));
    EXPECT_FALSE(StillPlaying());
}

TEST_F(MovementSimpleAnimation, TheSameOneIsKeptAnotherFollowsTheExitAndALaterOneReplacesTheWaitingOne)
{
    DravonSimpleAnimationRequest first = Request("yawn");
    Send(first);
    // Into its idle: a sequence still on its entry has no exit to play.
    ASSERT_TRUE(FramesUntil([&] { return NewestRootIs("yawn-idle"); }, 30));
    BaseAnimation* playing = NewestRootAnimation(*m_body);
    ASSERT_NE(playing, nullptr);

    // The same one again, in another case: taken, not restarted.
    DravonSimpleAnimationRequest again = Request("YAWN");
    again.StopRouteAfter = 1;
    Send(again);
    EXPECT_EQ(again.Accepted, 1);
    EXPECT_EQ(NewestRootAnimation(*m_body), playing);
    EXPECT_EQ(State(), State::SimpleAnimation);
    EXPECT_TRUE(Access::simpleAnimationStopsRoute(M()));

    // Another: the playing one exits and the new one waits for it.
    DravonSimpleAnimationRequest second = Request("wince");
    Send(second);
    EXPECT_EQ(second.Accepted, 1);
    EXPECT_EQ(State(), State::SimpleAnimationChain);
    EXPECT_EQ(NewestRootAnimationId(*m_body), static_cast<i32>(Movement::kAnimSimpleExit));
    EXPECT_TRUE(NewestRootIs("yawn-exit"));
    EXPECT_EQ(Access::queuedSimpleAnimation(M()).Name, NameString("wince"));

    // A third while the second waits takes its place; the exit goes on.
    BaseAnimation* exit = NewestRootAnimation(*m_body);
    DravonSimpleAnimationRequest third = Request("writhe");
    Send(third);
    EXPECT_EQ(third.Accepted, 1);
    EXPECT_EQ(Access::queuedSimpleAnimation(M()).Name, NameString("writhe"));
    EXPECT_EQ(NewestRootAnimation(*m_body), exit);
    EXPECT_EQ(State(), State::SimpleAnimationChain);

    // Once the exit is over the waiting one plays, and nothing waits after it.
    EXPECT_TRUE(FramesUntil([&] { return State() == State::SimpleAnimation; }, 30));
    EXPECT_TRUE(NewestRootIs("writhe-enter"));
    EXPECT_EQ(Access::simpleAnimation(M()).Name, NameString("writhe"));
    EXPECT_TRUE(Access::queuedSimpleAnimation(M()).Name.IsEmpty());
}

TEST_F(MovementSimpleAnimation, ALoopedOneEndsThroughItsExitWhenItsTimeIsUp)
{
    DravonSimpleAnimationRequest request = Request("yawn");
    request.Loop = 1;
    request.Duration = 3.0f;
    Send(request);
    EXPECT_FLOAT_EQ(Access::simpleAnimationTimer(M()), 3.0f);
    // Well past its one-second idle, the loop still plays.
    for (i32 frame = 0; frame < 28; ++frame)
        Frame(0.1f);
    EXPECT_EQ(State(), State::SimpleAnimation);
    EXPECT_TRUE(NewestRootIs("yawn-idle"));
    Frame(0.1f);
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(State(), State::SimpleAnimationChain);
    EXPECT_TRUE(NewestRootIs("yawn-exit"));
    EXPECT_TRUE(FramesUntil([&] { return !StillPlaying(); }, 30));
}

TEST_F(MovementSimpleAnimation, ItPlaysOnlyWhereTheStateAllowsAndABlockedCharacterEndsItsOwn)
{
    const struct
    {
        const char* what;
        i32 state;
        bool blocked;
        bool force;
        u8 accepted;
        i32 stateAfter;
    } cases[] = {
        {"standing", State::Idle, false, false, 1, State::SimpleAnimation},
        {"walking", State::Walk, false, false, 0, State::Walk},
        {"walking, forced", State::Walk, false, true, 1, State::SimpleAnimation},
        {"blocked", State::Idle, true, false, 0, State::Idle},
        {"blocked, forced", State::Idle, true, true, 1, State::SimpleAnimation},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Access::movementState(M()) = c.state;
        Access::movementBlocked(M()) = c.blocked;
        Access::simpleAnimationQueued(M()) = true;
        Access::simpleAnimation(M()) = DravonSimpleAnimationRequest();
        DravonSimpleAnimationRequest request = Request("yawn");
        request.Force = c.force ? 1 : 0;
        Send(request);
        EXPECT_EQ(request.Accepted, c.accepted);
        EXPECT_EQ(State(), c.stateAfter);
        // A blocked character forgets one waiting for its route's end.
        EXPECT_EQ(Access::simpleAnimationQueued(M()), !c.blocked || c.force);
    }

    // Blocked while one plays: its end is asked for.
    Access::movementBlocked(M()) = false;
    Access::movementState(M()) = State::Idle;
    DravonSimpleAnimationRequest playing = Request("yawn");
    Send(playing);
    ASSERT_TRUE(FramesUntil([&] { return NewestRootIs("yawn-idle"); }, 30));
    Access::simpleAnimationTimer(M()) = 2.0f;
    Access::movementBlocked(M()) = true;
    DravonSimpleAnimationRequest other = Request("wince");
    Send(other);
    EXPECT_EQ(other.Accepted, 0);
    EXPECT_FLOAT_EQ(Access::simpleAnimationTimer(M()), -1.0f);
    EXPECT_EQ(State(), State::SimpleAnimationChain);
    EXPECT_TRUE(NewestRootIs("yawn-exit"));
    EXPECT_TRUE(Access::queuedSimpleAnimation(M()).Name.IsEmpty());
}

TEST_F(MovementSimpleAnimation, APivotNeedsTwoWalkableStepsAndTwoUnitsOnItsSide)
{
    const struct
    {
        const char* what;
        i32 node;
        float yaw;
        i32 pivot;
        bool room;
    } cases[] = {
        {"three steps ahead", 0, 0.0f, 1, true},
        {"one step ahead", 1, 180.0f, 1, false},
        {"nothing ahead", 0, 180.0f, 1, false},
        {"one step behind", 1, 0.0f, 2, false},
        {"three steps behind", 3, 0.0f, 2, true},
        // The closed door on G5 ends the way.
        {"one step to a closed door", 3, 0.0f, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_log.Clear();
        Access::movementState(M()) = State::Idle;
        Access::rotationSetExternally(M()) = false;
        Access::simpleAnimation(M()) = DravonSimpleAnimationRequest();
        PlaceAt(m_walker, PositionOf(G[c.node]));
        FaceYaw(m_walker, c.yaw);
        DravonSimpleAnimationRequest request = Request("yawn");
        request.Pivot = c.pivot;
        Send(request);
        EXPECT_EQ(request.Accepted, c.room ? 1 : 0);
        EXPECT_EQ(State(), c.room ? State::SimpleAnimation : State::Idle);
        EXPECT_EQ(Access::rotationSetExternally(M()), c.room);
        EXPECT_EQ(m_log.Count("Couldn`t start animation: yawn on pivot, not enough space to perform"),
                  c.room ? 0 : 1)
            << m_log.All();
        if (c.room)
        {
            // The animation carries the character.
            BaseAnimation* enter = NewestRootAnimation(*m_body);
            ASSERT_NE(enter, nullptr);
            EXPECT_NE(enter->GetParams().Flags & ANIMFLAG_POSITIONDRIVE, 0u);
            EXPECT_NE(enter->GetParams().Flags & ANIMFLAG_ROTATIONDRIVE, 0u);
        }
    }
}

TEST_F(MovementSimpleAnimation, OneTheCharacterDoesNotHaveDoesNotHoldItUp)
{
    DravonSimpleAnimationRequest request = Request("shrug");
    Send(request);
    EXPECT_EQ(request.Accepted, 1);
    EXPECT_TRUE(FramesUntil([&] { return State() == State::Idle; }, 3));
    EXPECT_FALSE(StillPlaying());
}

TEST_F(MovementSimpleAnimation, ABlendTimeLeftAtZeroBlendsOverATenthOfASecond)
{
    const struct
    {
        float blend;
        float expected;
    } cases[] = {{0.0f, 0.1f}, {1.1920929e-7f, 0.1f}, {0.25f, 0.25f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.blend);
        Access::movementState(M()) = State::Idle;
        Access::simpleAnimation(M()) = DravonSimpleAnimationRequest();
        DravonSimpleAnimationRequest request = Request("yawn");
        request.BlendTime = c.blend;
        Send(request);
        BaseAnimation* enter = NewestRootAnimation(*m_body);
        ASSERT_NE(enter, nullptr);
        EXPECT_FLOAT_EQ(enter->GetParams().AttackTime, c.expected);
        EXPECT_FLOAT_EQ(enter->GetParams().AutoFinishTime, c.expected);
        // Auto-finish, gameplay time and the queue.
        EXPECT_EQ(enter->GetParams().Flags & 0x40012u, 0x40012u);
    }
}
