/*
 * Sends shot events to a spawned dweller and reads back the answer in the record, the movement
 * state, the target and the newest root animation. The body starts at yaw 0, so the sign of the
 * target's x offset decides whether it is faced. The event itself chooses the state and sets the
 * target; aiming and the attack animation follow in the next update. One dweller serves all rows
 * of a table, so the rows write the fields an earlier shot may have changed before they shoot
 * again.
 */
#include "game/movement/MovementEventsFixture.h"

#include "game/movement/DravonBodyForwardAxis.h"
#include "game/movement/DravonPushAfterShotRecord.h"
#include "game/movement/DravonSingleShotRecord.h"
#include "scene/animation/BaseAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// Shots at the sample dweller's movement: who takes a single shot in which
// state, the plain attack's aim and animation, and a shot's reaction while
// the character is in an item action.

namespace
{
class MovementShot : public MovementEventsFixture
{
protected:
    void SetUp() override
    {
        MovementEventsFixture::SetUp();
        // A fatal failure in the base's SetUp returns from that function only, so it is asked for
        // here before the dweller is used.
        if (HasFatalFailure())
            return;
        m_body = m_dweller->GetCollidableChild();
        ASSERT_NE(m_body, nullptr);
        SetYaw(0.0f);
        m_target = std::make_unique<DravonGameEntity>();
    }

    void TearDown() override
    {
        // The target is owned by this fixture and goes while the base's objects are still there.
        m_target.reset();
        MovementEventsFixture::TearDown();
    }

    void SetYaw(float yaw) { Access::SetYawAtOnce(*m_movement, yaw); }

    // The target `dx` along x of the character, `dz` above it.
    void PlaceTarget(float dx, float dz = 0.0f)
    {
        // Measured from where the character stands now, and with the same y, so the target differs
        // in x and height alone.
        const Vector own = m_dweller->GetGlobalPosition();
        m_target->SetGlobalPosition(Vector(own.x + dx, own.y, own.z + dz, 1.0f));
    }

    i32 Shoot()
    {
        // The record is local and its Result is read as soon as Send returns, so the movement has
        // to answer during the call.
        DravonSingleShotRecord shot;
        shot.Target = m_target.get();
        Send(DRAVON_EVENT_SINGLESHOT, &shot);
        return shot.Result;
    }

    void Update(float seconds)
    {
        // The time passes through Advance, while UpdateMovement is handed 0. The movement runs
        // before the body is animated, so an animation it starts is already seen by Animate in the
        // same frame.
        Advance(seconds);
        Access::UpdateMovement(*m_movement, 0.0f);
        m_body->Animate();
    }

    MeshEntity* m_body = nullptr;
    std::unique_ptr<DravonGameEntity> m_target;
};
} // namespace

TEST_F(MovementShot, TheStateDecidesWhoTakesTheShot)
{
    // The table takes +x as the facing side, so the rows mean nothing unless this holds.
    ASSERT_GT(BodyForwardAxis(*m_body).x, 0.0f) << "yaw 0 faces +x";
    VCDravonItemAction* action = MakeAction();
    ASSERT_NE(action, nullptr);
    enum Action
    {
        kNoAction,
        kRunning,
        kRunningCover,
    };
    constexpr i32 kFacing = 1;
    constexpr i32 kAway = -1;
    const struct
    {
        i32 state;
        Action action;
        // Multiplied by 5 to place the target, at 5 in front of the character or 5 behind it.
        i32 side;
        bool interruptible;
        // With 0 the character goes to an attack state. With 2 it stays in the enter state it is
        // in. With 3 it leaves the action by the fast exit, or stays where it is when already
        // leaving or in an animation chain. With 4 the state is kept and no attack begins.
        i32 result;
        i32 stateAfter;
    } cases[] = {
        {State::Idle, kNoAction, kFacing, false, 0, State::AttackStart},
        {State::Attack, kNoAction, kAway, false, 0, State::AttackStart},
        {State::RouteStart, kNoAction, kFacing, false, 0, State::AttackStart},
        {State::Walk, kNoAction, kAway, false, 0, State::AttackStart},
        {State::AttackStart, kNoAction, kFacing, false, 0, State::AttackStart},
        {State::ActionEnter, kRunning, kFacing, false, 2, State::ActionEnter},
        {State::ActionEnter, kRunning, kAway, false, 3, State::ActionExitFast},
        {State::ActionIdleStart, kRunning, kAway, false, 3, State::ActionExitFast},
        {State::ActionAttackEnter, kRunning, kFacing, false, 2, State::ActionAttackEnter},
        // The cover's attack enter is asked for; the sample body has none.
        {State::ActionIdle, kRunningCover, kFacing, false, 4, State::ActionIdle},
        {State::ActionIdle, kRunningCover, kAway, false, 3, State::ActionExitFast},
        {State::ActionIdle, kRunning, kFacing, false, 3, State::ActionExitFast},
        {State::ActionIdle, kNoAction, kFacing, false, 4, State::ActionIdle},
        {State::ActionAttack, kRunningCover, kFacing, false, 0, State::ActionAttackStart},
        {State::ActionAttackIdle, kRunningCover, kAway, false, 3, State::ActionExitFast},
        {State::ActionAttackIdleStart, kRunningCover, kFacing, false, 0, State::ActionAttackEnter},
        {State::ActionAttackEnd, kRunningCover, kFacing, false, 0, State::ActionAttackReady},
        {State::ActionAttackEnd, kRunningCover, kAway, false, 3, State::ActionExitFast},
        {State::ActionExitStart, kRunning, kFacing, false, 3, State::ActionExitStart},
        {State::ActionExitFast, kRunning, kFacing, false, 3, State::ActionExitFast},
        {State::ActionExit, kRunning, kFacing, false, 3, State::ActionExit},
        {State::SimpleAnimationChain, kNoAction, kFacing, false, 3, State::SimpleAnimationChain},
        // Without an exit animation the simple animation ends at once: the
        // character stands and shoots.
        {State::SimpleAnimation, kNoAction, kFacing, false, 0, State::AttackStart},
        {State::SufferTimed, kNoAction, kFacing, true, 0, State::AttackStart},
        {State::SufferTimed, kNoAction, kFacing, false, 4, State::SufferTimed},
        {State::DoorUse, kNoAction, kFacing, false, 4, State::DoorUse},
        {State::FreeFly, kNoAction, kFacing, false, 4, State::FreeFly},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " side " << c.side);
        // A row may leave the action running, and Begin has to start it afresh for the next one.
        if (action->GetIsRunning())
            action->Interrupt();
        Access::currentAction(*m_movement) = nullptr;
        if (c.action != kNoAction)
        {
            ASSERT_TRUE(action->Begin(m_dweller)) << m_log.All();
            Access::currentAction(*m_movement) = action;
        }
        // In this table a cover is always one that can be shot from. A cover without that ability
        // is tried with the shot reaction further down.
        Access::actionIsCover(*m_movement) = c.action == kRunningCover;
        Access::actionCanShoot(*m_movement) = c.action == kRunningCover;
        Access::actionAnimationName(*m_movement) = NameString("wall");
        Access::sufferInterruptible(*m_movement) = c.interruptible;
        Access::movementState(*m_movement) = c.state;
        Access::previousMovementState(*m_movement) = State::Idle;
        // Both are set so that their clearing can be seen, which is expected even in rows where
        // the shot is turned down.
        Access::shotOccurred(*m_movement) = true;
        Access::hitReactionActive(*m_movement) = true;
        PlaceTarget(5.0f * static_cast<float>(c.side));
        // Emptied after Begin, so the message looked for below can come from the shot alone.
        m_log.Clear();

        EXPECT_EQ(Shoot(), c.result);
        EXPECT_EQ(Access::movementState(*m_movement), c.stateAfter);
        // The target is taken over whatever the answer is, also with 3 and 4.
        EXPECT_EQ(Access::targetEntity(*m_movement).Get(), m_target.get());
        EXPECT_FALSE(Access::shotOccurred(*m_movement));
        EXPECT_FALSE(Access::hitReactionActive(*m_movement));
        // The row that starts in ActionExitFast is left out: it keeps its state, so the shot is
        // not what took it out of the action.
        if (c.stateAfter == State::ActionExitFast && c.state != State::ActionExitFast)
        {
            EXPECT_EQ(Access::currentAction(*m_movement).Get(), nullptr) << "the action is left";
            EXPECT_FALSE(action->GetIsRunning());
        }
        // Singles out the cover row facing the target. The name is built from the action's
        // animation name, so wall gives action-wall-attack-enter, and the log mentions it because
        // the body lacks it.
        if (c.state == State::ActionIdle && c.result == 4 && c.action == kRunningCover)
            EXPECT_TRUE(m_log.Contains("action-wall-attack-enter")) << m_log.All();
        if (c.state == State::ActionAttack)
            EXPECT_EQ(Access::previousMovementState(*m_movement), State::ActionAttack);
    }
    // A walk that is shot from stops where it is.
    SetRoute({{2.0f, DRAVON_LINKKIND_SIMPLE}, {3.0f, DRAVON_LINKKIND_SIMPLE}});
    Access::isFollowingRoute(*m_movement) = true;
    Access::movementState(*m_movement) = State::Walk;
    EXPECT_EQ(Shoot(), 0);
    EXPECT_TRUE(Access::route(*m_movement).IsEmpty());
    EXPECT_FALSE(Access::isFollowingRoute(*m_movement));
}

TEST_F(MovementShot, AShotAtNobodyClearsTheTargetAndTheAttackEndsOnTheRoute)
{
    PlaceTarget(5.0f);
    Shoot();
    Access::UpdateTargetPoint(*m_movement);
    // Proves that the first shot gave a target point, so that its absence after the second one is
    // a change.
    ASSERT_TRUE(Access::hasTarget(*m_movement));

    // The record is sent without a target being set. It is still answered with 0, like a shot that
    // is taken.
    DravonSingleShotRecord nobody;
    Send(DRAVON_EVENT_SINGLESHOT, &nobody);
    EXPECT_EQ(nobody.Result, 0);
    EXPECT_EQ(Access::targetEntity(*m_movement).Get(), nullptr);
    EXPECT_FALSE(Access::hasTarget(*m_movement));
    // Without a target nothing is aimed at: the shot counts as fired and the
    // character goes back to its route.
    Update(0.05f);
    EXPECT_TRUE(Access::shotOccurred(*m_movement));
    EXPECT_NE(NewestRootAnimationId(*m_body), static_cast<i32>(Movement::kAnimAttack));
    // Which state follows depends on the route, so only the attack states are ruled out.
    EXPECT_NE(Access::movementState(*m_movement), State::AttackStart);
    EXPECT_NE(Access::movementState(*m_movement), State::Attack);
}

// A target in front leaves the yaw alone, even when it is 30 degrees off. One at 5 overhead and
// 0.5 behind lies almost straight up, its direction having an x of about -0.1, and is not turned
// to either, unless the weapon was changed just now.
TEST_F(MovementShot, TheAttackAimsAtOnceOnlyWhenNotFacingTheTargetOrJustArmed)
{
    const struct
    {
        const char* what;
        float yaw;
        float dx;
        float dz;
        bool weaponJustChanged;
        float yawAfter;
    } cases[] = {
        {"facing it: kept", 30.0f, 5.0f, 0.0f, false, 30.0f},
        {"behind: turned", 0.0f, -5.0f, 0.0f, false, 180.0f},
        {"high above behind: kept", 0.0f, -0.5f, 5.0f, false, 0.0f},
        {"high above behind, weapon just taken: turned", 0.0f, -0.5f, 5.0f, true, 180.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The row before ended in Attack, so the state is put back for the shot to start a new
        // one.
        Access::movementState(*m_movement) = State::Idle;
        SetYaw(c.yaw);
        PlaceTarget(c.dx, c.dz);
        // A change at the present game time counts as just armed, also after the 0.02 seconds of
        // the update below; 0 does not.
        Access::lastWeaponChangeTime(*m_movement) = c.weaponJustChanged ? static_cast<u64>(m_gameplayTimer.GetGameTime().Ticks()) : 0;
        ASSERT_EQ(Shoot(), 0);
        Update(0.02f);
        EXPECT_EQ(Access::movementState(*m_movement), State::Attack);
        EXPECT_TRUE(Access::shotOccurred(*m_movement));
        // Brings the yaw into the range from 0 to 360, so that half a turn reads the same either
        // way: -180 and 180 both give 180.
        EXPECT_NEAR(std::fmod(m_dweller->GetGlobalRotation().z + 360.0f, 360.0f), c.yawAfter, 1e-3f);
        BaseAnimation* attack = NewestRootAnimation(*m_body);
        ASSERT_NE(attack, nullptr);
        EXPECT_EQ(attack->GetParams().Id, static_cast<i32>(Movement::kAnimAttack));
        EXPECT_FLOAT_EQ(attack->GetParams().AttackTime, 0.05f);
        EXPECT_FLOAT_EQ(attack->GetParams().AutoFinishTime, 0.05f);
    }
    // The attack ends with its animation: back to the route.
    for (i32 frame = 0; frame < 30 && Access::movementState(*m_movement) == State::Attack; ++frame)
        Update(0.05f);
    // The loop gives up after 30 frames of 0.05 seconds, 1.5 seconds in all, so an attack that
    // does not end fails here and does not hang the test.
    EXPECT_NE(Access::movementState(*m_movement), State::Attack);
    EXPECT_NE(Access::movementState(*m_movement), State::AttackStart);
}

TEST_F(MovementShot, AShotReactionInAnActionPlaysInCoverAndInterruptsOtherwise)
{
    VCDravonItemAction* action = MakeAction();
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->Begin(m_dweller)) << m_log.All();
    Access::currentAction(*m_movement) = action;
    DravonPushAfterShotRecord push;
    push.Animation = NameString("hit-reaction");
    // A state to follow is given on purpose. With no push in the record it is not taken up, and
    // the reaction kind stays 0.
    push.FollowState = State::TurnInPlace;

    // In cover that can shoot back: the reaction plays where it stands.
    Access::actionIsCover(*m_movement) = true;
    Access::actionCanShoot(*m_movement) = true;
    Access::movementState(*m_movement) = State::ActionIdle;
    const Vector before = m_dweller->GetGlobalPosition();
    Send(DRAVON_EVENT_PUSHAFTERSHOT, &push);
    EXPECT_EQ(Access::movementState(*m_movement), State::ShotReaction);
    EXPECT_EQ(NewestRootAnimationId(*m_body), static_cast<i32>(Movement::kAnimHitReaction));
    EXPECT_FALSE(Access::sliding(*m_movement));
    EXPECT_EQ(Access::shotReactionKind(*m_movement), 0) << "no push: nothing to follow";
    // The action survives a reaction played in cover, which the later parts of the test build on.
    EXPECT_TRUE(action->GetIsRunning());

    // A cover without a gun, or a missing reaction, keeps the state.
    push.Animation = NameString("no-such-reaction");
    // The reaction above changed the state, so it is put back before the next push.
    Access::movementState(*m_movement) = State::ActionIdle;
    Send(DRAVON_EVENT_PUSHAFTERSHOT, &push);
    EXPECT_EQ(Access::movementState(*m_movement), State::ActionIdle);
    // The push still names the missing reaction, so this part shows the interruption and the kept
    // state, not an animation.
    Access::actionCanShoot(*m_movement) = false;
    Send(DRAVON_EVENT_PUSHAFTERSHOT, &push);
    EXPECT_EQ(Access::movementState(*m_movement), State::ActionIdle);
    EXPECT_FALSE(action->GetIsRunning()) << "interrupted";
    // This differs from a shot answered with the fast exit, which also clears the current action.
    EXPECT_EQ(Access::currentAction(*m_movement).Get(), action) << "and still current";
    EXPECT_EQ(m_dweller->GetGlobalPosition().x, before.x);

    // Dying, flying and fighting bodies are not pushed.
    push.Animation = NameString("hit-reaction");
    // The push names an existing reaction again, so the state is what keeps it from playing.
    for (const i32 state : {State::Dying, State::FreeFly, State::CloseCombatStart, State::CloseCombatPush})
    {
        SCOPED_TRACE(state);
        Access::movementState(*m_movement) = state;
        Access::hitReactionActive(*m_movement) = false;
        Send(DRAVON_EVENT_PUSHAFTERSHOT, &push);
        EXPECT_EQ(Access::movementState(*m_movement), state);
        EXPECT_FALSE(Access::hitReactionActive(*m_movement));
    }
}
