/*
 * Sends reposition, turn and simple-animation requests as game events, then reads the movement
 * component's state through Access. A reposition may first wait for a walk, then slides in the
 * Reposition state and ends in the state stored for afterwards. Its facing and the turn requests
 * both end up in the yaw interpolator, which is why the tests look there for targets and
 * durations. The table-driven tests reuse one character, so a row first sets the state and yaw it
 * depends on.
 */
#include "game/entities/DravonGameEvents.h"
#include "game/movement/DravonRepositionRequest.h"
#include "game/movement/DravonSimpleAnimationRequest.h"
#include "game/movement/DravonTurnTowardsPointRequest.h"
#include "game/movement/PerformanceFixture.h"

#include <gtest/gtest.h>

#include <cmath>

// Repositioning (the slide into place, or a slow walk first) and the turn
// towards a point, on the sample dweller standing on the two-storey graph.

namespace
{
class MovementReposition : public PerformanceFixture
{
protected:
    Vector Position() const { return m_walker.entity->GetGlobalPosition(); }
    // Where the yaw is turning to (where it stands when no turn runs).
    float TurnTarget() const
    {
        // While a turn runs, the current value lies somewhere between start and target, so only
        // GetTo tells where it will end.
        const InterpolatedFloat& yaw = Access::yawInterpolator(M());
        return yaw.IsActive() ? yaw.GetTo() : yaw.GetCurrentValue();
    }
};
} // namespace

TEST_F(MovementReposition, ASlideLastsHalfASecondWhateverItsLengthAndEndsOnItsTarget)
{
    const struct
    {
        const char* what;
        float distance;
        // The state asked for after the slide; -1 keeps the one the character is in when the
        // request arrives.
        i32 state;
        i32 stateAfter;
    } cases[] = {
        {"a short slide into Idle", 0.3f, State::Idle, State::Idle},
        {"a long slide into the current state", 3.0f, -1, State::TurnInPlace},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The row before left the character on its slide target and turned to 180, so place and
        // yaw are set anew.
        PlaceAt(m_walker, PositionOf(G[1]));
        FaceYaw(m_walker, 0.0f);
        // The state the character is in when the request comes.
        Access::movementState(M()) = c.stateAfter == State::TurnInPlace ? State::TurnInPlace : State::Idle;
        const Vector from = Position();
        DravonRepositionRequest request;
        request.To = from + Vector(c.distance, 0.0f, 0.0f, 0.0f);
        // Facing -x is yaw 180, half a circle from the starting yaw 0, so the turn takes its full
        // 0.5 s.
        request.Facing = Vector(-1.0f, 0.0f, 0.0f, 0.0f);
        request.State = c.state;
        Send(DRAVON_EVENT_REPOSITION, &request);
        EXPECT_EQ(State(), State::Reposition);
        EXPECT_EQ(Access::repositionFrom(M()), from);
        // The turn to the facing: 0.5 s per 180 degrees.
        EXPECT_FLOAT_EQ(TurnTarget(), 180.0f);
        EXPECT_FLOAT_EQ(Access::yawInterpolator(M()).GetDuration(), 0.5f);
        bool reposition = false;
        Send(DRAVON_EVENT_ISDURINGREPOSITION, &reposition);
        EXPECT_TRUE(reposition);

        // Frames of 1/8 s: each places the character at the progress
        // before it and goes on by a quarter.
        Step(0.125f);
        EXPECT_NEAR(Position().x, from.x, 1e-5f);
        Step(0.125f);
        Step(0.125f);
        EXPECT_EQ(State(), State::Reposition);
        // The third frame places the character at progress 0.5, as two quarters were added before
        // it: 1.5 units along for the slide of 3.0.
        EXPECT_NEAR(Position().x, from.x + c.distance * 0.5f, 1e-4f);
        Step(0.125f);
        // The fourth frame places at 0.75 and then fills the progress to 1. Finishing must put the
        // character on the target itself, or the slide of 3.0 would end 0.75 short.
        EXPECT_EQ(State(), c.stateAfter);
        EXPECT_NEAR(Position().x, request.To.x, 1e-5f) << "the slide ends on its target";
        EXPECT_NEAR(Position().z, from.z, 1e-5f);
        // The stored state is used up with the slide, so it cannot decide the end of a later one.
        EXPECT_EQ(Access::stateAfterReposition(M()), State::None);
    }
}

TEST_F(MovementReposition, ASlideMayWalkSlowlyOnTheSpot)
{
    DravonRepositionRequest request;
    request.To = Position() + Vector(0.5f, 0.0f, 0.0f, 0.0f);
    request.SlowWalkAnimation = 1;
    Access::walkAnimationStartPhase(M()) = 0.45f;
    Send(DRAVON_EVENT_REPOSITION, &request);
    MeshEntity* body = m_walker.entity->GetCollidableChild();
    ASSERT_NE(body, nullptr);
    BaseAnimation* slowWalk = NewestRootAnimation(*body);
    ASSERT_NE(slowWalk, nullptr);
    EXPECT_EQ(slowWalk->GetParams().AnimationIndex,
              body->FindAnimationIndex("slowwalk", body->GetAnimationPresetName().GetText()));
    // The clip is the slow walk, yet it runs under the id of the idle animation.
    EXPECT_EQ(slowWalk->GetParams().Id, static_cast<i32>(Movement::kAnimIdle));
    EXPECT_FLOAT_EQ(slowWalk->GetParams().StartProgress, 0.45f);
}

TEST_F(MovementReposition, AWalkThereComesFirstAndTheSlideFollowsAtItsEnd)
{
    DravonRepositionRequest request;
    request.To = PositionOf(G[3]);
    request.Facing = Vector(-1.0f, 0.0f, 0.0f, 0.0f);
    request.WalkThere = 1;
    request.KeepAction = 0;
    request.State = State::Idle;
    Send(DRAVON_EVENT_REPOSITION, &request);
    // The pending flag marks a slide that still waits for its walk to end.
    EXPECT_TRUE(Access::repositionPending(M()));
    EXPECT_EQ(Access::goToMode(M()), DravonGoToMode::SLOWWALK);
    EXPECT_FALSE(Access::route(M()).IsEmpty());
    bool reposition = false;
    Send(DRAVON_EVENT_ISDURINGREPOSITION, &reposition);
    // The query already answers true during the walk, so it covers both phases and cannot tell
    // them apart.
    EXPECT_TRUE(reposition);

    ASSERT_TRUE(StepUntil([&] { return State() == State::Reposition; }, 300));
    EXPECT_FALSE(Access::repositionPending(M()));
    // The target and the facing checked below come from the request, and must have lasted through
    // the walk.
    EXPECT_EQ(Access::repositionTo(M()), PositionOf(G[3]));
    ASSERT_TRUE(StepUntil([&] { return State() == State::Idle; }, 30));
    EXPECT_NEAR(Position().x, PositionOf(G[3]).x, 1e-4f);
    EXPECT_FLOAT_EQ(TurnTarget(), 180.0f);
}

// Without a walking graph there is no walk: the slide starts at once, and a
// walk that keeps the action ends in the action's idle.
TEST_F(MovementDwellerFixture, ARepositionThatCannotWalkSlidesAtOnce)
{
    DravonRepositionRequest request;
    request.To = m_dweller->GetGlobalPosition() + Vector(1.0f, 0.0f, 0.0f, 0.0f);
    request.WalkThere = 1;
    request.KeepAction = 1;
    m_dweller->SendGameEvent(DRAVON_EVENT_REPOSITION, &request, true);
    // A flag left set here would wait for the end of a walk that never began.
    EXPECT_FALSE(Access::repositionPending(*m_movement));
    EXPECT_EQ(Access::movementState(*m_movement), DravonMovementState::Reposition);
    EXPECT_EQ(Access::stateAfterReposition(*m_movement), DravonMovementState::ActionIdle);
}

// Idle and RouteStart turn and keep the route, while Walk and WaitForLink turn and lose it.
// ActionIdle turns only when alwaysTurn is set, and a block wins even over that, as the last row
// shows.
TEST_F(MovementReposition, ATurnTowardsAPointDependsOnTheState)
{
    // The point lies behind the character (at -x); at yaw 0 it faces +x.
    const struct
    {
        const char* what;
        i32 state;
        bool alwaysTurn;
        bool blocked;
        i32 stateAfter;
        // Seconds of the turn; 0 when none starts.
        float turnSeconds;
        bool routeKept;
        bool rotationSetExternally;
    } cases[] = {
        {"standing", State::Idle, false, false, State::TurnInPlace, 0.3f, true, false},
        {"starting a route", State::RouteStart, false, false, State::TurnInPlace, 0.3f, true, false},
        {"walking", State::Walk, false, false, State::TurnInPlace, 0.3f, false, false},
        {"waiting for a link", State::WaitForLink, false, false, State::TurnInPlace, 0.3f, false, false},
        {"in an action", State::ActionIdle, false, false, State::ActionIdle, 0.0f, true, true},
        {"in an action, always", State::ActionIdle, true, false, State::ActionIdle, 0.3f, true, false},
        {"pushed back", State::ShotPushback, false, false, State::ShotPushback, 0.0f, true, true},
        {"blocked", State::Idle, true, true, State::Idle, 0.0f, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlaceAt(m_walker, PositionOf(G[1]));
        FaceYaw(m_walker, 0.0f);
        RouteAlong(m_walker, {G[2], G[3]});
        Access::movementState(M()) = c.state;
        Access::movementBlocked(M()) = c.blocked;
        // Set before the request so that the result shows whether a turn began: a turn that starts
        // clears it, a refused one leaves it true.
        Access::rotationSetExternally(M()) = true;
        // The push-back row leaves 11 here, which would fail the check of the row after it.
        Access::shotReactionKind(M()) = 0;
        // Starts at the opposite of the expected -1, so the sign must have been changed by the
        // turn.
        Access::facingSign(M()) = 1;
        DravonTurnTowardsPointRequest request;
        request.Point = PositionOf(G[0]);
        request.AlwaysTurn = c.alwaysTurn;
        Send(DRAVON_EVENT_TURNTOWARDSPOINT, &request);
        EXPECT_EQ(State(), c.stateAfter);
        const InterpolatedFloat& yaw = Access::yawInterpolator(M());
        EXPECT_EQ(yaw.IsActive(), c.turnSeconds > 0.0f);
        if (c.turnSeconds > 0.0f)
        {
            EXPECT_FLOAT_EQ(yaw.GetTo(), 180.0f);
            EXPECT_NEAR(yaw.GetDuration(), c.turnSeconds, 1e-5f);
            EXPECT_EQ(Access::facingSign(M()), -1);
        }
        EXPECT_EQ(Access::route(M()).IsEmpty(), !c.routeKept);
        EXPECT_EQ(Access::rotationSetExternally(M()), c.rotationSetExternally);
        // A push-back turns once it is over.
        EXPECT_EQ(Access::shotReactionKind(M()), c.state == State::ShotPushback ? 11 : 0);
        // The wanted yaw is kept here while the interpolator stays idle.
        if (c.state == State::ShotPushback)
            EXPECT_FLOAT_EQ(Access::queuedTurnYaw(M()), 180.0f);
        // The block and the turn of this row are undone, since the next row uses the same
        // character and a turn still running would show in its IsActive check.
        Access::movementBlocked(M()) = false;
        Access::yawInterpolator(M()).SetCurrentValue(0.0f);
    }
}

// With no usable horizontal direction the target is heading 0, written as 0 or 360, whichever is
// closer. From 350 that is 360, a turn of 10 degrees instead of 350; the choice flips at 180, as
// the rows at 170 and 190 show.
TEST_F(MovementReposition, APointStraightAboveTurnsToTheNearestFullTurn)
{
    const struct
    {
        const char* what;
        i32 state;
        float yaw;
        float target;
    } cases[] = {
        {"standing at 350", State::Idle, 350.0f, 360.0f},
        {"standing at 10", State::Idle, 10.0f, 0.0f},
        {"in an action at 170", State::ActionIdle, 170.0f, 0.0f},
        {"in an action at 190", State::ActionIdle, 190.0f, 360.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Access::movementState(M()) = c.state;
        FaceYaw(m_walker, c.yaw);
        DravonTurnTowardsPointRequest request;
        // The offset of 0.0005 along y is not quite zero but must count as none; taken as a
        // direction it would turn the character towards the y axis.
        request.Point = Position() + Vector(0.0f, 0.0005f, 2.0f, 0.0f);
        // Needed by the two ActionIdle rows, as that state refuses a turn without it.
        request.AlwaysTurn = true;
        Send(DRAVON_EVENT_TURNTOWARDSPOINT, &request);
        EXPECT_FLOAT_EQ(TurnTarget(), c.target);
        EXPECT_EQ(Access::facingSign(M()), 1);
    }
}

TEST_F(MovementReposition, ASimpleAnimationPlaysAgainAfterTheTurn)
{
    DravonSimpleAnimationRequest animation;
    animation.Name = NameString("yawn");
    Send(DRAVON_EVENT_PLAYSIMPLEANIMATION, &animation);
    // The turn must interrupt an animation that is really playing, or the queueing below would
    // prove nothing.
    ASSERT_EQ(State(), State::SimpleAnimation);
    DravonTurnTowardsPointRequest request;
    request.Point = PositionOf(G[0]);
    Send(DRAVON_EVENT_TURNTOWARDSPOINT, &request);
    EXPECT_EQ(State(), State::TurnInPlace);
    EXPECT_TRUE(Access::simpleAnimationQueued(M()));
    bool playing = false;
    // A caller polling for the end of the animation must not go on during the turn, so a queued
    // animation counts as playing.
    Send(DRAVON_EVENT_CHECKIFSIMPLEANIMATIONSTILLPLAYING, &playing);
    EXPECT_TRUE(playing) << "it waits for the turn";

    ASSERT_TRUE(StepUntil([&] { return State() == State::SimpleAnimation; }, 30));
    EXPECT_FALSE(Access::simpleAnimationQueued(M()));
    // Brings equal headings to one value before comparing: -180 + 360 gives 180, and 180 + 360 =
    // 540 leaves 180 as well.
    EXPECT_NEAR(std::fmod(Access::yawInterpolator(M()).GetCurrentValue() + 360.0f, 360.0f), 180.0f, 1e-3f);
    MeshEntity* body = m_walker.entity->GetCollidableChild();
    ASSERT_NE(body, nullptr);
    // The animation starts over with its enter part after the turn.
    EXPECT_EQ(NewestRootAnimationId(*body), static_cast<i32>(Movement::kAnimSimpleEnter));
}
