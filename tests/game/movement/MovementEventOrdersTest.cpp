/*
 * Hands game events to the movement component of a spawned dweller and checks the state they leave
 * behind. A test puts the component into a starting state through Access, builds the payload,
 * passes it on with Send and then reads back fields, the script's counter or the log. Send calls
 * the handler directly, so the effect can be checked on the next line. Several orders may follow
 * one another in a test, and each then starts from what the last one left, so states and flags are
 * set again between them. MakeAction replaces the owner held in m_owner, which destroys the
 * previous owner, so a test works with its newest action.
 */
#include "game/movement/MovementEventsFixture.h"

#include "game/characters/DravonCloseCombatStateInfo.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/DravonItemUseRequest.h"
#include "game/movement/DravonBlockEntityRequest.h"
#include "game/movement/DravonTargetingRequest.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/BaseAnimation.h"
#include "scene/animation/MeshHierarchyInstance.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

// The orders whose effect the event table decides itself: targeting, the
// set rotation, the speed multipliers of the story's character, starting,
// stopping and ending item actions, close combat, blocking and the forced
// end of suffering.

namespace
{
// The helpers build their payloads as local variables, which are gone when the helper returns. A
// test can therefore check what the component took over, but not the request itself.
class MovementEventOrders : public MovementEventsFixture
{
protected:
    // A game entity of its own at `position`, alive until the test ends.
    DravonGameEntity* Target(const Vector& position)
    {
        // The target is a dweller like the one under test, so it has a body whose nodes, such as
        // "Head", can be looked up by name.
        DravonGameEntity* target = SpawnDweller(position);
        return target;
    }
    // Without a node name the request carries a null name. A null target is allowed too and stands
    // for having nobody to aim at.
    void BeginTargeting(Entity* target, const char* node = nullptr)
    {
        DravonTargetingRequest request;
        request.Target = target;
        request.NodeName = node;
        Send(DRAVON_EVENT_BEGINTARGETING, &request);
    }
    // Writes the interpolator alone; the entity's own rotation is not touched. TurnTarget reads
    // the same interpolator.
    void SetYaw(float yaw) { Access::yawInterpolator(*m_movement).SetCurrentValue(yaw); }
    // A failed ASSERT leaves this helper but not the test that called it, so the test goes on with
    // whatever levels were set up to then.
    void SetNeedLevels(i32 hungry, i32 tired, i32 wounded, i32 sick)
    {
        auto* character = DravonItemEntity::From(m_dweller);
        ASSERT_NE(character, nullptr);
        const std::pair<const char*, i32> needs[] = {
            {"Hungry", hungry}, {"Tired", tired}, {"Wounded", wounded}, {"Sick", sick}};
        for (const auto& [name, level] : needs)
        {
            character->SetParameterValue(NameString(name), 1.0f, level);
            // Reads the level back by name, so a need the character does not take over is reported
            // here and not later as a wrong multiplier.
            ASSERT_EQ(character->GetParameterLevel(name), level) << name;
        }
    }
    // All four values go into one string, so a single comparison checks them together and a
    // failure prints the whole set. %g rounds to six significant digits: 0.6f, which is slightly
    // more than 0.6 as a double, still prints as "0.6".
    std::string Multipliers()
    {
        char text[64];
        std::snprintf(text, sizeof text, "run %g walk %g special %g slow %g",
                      static_cast<double>(Access::runSpeedMultiplier(*m_movement)),
                      static_cast<double>(Access::walkSpeedMultiplier(*m_movement)),
                      static_cast<double>(Access::specialSpeedMultiplier(*m_movement)),
                      static_cast<double>(Access::slowWalkSpeedMultiplier(*m_movement)));
        return text;
    }
    void SendMultipliers(float run, float walk, float special, float slow)
    {
        DravonMovementSpeedMultipliers multipliers;
        // The order in this array is the order of the payload: run, walk, special, slow. Swapping
        // two entries here would make the check with 2, 3, 4 and 5 fail, as those values all
        // differ.
        const float values[4] = {run, walk, special, slow};
        std::memcpy(multipliers.Multipliers, values, sizeof values);
        Send(DRAVON_EVENT_SETMOVEMENTSPEEDMULTIPLIERS, &multipliers);
    }
    // The parameters do not share the names of the fields they fill: startNow goes to StartByEvent
    // and resumeInIdle to StartImmediately. The item is the owner made by the last MakeAction, so
    // `action` has to come from that call or be null.
    void StartAction(VCDravonItemAction* action, bool startNow, bool resumeInIdle)
    {
        DravonItemUseRequest request;
        request.Item = m_owner.get();
        request.Action = action;
        request.StartByEvent = startNow;
        request.StartImmediately = resumeInIdle;
        Send(DRAVON_EVENT_START_ACTION, &request);
    }
};
} // namespace

// The expected yaw depends on x and y alone. From (2, 1) a target at x -1 lies at 180 degrees and
// one at y 3 at 90; a target straight above or below has no offset in either and counts as 0. One
// full turn is then added or taken off when the yaw is more than 180 away: from 270 the goal 0
// becomes 360, from -270 it becomes -360. From 630 it also becomes 360, since one turn is the most
// that is added. The facing sign is -1 for the target on the left and 1 for the others.
TEST_F(MovementEventOrders, TargetingTurnsAnIdleCharacterTowardsItsTargetAndStartsARoute)
{
    // The dweller stands at (2, 1, 4).
    const struct
    {
        const char* name;
        float yaw;
        Vector target;
        float turnsTo;
        i32 facingSign;
    } turns[] = {
        {"to the left", 90.0f, Vector(-1.0f, 1.0f, 4.0f, 1.0f), 180.0f, -1},
        {"into the depth", 0.0f, Vector(2.0f, 3.0f, 4.0f, 1.0f), 90.0f, 1},
        {"straight above", 90.0f, Vector(2.0f, 1.0f, 8.0f, 1.0f), 0.0f, 1},
        {"straight above, the yaw past 180", 270.0f, Vector(2.0f, 1.0f, 8.0f, 1.0f), 360.0f, 1},
        {"straight below, the yaw past -180", -270.0f, Vector(2.0f, 1.0f, 0.0f, 1.0f), -360.0f, 1},
        {"straight above, the yaw past a full turn", 630.0f, Vector(2.0f, 1.0f, 8.0f, 1.0f), 360.0f, 1},
    };
    for (const auto& turn : turns)
    {
        SCOPED_TRACE(turn.name);
        DravonGameEntity* target = Target(turn.target);
        ASSERT_NE(target, nullptr);
        // The order before left RouteStart behind, and outside Idle no turn would be started, so
        // each round has to begin in Idle again.
        Access::movementState(*m_movement) = State::Idle;
        SetYaw(turn.yaw);
        BeginTargeting(target, "Head");
        EXPECT_FLOAT_EQ(TurnTarget(), turn.turnsTo);
        EXPECT_EQ(Access::facingSign(*m_movement), turn.facingSign);
        EXPECT_EQ(Access::movementState(*m_movement), State::RouteStart);
        EXPECT_TRUE(Access::hasTarget(*m_movement));
        EXPECT_EQ(Access::targetEntity(*m_movement).Get(), target);
        // The component keeps the node as an index, so the name is looked up in the target's own
        // body to compare the two. The check that it is not negative matters because -1 means no
        // node was found, and two failed lookups would otherwise look equal.
        const i32 head = target->GetCollidableChild()->GetHierarchySubobjectIndex("Head");
        ASSERT_GE(head, 0);
        EXPECT_EQ(Access::targetNodeIndex(*m_movement), head);
    }

    // Nobody to aim at: the route starts without a turn.
    Access::movementState(*m_movement) = State::Idle;
    // The rounds above left a target and a node index set, so the checks below also show that an
    // order without a target clears both.
    SetYaw(45.0f);
    BeginTargeting(nullptr, "Head");
    EXPECT_FLOAT_EQ(TurnTarget(), 45.0f);
    EXPECT_EQ(Access::movementState(*m_movement), State::RouteStart);
    EXPECT_FALSE(Access::hasTarget(*m_movement));
    EXPECT_EQ(Access::targetNodeIndex(*m_movement), -1);

    // Out of Idle only the target changes.
    DravonGameEntity* target = Target(Vector(-5.0f, 1.0f, 4.0f, 1.0f));
    Access::movementState(*m_movement) = State::Walk;
    // From Idle this target, to the left at x -5, would turn the character to 180, so a yaw still
    // at 45 shows that no turn was started. A node name the target does not have leaves the index
    // at -1 while the target itself is kept.
    BeginTargeting(target, "NoSuchBone");
    EXPECT_FLOAT_EQ(TurnTarget(), 45.0f);
    EXPECT_EQ(Access::movementState(*m_movement), State::Walk);
    EXPECT_TRUE(Access::hasTarget(*m_movement));
    EXPECT_EQ(Access::targetNodeIndex(*m_movement), -1);
}

TEST_F(MovementEventOrders, ASetRotationTurnsTheEntityAndSettlesTheYawAtOnce)
{
    // A turn under way is dropped for the rotation given.
    Access::TurnAtRate(*m_movement, 200.0f, 10.0f);
    Vector rotation(0.0f, 0.0f, 135.0f, 0.0f);
    Send(DRAVON_EVENT_SET_ROTATION, &rotation);
    EXPECT_FLOAT_EQ(m_dweller->GetGlobalRotation().z, 135.0f);
    const InterpolatedFloat& yaw = Access::yawInterpolator(*m_movement);
    EXPECT_FALSE(yaw.IsActive());
    // Current value, start and goal all have to be 135. A stale start or goal could bring the old
    // turn back into the yaw even though the entity already stands right.
    for (float value : {yaw.GetCurrentValue(), yaw.GetFrom(), yaw.GetTo()})
        EXPECT_FLOAT_EQ(value, 135.0f);
    EXPECT_EQ(yaw.GetStartTime(), Time::ZERO);
    EXPECT_EQ(yaw.GetDuration(), 0.0f);
    EXPECT_EQ(yaw.GetProgress(), 0.0f);
    EXPECT_TRUE(Access::rotationSetExternally(*m_movement));
}

TEST_F(MovementEventOrders, SpeedMultipliersComeInTheirOrderAndTheStoryCharacterKeepsThemOnlyWhenSuffering)
{
    SendMultipliers(2, 3, 4, 5);
    EXPECT_EQ(Multipliers(), "run 2 walk 3 special 4 slow 5");
    EXPECT_FALSE(m_log.Contains("DRAVON_EVENT_SETMOVEMENTSPEEDMULTIPLIERS")) << m_log.All();

    // The tag makes this dweller the story's character. The order above, sent before it was added,
    // was taken as given and without a log entry.
    m_dweller->AddTag(NameString("ZK_Story1_dweller"));
    // Level 2 in all four needs at once is still not suffering. The loop below shows that level 3
    // in a single one is enough.
    SetNeedLevels(2, 2, 2, 2);
    SendMultipliers(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(Multipliers(), "run 1 walk 1 special 1 slow 1");
    EXPECT_TRUE(m_log.Contains("reset to 1")) << m_log.All();

    for (const char* need : {"Hungry", "Tired", "Wounded", "Sick"})
    {
        SCOPED_TRACE(need);
        // Clears what the round before raised, so the need named in this round is the one that
        // decides.
        SetNeedLevels(0, 0, 0, 0);
        DravonItemEntity::From(m_dweller)->SetParameterValue(NameString(need), 1.0f, 3);
        // The log gathers over the whole test; without clearing it, "kept" from an earlier round
        // would satisfy the check.
        m_log.Clear();
        SendMultipliers(0.5f, 0.6f, 0.7f, 0.8f);
        EXPECT_EQ(Multipliers(), "run 0.5 walk 0.6 special 0.7 slow 0.8");
        EXPECT_TRUE(m_log.Contains("kept")) << m_log.All();
    }

    // Values that are no numbers are refused whole.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad value among four must stop the other three as well, so run stays 0.5 and does not
    // become 9. Sick is still at level 3 here, so the story character's reset to 1 plays no part.
    SendMultipliers(9, nan, 9, 9);
    EXPECT_EQ(Multipliers(), "run 0.5 walk 0.6 special 0.7 slow 0.8");
    float reduce = nan;
    // Taking a NaN off 3 would give NaN, which equals nothing, itself included, so the comparison
    // below would fail if the amount were used.
    Access::stamina(*m_movement) = 3.0f;
    Send(DRAVON_EVENT_REDUCESTAMINA, &reduce);
    EXPECT_EQ(Access::stamina(*m_movement), 3.0f);
}

TEST_F(MovementEventOrders, StartingAnActionWaitsResumesInItsIdleOrWalksToIt)
{
    // Resuming without starting now: nothing.
    VCDravonItemAction* action = MakeAction();
    StartAction(action, false, true);
    EXPECT_EQ(Access::currentAction(*m_movement).Get(), nullptr);
    EXPECT_EQ(Access::movementState(*m_movement), State::Idle);
    EXPECT_FALSE(action->GetIsRunning());

    // Already under way: begun, facing the action's way, in its idle loop.
    Matrix facingDepth = Matrix::ONE;
    facingDepth[1] = Vector(0.0f, 0.0f, 1.0f, 0.0f);
    facingDepth[2] = Vector(0.0f, 1.0f, 0.0f, 0.0f);
    action = MakeAction(facingDepth);
    action->AddTag(NameString("UseItemRotation"));
    action->m_animId = NameString("sleep");
    action->m_isCover = true;
    StartAction(action, true, true);
    EXPECT_EQ(Access::currentAction(*m_movement).Get(), action);
    EXPECT_TRUE(action->GetIsRunning());
    EXPECT_FLOAT_EQ(m_dweller->GetGlobalRotation().z, 90.0f);
    EXPECT_STREQ(Access::actionAnimationName(*m_movement).c_str(), "sleep");
    EXPECT_TRUE(Access::actionIsCover(*m_movement));
    EXPECT_EQ(Access::movementState(*m_movement), State::ActionIdle);
    // The sample has no such animation: it is asked for by its full name.
    EXPECT_TRUE(m_log.Contains("action-sleep-idle")) << m_log.All();

    // Nothing to resume: straight to the exit.
    Access::actionAnimationOverride(*m_movement) = NameString("nap");
    StartAction(nullptr, true, true);
    EXPECT_EQ(Access::currentAction(*m_movement).Get(), nullptr);
    EXPECT_FALSE(action->GetIsRunning());
    EXPECT_EQ(Access::movementState(*m_movement), State::ActionExitStart);

    // Otherwise it approaches the action's place to perform it there: the
    // update the order runs takes the action over (its reservation now the
    // current action's) and turns the character onto it.
    Matrix place = Matrix::ONE;
    place[3] = Vector(6.0f, 1.0f, 4.0f, 1.0f);
    action = MakeAction(place);
    action->m_animId = NameString("eat");
    // The order before ended in ActionExitStart; approaching an action is tested from a standing
    // character.
    Access::movementState(*m_movement) = State::Idle;
    StartAction(action, true, false);
    EXPECT_EQ(Access::currentAction(*m_movement).Get(), action);
    EXPECT_FLOAT_EQ(Access::actionTransform(*m_movement)[3].x, 6.0f);
    // The override was the pending action's and went with it.
    EXPECT_STREQ(Access::actionAnimationName(*m_movement).c_str(), "eat");
    EXPECT_EQ(Access::pendingAction(*m_movement).Get(), nullptr);
    EXPECT_FALSE(Access::pendingActionReserved(*m_movement));
    EXPECT_TRUE(Access::actionReserved(*m_movement));
    // The reservation is handed from the pending to the current action and not made a second time,
    // so the count is 1 and not 2. A second one would stay behind when the current action gives up
    // its own.
    EXPECT_EQ(action->GetReservations().Size(), 1);
    EXPECT_FALSE(action->GetIsRunning()) << "it begins once aligned";
    EXPECT_EQ(Access::movementState(*m_movement), State::ActionAlign);
}

// The payload is the class name as plain text, or null for whatever action is current. Letter case
// does not count: "eventACTION" matches the script class "EventAction".
TEST_F(MovementEventOrders, StopCurrentActionClearsItUnlessAnotherClassIsNamed)
{
    const struct
    {
        const char* name;
        const char* scriptClass;
        bool cleared;
    } stops[] = {
        {"no class named", nullptr, true},
        {"its class in other letters", "eventACTION", true},
        {"another class", "SleepAction", false},
    };
    for (const auto& stop : stops)
    {
        SCOPED_TRACE(stop.name);
        VCDravonItemAction* action = MakeAction();
        // The action is begun and made current by hand, without the start order, so the outcome
        // depends on the stop order alone. It has to be running, or the check for the interruption
        // would hold before anything was sent.
        ASSERT_TRUE(action->Begin(m_dweller));
        Access::currentAction(*m_movement) = action;
        // The payload parameter is a pointer to non-const data, so the constant name is copied
        // into a local buffer that can be passed.
        char text[32] = {};
        if (stop.scriptClass != nullptr)
            std::snprintf(text, sizeof text, "%s", stop.scriptClass);
        Send(DRAVON_EVENT_STOPCURRENTACTION, stop.scriptClass != nullptr ? text : nullptr);
        EXPECT_EQ(Access::currentAction(*m_movement).Get() == nullptr, stop.cleared);
        // A cleared action is interrupted.
        EXPECT_EQ(action->GetIsRunning(), !stop.cleared);
    }
    // Without an action only the reservation mark goes.
    Access::currentAction(*m_movement) = nullptr;
    Access::actionReserved(*m_movement) = true;
    Send(DRAVON_EVENT_STOPCURRENTACTION, nullptr);
    EXPECT_FALSE(Access::actionReserved(*m_movement));
}

TEST_F(MovementEventOrders, TheEndOfADayEndsTheActionAndStopsAWalkUnlessItLeadsOut)
{
    for (const bool toEntrance : {false, true})
    {
        SCOPED_TRACE(toEntrance ? "on the way out" : "on a walk");
        VCDravonItemAction* action = MakeAction();
        ASSERT_TRUE(action->Begin(m_dweller));
        Access::currentAction(*m_movement) = action;
        // A second action on the same owner. The pending action, and not the current one, tells
        // where the walk leads: with the tag "UseEntrance" the route is followed on, without it
        // the character stops. The current action ends in both cases.
        VCDravonItemAction* pending = m_owner->AddAction("EventAction", Vector());
        if (toEntrance)
            pending->AddTag(NameString("UseEntrance"));
        Access::pendingAction(*m_movement) = pending;
        Access::isFollowingRoute(*m_movement) = true;
        // The script's counter is a global that keeps rising through both rounds, so the hook is
        // checked by the difference of one and not by a fixed number.
        const i32 hooks = ScriptCount("afterLastAnimation");

        Send(DRAVON_EVENT_ONENDDAYORNIGHT);
        EXPECT_EQ(ScriptCount("afterLastAnimation"), hooks + 1);
        EXPECT_EQ(Access::currentAction(*m_movement).Get(), nullptr);
        EXPECT_FALSE(action->GetIsRunning());
        // A stop ends following the route.
        EXPECT_EQ(Access::isFollowingRoute(*m_movement), toEntrance);
    }
    // An action that no longer runs is not told.
    const i32 hooks = ScriptCount("afterLastAnimation");
    // This action is made current without Begin, so it is not running and the hook must not be
    // called for it.
    Access::currentAction(*m_movement) = MakeAction();
    Send(DRAVON_EVENT_ONENDDAYORNIGHT);
    EXPECT_EQ(ScriptCount("afterLastAnimation"), hooks);
}

TEST_F(MovementEventOrders, CloseCombatTakesItsRecordAndLeavingItStandsIdle)
{
    DravonGameEntity* opponent = Target(Vector(3.0f, 1.0f, 4.0f, 1.0f));
    VCDravonItemAction* action = MakeAction();
    ASSERT_TRUE(action->Begin(m_dweller));
    Access::currentAction(*m_movement) = action;
    DravonCloseCombatStateInfo info;
    info.Opponent = opponent;
    info.Spot = Vector(2.5f, 1.0f, 4.0f, 1.0f);
    info.Facing = Vector(-1.0f, 0.0f, 0.0f, 0.0f);
    info.Winner = true;
    info.Mode = 1;
    // One point at x 3, on node 103 and reached by link 203. It is there so that the stop has a
    // route to clear; on an empty route the check below would pass without a stop.
    SetRoute({{3.0f, DRAVON_LINKKIND_SIMPLE}});
    Access::isFollowingRoute(*m_movement) = true;
    Send(DRAVON_EVENT_ENTERCLOSECOMBATSTATE, &info);
    // Stopped: the route is gone.
    EXPECT_TRUE(Access::route(*m_movement).IsEmpty());
    EXPECT_FALSE(Access::isFollowingRoute(*m_movement));
    EXPECT_FALSE(action->GetIsRunning());
    EXPECT_EQ(Access::closeCombatOpponent(*m_movement).Get(), opponent);
    EXPECT_FLOAT_EQ(Access::closeCombatTo(*m_movement).x, 2.5f);
    EXPECT_FLOAT_EQ(Access::closeCombatFacing(*m_movement).x, -1.0f);
    EXPECT_TRUE(Access::closeCombatWinner(*m_movement));
    EXPECT_EQ(Access::closeCombatKind(*m_movement), 1);
    EXPECT_TRUE(Access::hitReactionActive(*m_movement));
    EXPECT_EQ(Access::movementState(*m_movement), State::CloseCombatStart);

    // Leaving returns to Idle from the close combat states but must not cut off a shot reaction
    // that has taken over in the meantime. The first pair spells out its type because the element
    // type of the list cannot be deduced from the nested braces.
    for (const auto& [from, to] : {std::pair<i32, i32>{State::CloseCombatStart, State::Idle},
                                   {State::CloseCombatPush, State::Idle},
                                   {State::ShotReaction, State::ShotReaction}})
    {
        Access::movementState(*m_movement) = from;
        Send(DRAVON_EVENT_LEAVECLOSECOMBATSTATE);
        EXPECT_EQ(Access::movementState(*m_movement), to) << from;
    }
}

TEST_F(MovementEventOrders, SmallOrdersSetWhatTheyName)
{
    // Blocking, through the entity's own sender; unblocking with a stop:
    // the stop comes while the character is still blocked and is ignored,
    // the next one is taken.
    Access::stopRequested(*m_movement) = false;
    m_dweller->Block(1);
    EXPECT_TRUE(Access::movementBlocked(*m_movement));
    EXPECT_FALSE(Access::stopRequested(*m_movement));
    // Apart from the stop, the request keeps its default values, and with those it unblocks.
    DravonBlockEntityRequest unblock;
    unblock.StopNow = 1;
    Send(DRAVON_EVENT_BLOCKENTITY, &unblock);
    EXPECT_FALSE(Access::movementBlocked(*m_movement));
    EXPECT_FALSE(Access::stopRequested(*m_movement));
    Send(DRAVON_EVENT_BLOCKENTITY, &unblock);
    EXPECT_TRUE(Access::stopRequested(*m_movement));

    bool mayBreak = false;
    Send(DRAVON_EVENT_SETCANBREAKMOVEMENTTOACTION, &mayBreak);
    EXPECT_FALSE(Access::canBreakMovementToAction(*m_movement));

    // The target point is put where the character stands, x 2 and z 4 from the fixture's spawn
    // position, so no goal from before remains.
    Send(DRAVON_EVENT_DAYBEGIN);
    EXPECT_FLOAT_EQ(Access::currentTargetPoint(*m_movement).x, 2.0f);
    EXPECT_FLOAT_EQ(Access::currentTargetPoint(*m_movement).z, 4.0f);

    // Suffering ends by force only while suffering.
    for (const auto& [state, ends] :
         {std::pair<i32, bool>{State::Suffer, true}, {State::SufferTimed, true}, {State::Idle, false}})
    {
        SCOPED_TRACE(state);
        Access::movementState(*m_movement) = state;
        // All three fields are written in each round because a forced end changes the states. From
        // Suffer and SufferTimed the character goes on to the state stored here; from Idle neither
        // the state nor the suffering mark may change.
        Access::stateAfterSuffer(*m_movement) = State::ActionIdle;
        Access::sufferState(*m_movement) = Movement::kSuffering;
        Send(DRAVON_EVENT_FORCEENDOFSUFFER);
        EXPECT_EQ(Access::movementState(*m_movement), ends ? State::ActionIdle : state);
        EXPECT_EQ(Access::sufferState(*m_movement), ends ? Movement::kSufferEnded : Movement::kSuffering);
    }

    // Leaning out of cover: from the attack end straight back to its begin;
    // in the idle loop only when the lean animation starts.
    Access::movementState(*m_movement) = State::ActionAttackEnd;
    Send(DRAVON_EVENT_BEGINCOVERLEAN);
    EXPECT_EQ(Access::movementState(*m_movement), State::ActionAttackBegin);
    VCDravonItemAction* action = MakeAction();
    ASSERT_TRUE(action->Begin(m_dweller));
    Access::currentAction(*m_movement) = action;
    Access::actionIsCover(*m_movement) = true;
    Access::actionCanShoot(*m_movement) = true;
    // The name is built into the full one: "wall" is asked for as "action-wall-attack-begin" and
    // later as "action-wall-attack-end". The sample has neither, so neither starts and the state
    // stays; the log shows that each was asked for.
    Access::actionAnimationName(*m_movement) = NameString("wall");
    Access::movementState(*m_movement) = State::ActionIdle;
    Send(DRAVON_EVENT_BEGINCOVERLEAN);
    EXPECT_EQ(Access::movementState(*m_movement), State::ActionIdle);
    EXPECT_TRUE(m_log.Contains("action-wall-attack-begin")) << m_log.All();
    // Set by hand, since the lean above never left the idle loop. Ending the lean likewise waits
    // for its animation, so the state is unchanged.
    Access::movementState(*m_movement) = State::ActionAttackIdle;
    Send(DRAVON_EVENT_ENDCOVERLEAN);
    EXPECT_EQ(Access::movementState(*m_movement), State::ActionAttackIdle);
    EXPECT_TRUE(m_log.Contains("action-wall-attack-end")) << m_log.All();
}

TEST_F(MovementEventOrders, FocusGivesTheCarriedPropsOnShownLayersTheirFocusedLook)
{
    MeshEntity* shown = MeshEntity::From(Manager.CreateEntityInGame("Props/Barrel", nullptr, Matrix::ONE, 0));
    MeshEntity* hidden =
        MeshEntity::From(Manager.CreateEntityInGame("Props/Barrel", nullptr, Matrix::ONE, 0));
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(hidden, nullptr);
    // Layer 0 is never shown in game.
    hidden->SetLayer(0);
    ASSERT_TRUE(shown->IsVisibleInGame());
    ASSERT_FALSE(hidden->IsVisibleInGame());
    Access::carriedItemSlots(*m_movement)[1].Prop = shown;
    Access::carriedItemSlots(*m_movement)[3].Prop = hidden;
    // Taken before the order, as the hidden prop has to keep exactly this preset and not merely
    // avoid "Focused".
    const NameString hiddenLook = hidden->GetShaderPresetName();

    bool focused = true;
    Send(DRAVON_EVENT_FOCUS, &focused);
    EXPECT_TRUE(Access::focused(*m_movement));
    EXPECT_STREQ(shown->GetShaderPresetName().c_str(), "Focused");
    EXPECT_EQ(hidden->GetShaderPresetName(), hiddenLook);
    focused = false;
    Send(DRAVON_EVENT_FOCUS, &focused);
    EXPECT_FALSE(Access::focused(*m_movement));
    EXPECT_STREQ(shown->GetShaderPresetName().c_str(), "Default");
}

TEST_F(MovementEventOrders, ChangedAnimationTagsChooseTheIdleAgainOnlyWhenStanding)
{
    MeshEntity* body = m_dweller->GetCollidableChild();
    ASSERT_NE(body, nullptr);
    AnimationParams walk;
    // The id marks the animation, so that the newest one on the body can later be told apart as
    // walk or idle.
    walk.Id = static_cast<i32>(Movement::kAnimWalk);
    ASSERT_TRUE(Access::PlayAnimation(*m_movement, "walk", walk, false, nullptr, nullptr));
    ASSERT_EQ(NewestRootAnimationId(*body), walk.Id);

    // Playing the walk animation by hand is separate from the movement state, so the state is set
    // on its own. In Walk the newest animation must still be the walk; the same event in Idle puts
    // the idle on top of it.
    Access::movementState(*m_movement) = State::Walk;
    Send(DRAVON_EVENT_ANIMATIONTAGSCHANGED);
    EXPECT_EQ(NewestRootAnimationId(*body), walk.Id);
    Access::movementState(*m_movement) = State::Idle;
    Send(DRAVON_EVENT_ANIMATIONTAGSCHANGED);
    EXPECT_EQ(NewestRootAnimationId(*body), static_cast<i32>(Movement::kAnimIdle));
}
