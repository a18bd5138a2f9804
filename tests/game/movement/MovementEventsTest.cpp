#include "game/movement/MovementEventsFixture.h"

#include "game/characters/DravonCloseCombatStateInfo.h"
#include "game/entities/DravonDeathRequest.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/movement/DravonBlockEntityRequest.h"
#include "game/movement/DravonCarryItemRequest.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/movement/DravonPushAfterShotRecord.h"
#include "game/movement/DravonRepositionRequest.h"
#include "game/movement/DravonSingleShotRecord.h"
#include "game/movement/DravonStopMovementRecord.h"
#include "game/movement/DravonSufferRequest.h"
#include "game/movement/DravonTurnTowardsPointRequest.h"
#include "game/movement/DravonWalkablePathQuery.h"

#include <gtest/gtest.h>

#include <vector>

// How the movement hears its host events: what it subscribes to and in
// which order, the guard of a dying character, which orders forget the
// pending state, and which operation each order is handed to.

namespace
{
class MovementEvents : public MovementEventsFixture
{
};
} // namespace

TEST(MovementEventSubscriptions, TheComponentSubscribesToTheTableInItsOrder)
{
    const std::vector<i32> expected = {36,  37,  38,  0,   40,  42,  43,  44,  58,  6,   10,  78,  79,
                                       9,   7,   94,  95,  99,  118, 119, 121, 122, 123, 124, 135, 136,
                                       61,  142, 145, 125, 5,   149, 150, 46,  191, 194, 199, 200, 201,
                                       197, 204, 140, 211, 53,  88,  47,  226, 227, 55,  241, 242, 243,
                                       255, 258, 109, 265, 110, 86,  223, 120, 273, 274, 285, 298};
    DravonNewMovementComponent movement(nullptr);
    const Dynarray<i32>& ids = movement.GetEventIds();
    EXPECT_EQ(std::vector<i32>(ids.Data, ids.Data + ids.Size()), expected);

    // Attached, the host calls it for those and nothing else: 57 only when
    // delivered to it directly.
    DravonGameEntity character;
    auto* attached = new DravonNewMovementComponent(nullptr);
    character.AddComponent(attached);
    for (i32 id : expected)
        EXPECT_EQ(character.GetListenerCount(id), 1) << id;
    EXPECT_EQ(character.GetListenerCount(DRAVON_EVENT_STOPMOVEMENT), 0);
    DravonNewMovementComponentTestAccess::isFollowingRoute(*attached) = true;
    character.SendGameEventToComponent(*attached, DRAVON_EVENT_STOPMOVEMENT, nullptr);
    EXPECT_FALSE(DravonNewMovementComponentTestAccess::isFollowingRoute(*attached)) << "it stopped";
}

TEST_F(MovementEvents, ADyingCharacterOnlyUpdatesAndTellsItsStateButStillMeasuresPaths)
{
    Access::movementState(*m_movement) = State::Dying;
    Access::pendingMovementState(*m_movement) = State::ActionIdle;
    Access::requestStored(*m_movement) = true;
    Access::stamina(*m_movement) = 0.5f;

    // A go-to is ignored altogether, through the host as any sender does:
    // nobody answers it (a served one, without a walking graph here, would
    // report that no path was found).
    DravonMoveRequest request;
    request.PathFound = true;
    m_dweller->SendGameEvent(DRAVON_EVENT_GOTOCELL, &request, true);
    EXPECT_TRUE(request.PathFound);
    EXPECT_EQ(Access::pendingMovementState(*m_movement), State::ActionIdle);
    EXPECT_TRUE(Access::requestStored(*m_movement));
    // Other questions are left as the sender filled them ...
    DravonStaminaQuery stamina;
    stamina.Stamina = -7.0f;
    Send(DRAVON_EVENT_GETSTAMINA, &stamina);
    EXPECT_EQ(stamina.Stamina, -7.0f);
    bool mayBreak = false;
    Send(DRAVON_EVENT_SETCANBREAKMOVEMENTTOACTION, &mayBreak);
    EXPECT_TRUE(Access::canBreakMovementToAction(*m_movement));
    // ... but its state is told, and others may still measure its ground.
    EXPECT_EQ(Ask<i32>(DRAVON_EVENT_GETMOVEMENTSTATE, -1), 38);
    // (Without a walking graph no step is walked: the answers are written
    // all the same.)
    DravonWalkablePathQuery path;
    path.Steps = 3;
    path.Direction = Vector(1.0f, 0.0f, 0.0f, 0.0f);
    path.StepsDone = -1;
    path.Distance = -1.0f;
    Send(DRAVON_EVENT_CHECKIFWALKABLEPATHEXISTS, &path);
    EXPECT_EQ(path.StepsDone, 0);
    EXPECT_EQ(path.Distance, 0.0f);
    EXPECT_EQ(Access::pendingMovementState(*m_movement), State::ActionIdle) << "a question forgets nothing";

    // Alive again, the same go-to is served.
    Access::movementState(*m_movement) = State::Idle;
    m_dweller->SendGameEvent(DRAVON_EVENT_GOTOCELL, &request, true);
    EXPECT_FALSE(request.PathFound);
    EXPECT_EQ(Access::pendingMovementState(*m_movement), State::None);
    EXPECT_FALSE(Access::requestStored(*m_movement));
}

TEST_F(MovementEvents, OrdersGoToTheirOperationsAndTheReplacingOnesForgetThePendingState)
{
    DravonCarryItemRequest carry;
    DravonDeathRequest death;
    DravonSimpleAnimationRequest simple;
    DravonMoveRequest move;
    DravonStopMovementRecord stop;
    DravonTurnTowardsPointRequest turn;
    DravonRepositionRequest reposition;
    DravonSufferRequest suffer;
    DravonBlockEntityRequest blockAndStop;
    blockAndStop.Block = 1;
    blockAndStop.StopNow = 1;
    char animationId[] = "sit";
    // A death, by what it does: the character dies, and its pending state
    // is forgotten; without a record it dies all the same.
    for (void* payload : {static_cast<void*>(&death), static_cast<void*>(nullptr)})
    {
        Access::movementState(*m_movement) = State::Idle;
        Access::pendingMovementState(*m_movement) = State::ActionIdle;
        Send(DRAVON_EVENT_DIE, payload);
        EXPECT_EQ(Access::movementState(*m_movement), State::Dying);
        EXPECT_EQ(Access::pendingMovementState(*m_movement), State::None);
    }
    // The fight orders and the performances, by what they do: a shot starts
    // the attack, a push after close combat pushes the loser back, a pull up
    // and a push down fly the body, a push after a shot throws it back; a
    // simple animation, a turn, a reposition and suffering each enter their
    // state. Only the shot and the turn forget the pending state.
    const Vector start = m_dweller->GetGlobalPosition();
    u8 pushedBack = 1;
    DravonSingleShotRecord shot;
    DravonPushAfterShotRecord shotPush;
    shotPush.Animation = NameString("hit-reaction");
    simple.Name = NameString("yawn");
    turn.Point = Vector(0.0f, 1.0f, 4.0f, 1.0f);
    reposition.To = Vector(2.5f, 1.0f, 4.0f, 1.0f);
    suffer.Name = NameString("wince");
    const struct
    {
        i32 eventId;
        void* payload;
        i32 state;
        bool clearsPending;
    } orders[] = {
        {DRAVON_EVENT_SINGLESHOT, &shot, State::AttackStart, true},
        {DRAVON_EVENT_PUSHAFTERCLOSECOMBAT, &pushedBack, State::CloseCombatRetreat, false},
        {DRAVON_EVENT_PUSHDOWN, nullptr, State::FreeFly, false},
        {DRAVON_EVENT_PULLUP, nullptr, State::FreeFly, false},
        {DRAVON_EVENT_PUSHAFTERSHOT, &shotPush, State::ShotPushback, false},
        {DRAVON_EVENT_PLAYSIMPLEANIMATION, &simple, State::SimpleAnimation, false},
        {DRAVON_EVENT_TURNTOWARDSPOINT, &turn, State::TurnInPlace, true},
        {DRAVON_EVENT_REPOSITION, &reposition, State::Reposition, false},
        {DRAVON_EVENT_SUFFER, &suffer, State::SufferTimed, false},
    };
    for (const auto& order : orders)
    {
        SCOPED_TRACE(GetGameEventName(order.eventId));
        m_dweller->SetGlobalPosition(start);
        Access::movementState(*m_movement) = State::Idle;
        Access::pendingMovementState(*m_movement) = State::ActionIdle;
        Send(order.eventId, order.payload);
        EXPECT_EQ(Access::movementState(*m_movement), order.state);
        EXPECT_EQ(Access::pendingMovementState(*m_movement),
                  order.clearsPending ? State::None : State::ActionIdle);
    }
    EXPECT_EQ(shot.Result, DravonSingleShotRecord::kShotTaken);
    EXPECT_FALSE(Access::closeCombatWinner(*m_movement)) << "pushed back: the loser";
    EXPECT_EQ(simple.Accepted, 1);
    EXPECT_EQ(suffer.Accepted, 1);
    // Carrying and the change of the action animation, by what they do: a
    // carry request stamps the weapon change, and the change of animation
    // leaves a character without a running action as it is; neither
    // forgets the pending state.
    Access::movementState(*m_movement) = State::Idle;
    Access::pendingMovementState(*m_movement) = State::ActionIdle;
    Access::lastWeaponChangeTime(*m_movement) = 0;
    Send(DRAVON_EVENT_CARRYITEM, &carry);
    EXPECT_NE(Access::lastWeaponChangeTime(*m_movement), 0u);
    Send(DRAVON_EVENT_CHANGEACTIONANIMATION, animationId);
    EXPECT_TRUE(Access::actionAnimationName(*m_movement).IsEmpty());
    EXPECT_EQ(Access::movementState(*m_movement), State::Idle);
    EXPECT_EQ(Access::pendingMovementState(*m_movement), State::ActionIdle);
    // The stops, by what they do: each stops the walk along the route (the
    // plain stop at once, the stop when possible here too, on a plain
    // stretch), and a stop when possible marks the stop as asked.
    const struct
    {
        i32 eventId;
        void* payload;
        bool whenPossible;
        bool clearsPending;
    } stops[] = {
        {DRAVON_EVENT_STOPMOVEMENT, &stop, false, false},
        {DRAVON_EVENT_PLACE_IN_RANDOM_POSITION, nullptr, false, false},
        {DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE, &stop, true, true},
        {DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE, nullptr, true, true},
        {DRAVON_EVENT_BLOCKENTITY, &blockAndStop, true, false},
    };
    for (const auto& order : stops)
    {
        SCOPED_TRACE(GetGameEventName(order.eventId));
        Access::movementState(*m_movement) = State::Idle;
        Access::pendingMovementState(*m_movement) = State::ActionIdle;
        Access::movementBlocked(*m_movement) = false;
        Access::stopRequested(*m_movement) = false;
        SetRoute({{2.0f, DRAVON_LINKKIND_SIMPLE}, {3.0f, DRAVON_LINKKIND_SIMPLE}});
        Access::isFollowingRoute(*m_movement) = true;
        Send(order.eventId, order.payload);
        EXPECT_TRUE(Access::route(*m_movement).IsEmpty());
        EXPECT_FALSE(Access::isFollowingRoute(*m_movement));
        EXPECT_EQ(Access::stopRequested(*m_movement), order.whenPossible);
        EXPECT_EQ(Access::pendingMovementState(*m_movement),
                  order.clearsPending ? State::None : State::ActionIdle);
    }
    Access::movementBlocked(*m_movement) = false;
    // The go-to and the way off the level, by what they do: the go-to
    // forgets the pending state and answers (no walking graph here: no
    // path); the way off the level walks on past the character and leaves.
    Access::movementState(*m_movement) = State::Idle;
    Access::pendingMovementState(*m_movement) = State::ActionIdle;
    move.PathFound = true;
    Send(DRAVON_EVENT_GOTOCELL, &move);
    EXPECT_FALSE(move.PathFound);
    EXPECT_EQ(Access::pendingMovementState(*m_movement), State::None);
    Access::pendingMovementState(*m_movement) = State::ActionIdle;
    Access::facingSign(*m_movement) = 1;
    Send(DRAVON_EVENT_GETOUTOFLEVEL);
    EXPECT_EQ(Access::pendingMovementState(*m_movement), State::LeaveLevel);
    const Dynarray<DravonRoutePoint>& out = Access::route(*m_movement);
    ASSERT_EQ(out.Size(), 2);
    EXPECT_FLOAT_EQ(out[1].Position.x, m_dweller->GetGlobalPosition().x + 15.0f);
    // The orders decided here that forget it too.
    DravonCloseCombatStateInfo combat;
    for (const auto& [eventId, payload] :
         std::initializer_list<std::pair<i32, void*>>{{DRAVON_EVENT_BEGINCOVERLEAN, nullptr},
                                                      {DRAVON_EVENT_ENDCOVERLEAN, nullptr},
                                                      {DRAVON_EVENT_ENTERCLOSECOMBATSTATE, &combat},
                                                      {DRAVON_EVENT_LEAVECLOSECOMBATSTATE, nullptr}})
    {
        SCOPED_TRACE(GetGameEventName(eventId));
        Access::pendingMovementState(*m_movement) = State::ActionIdle;
        Send(eventId, payload);
        EXPECT_EQ(Access::pendingMovementState(*m_movement), State::None);
    }
}

TEST_F(MovementEvents, OrdersWithoutTheirRecordAndUnknownEventsChangeNothing)
{
    Access::movementState(*m_movement) = State::Idle;
    Access::pendingMovementState(*m_movement) = State::ActionIdle;
    Access::lastWeaponChangeTime(*m_movement) = 0;
    for (i32 eventId :
         {DRAVON_EVENT_GOTOCELL, DRAVON_EVENT_TURNTOWARDSPOINT, DRAVON_EVENT_ENTERCLOSECOMBATSTATE,
          DRAVON_EVENT_CARRYITEM, DRAVON_EVENT_START_ACTION, DRAVON_EVENT_SET_ROTATION,
          DRAVON_EVENT_PUSHAFTERSHOT, DRAVON_EVENT_PUSHAFTERCLOSECOMBAT})
    {
        SCOPED_TRACE(GetGameEventName(eventId));
        Send(eventId, nullptr);
        EXPECT_EQ(Access::pendingMovementState(*m_movement), State::ActionIdle);
        EXPECT_EQ(Access::movementState(*m_movement), State::Idle);
    }
    EXPECT_EQ(Access::lastWeaponChangeTime(*m_movement), 0u) << "no carry without its record";
    EXPECT_TRUE(m_log.Contains("DRAVON_EVENT_GOTOCELL came without its record")) << m_log.All();
    EXPECT_TRUE(m_log.Contains("DRAVON_EVENT_PUSHAFTERSHOT came without its record")) << m_log.All();
    // A shot without its record forgets the pending state (as every shot
    // does) and shoots nothing.
    Send(DRAVON_EVENT_SINGLESHOT, nullptr);
    EXPECT_EQ(Access::movementState(*m_movement), State::Idle);
    EXPECT_TRUE(m_log.Contains("DRAVON_EVENT_SINGLESHOT came without its record")) << m_log.All();
    // Questions without a payload are left alone, and a foreign event is
    // not heard at all.
    for (i32 eventId : {DRAVON_EVENT_GETSTAMINA, DRAVON_EVENT_GETMOVEMENTPATH,
                        DRAVON_EVENT_GETCURRENTLINKINDEX, DRAVON_EVENT_ISDURINGMOVEMENT, DRAVON_EVENT_HIDEUI})
        Send(eventId, nullptr);
    EXPECT_EQ(Access::movementState(*m_movement), State::Idle);
}
