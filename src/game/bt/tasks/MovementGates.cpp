/*
 * Answers behaviour tree questions about the agent's movement, asking afresh on each call and
 * keeping no state between calls. Four of the seven tasks share one path: AskMovementGateSummary
 * sends an event to the agent, folds the answers into a few flags, and the task turns a flag into
 * a gate result or a running or success status. The other three ask the agent for a stick time or
 * its path, or look up floor areas in the running scene. A missing agent reads as standing still
 * in the summary, while the two gates that need a target fail outright when something they need is
 * missing.
 */
#include "game/bt/tasks/MovementGates.h"

#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/characters/DravonDwellerOrderVariables.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/movement/DravonMovementStateInfo.h"
#include "game/shelter/DravonScene.h"
#include "scene/MeshEntity.h"

static const DravonTaskRegistration<BTTaskDravonEntityIsDuringMovementDecorator>
    s_isDuringMovementRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityIsDuringSpecialMovementDecorator>
    s_isDuringSpecialMovementRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityWaitWhileMovemement> s_waitWhileMovementRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityWaitWhileGamepadMovemement>
    s_waitWhileGamepadMovementRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCheckGamepadMoveAttemptDecorator>
    s_gamepadMoveAttemptRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityIsTargetOnMyMovementPathDecorator>
    s_targetOnPathRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCheckIfTargetIsOnSameFloorDecorator>
    s_targetOnSameFloorRegistration;

namespace
{
// What the agent's movement listeners answer together: each flag is set
// when some listener that reports moving reports it.
struct MovementGateSummary
{
    // The other three flags are raised only beside this one, so any of them being true implies
    // moving. They can come from different listeners: one climbing and another on stairs set both
    // flags.
    bool moving = false;
    bool climbing = false;
    bool onStairs = false;
    bool gamepad = false;
};

MovementGateSummary AskMovementGateSummary(BehaviourTreeInstance& ctx)
{
    MovementGateSummary summary;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return summary;
    Dynarray<DravonMovementStateInfo> states;
    // Without any answer the array stays empty, the loop is skipped and the summary says standing
    // still.
    agent->SendGameEventWithResults(DRAVON_EVENT_ISDURINGMOVEMENT, nullptr, &states, true);
    for (const DravonMovementStateInfo& state : states)
    {
        // The remaining flags of a listener that is not moving are ignored. Answers of moving with
        // stairs and not moving with gamepad give moving and onStairs true, gamepad false.
        if (!state.DuringMovement)
            continue;
        summary.moving = true;
        // Each flag is combined with its earlier value; plain assignment would let a later
        // listener erase what an earlier one reported.
        summary.climbing = summary.climbing || state.ClimbingUp;
        summary.onStairs = summary.onStairs || state.OnStairs;
        summary.gamepad = summary.gamepad || state.GamepadRequest;
    }
    return summary;
}

// The floor area holding `entity`, placed by its collidable child (itself
// without one) at depth 0 and half a unit above its feet; null outside
// every area.
const FloorArea* MovementGateFloorAreaOf(const DravonScene& scene, const DravonGameEntity& entity)
{
    const MeshEntity* body = entity.GetCollidableChild();
    Vector point = body != nullptr ? body->GetGlobalPosition() : entity.GetGlobalPosition();
    // Flattening the depth of both entities makes the lookup depend only on x and height. The
    // point is a local copy, so the entity does not move.
    point.y = 0.0f;
    // The lift keeps feet resting exactly on a floor line from being looked up on the edge between
    // two areas: a height of 3.0 is searched at 3.5.
    point.z += 0.5f;
    return scene.FindFloorAreaAt(point);
}
} // namespace

// ---- Moving at all, on stairs or a ladder ----

void BTTaskDravonEntityIsDuringMovementDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityIsDuringMovementDecorator>& builder)
{
    using T = BTTaskDravonEntityIsDuringMovementDecorator;
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy postac stoi");
}

i32 BTTaskDravonEntityIsDuringMovementDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return DravonGateResult(AskMovementGateSummary(ctx).moving, m_invertCondition);
}

void BTTaskDravonEntityIsDuringSpecialMovementDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityIsDuringSpecialMovementDecorator>& builder)
{
    using T = BTTaskDravonEntityIsDuringSpecialMovementDecorator;
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy ruch nie jest specjalny");
    builder.Add("CheckStairs", &T::m_checkStairs, 0, "Schody licza sie jako ruch specjalny");
    builder.Add("CheckLadder", &T::m_checkLadder, 0, "Wspinaczka po drabinie liczy sie jako ruch specjalny");
}

i32 BTTaskDravonEntityIsDuringSpecialMovementDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    const MovementGateSummary summary = AskMovementGateSummary(ctx);
    // A switch that is off hides its kind of movement. On stairs with CheckStairs off, special is
    // false, so the inverted gate passes although the agent is moving.
    const bool special =
        summary.moving && ((m_checkLadder && summary.climbing) || (m_checkStairs && summary.onStairs));
    return DravonGateResult(special, m_invertCondition);
}

// ---- Waits ----

void BTTaskDravonEntityWaitWhileMovemement::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityWaitWhileMovemement>& builder)
{
    (void)builder;
}

i32 BTTaskDravonEntityWaitWhileMovemement::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // The same test as in Execute, made here so that an agent already standing never enters the
    // running state.
    return AskMovementGateSummary(ctx).moving ? kBehaviourRunning : kBehaviourSuccess;
}

i32 BTTaskDravonEntityWaitWhileMovemement::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // One standing answer ends the wait, even if the agent sets off again right after.
    return AskMovementGateSummary(ctx).moving ? kBehaviourRunning : kBehaviourSuccess;
}

void BTTaskDravonEntityWaitWhileGamepadMovemement::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityWaitWhileGamepadMovemement>& builder)
{
    (void)builder;
}

i32 BTTaskDravonEntityWaitWhileGamepadMovemement::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    const DravonMoveRequest* order =
        blackboard != nullptr ? GetForcedDestinationVariable(*blackboard) : nullptr;
    // The order must carry the gamepad flag itself; a gamepad movement still being reported does
    // not make up for an order without it.
    if (order == nullptr || !order->GamepadRequest)
        return kBehaviourFailure;
    return AskMovementGateSummary(ctx).gamepad ? kBehaviourSuccess : kBehaviourFailure;
}

i32 BTTaskDravonEntityWaitWhileGamepadMovemement::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // The order is not read again here, so replacing or clearing it does not by itself end the
    // wait; only the reported movement counts.
    return AskMovementGateSummary(ctx).gamepad ? kBehaviourRunning : kBehaviourSuccess;
}

// ---- The gamepad stick ----

void BTTaskDravonEntityCheckGamepadMoveAttemptDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckGamepadMoveAttemptDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckGamepadMoveAttemptDecorator;
    builder.Add("Time", &T::m_time, 0, "Jak dlugo (w sekundach) galka pada musi byc wychylona");
}

i32 BTTaskDravonEntityCheckGamepadMoveAttemptDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // Stays 0 without an agent or an answer, which fails any positive Time but meets a Time of 0.
    // With Time 0.5, a push of 0.3 fails and one of 0.5 passes.
    float pushed = 0.0f;
    if (DravonGameEntity* agent = GetTaskAgent(ctx))
        agent->SendGameEvent(DRAVON_EVENT_GETGAMEPADMOVEATTEMPTTIME, &pushed, true);
    return pushed >= m_time ? kBehaviourSuccess : kBehaviourFailure;
}

// ---- Where the target stands ----

void BTTaskDravonEntityIsTargetOnMyMovementPathDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityIsTargetOnMyMovementPathDecorator>& builder)
{
    using T = BTTaskDravonEntityIsTargetOnMyMovementPathDecorator;
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy cel nie stoi na sciezce");
}

i32 BTTaskDravonEntityIsTargetOnMyMovementPathDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    // The condition phase reads the proposed target, since a gate may hand its choice over to the
    // agent's real target only when the branch starts.
    DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Condition);
    // Returns before the inversion is applied; otherwise an inverted gate would pass for a target
    // that does not exist.
    if (agent == nullptr || target == nullptr)
        return kBehaviourFailure;
    return DravonGateResult(agent->IsEntityOnPath(target), m_invertCondition);
}

void BTTaskDravonEntityCheckIfTargetIsOnSameFloorDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckIfTargetIsOnSameFloorDecorator>& builder)
{
    (void)builder;
}

i32 BTTaskDravonEntityCheckIfTargetIsOnSameFloorDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Condition);
    const DravonScene* scene = GetRunningDravonScene();
    if (agent == nullptr || target == nullptr || scene == nullptr)
        return kBehaviourFailure;
    const FloorArea* own = MovementGateFloorAreaOf(*scene, *agent);
    const FloorArea* theirs = MovementGateFloorAreaOf(*scene, *target);
    // Two entities that are both outside every area do not count as sharing a floor.
    if (own == nullptr || theirs == nullptr)
        return kBehaviourFailure;
    // Levels are compared, not areas, so two different areas on level 2 pass, while levels 2 and 3
    // fail.
    return own->Level == theirs->Level ? kBehaviourSuccess : kBehaviourFailure;
}
