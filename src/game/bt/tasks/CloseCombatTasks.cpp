/*
 * Starts close fights, waits for them and their cooldown, and gates branches on fight state, last
 * result and reach. The state of a fight belongs to the entities, so small Ask helpers send an
 * event and return the answer, and the tasks poll them on each update. Who is fought travels
 * through the blackboard: conditions look at the condition target, while Start and Execute work
 * with the run target. The reach test is shared by the fight action and the range decorator, which
 * differ in how they treat a side in free flight.
 */
#include "game/bt/tasks/CloseCombatTasks.h"

#include "core/log/GameConsole.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/characters/DravonCloseCombatRecords.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonEnemyEntity.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"

#include <cmath>

static const DravonTaskRegistration<BTTaskDravonEntityCloseCombat> s_closeCombatRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityWaitWhileInCloseCombat>
    s_waitWhileInCloseCombatRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityWaitForCombatCooldown>
    s_waitForCombatCooldownRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCloseCombatAwerenessDecorator>
    s_closeCombatAwarenessRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCloseCombatResultDecorator>
    s_closeCombatResultRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityIsInCloseCombatDecorator> s_isInCloseCombatRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityIsInCloseCombatCooldownDecorator>
    s_isInCloseCombatCooldownRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityIsInCloseCombatRangeDecorator>
    s_isInCloseCombatRangeRegistration;

namespace CloseCombatTaskParts
{
constexpr u32 kValueNames = 0x80;
// The position is the value stored in the property: 0 is Draw, 1 is Win, 2 is Loose. The null ends
// the list, so a new name goes before it, and reordering the names changes what existing values
// mean.
const char* const kResultNames[] = {"Draw", "Win", "Loose", nullptr};
// The movement component's state while a fight and its closing animation
// play.
constexpr i32 kCloseCombatMovementState = 46;
// The awareness decorator uses this one constant both to set the variable and to clear it, so the
// two cannot drift apart in spelling.
constexpr const char* kAwarenessVariable = "CloseCombatAwereness";
constexpr const char* kLastResultVariable = "LastCloseCombatResult";
// Half the width of the ladder beside which a climbing target can be
// pulled up or pushed down.
constexpr float kLadderWindowHalfWidth = 0.5f;

// This and the helpers below start from a default answer and return it when the entity does not
// fill it in. For the movement state that is 0, which differs from 46 and so counts as not playing
// a fight.
DravonCloseCombatStatus AskCloseCombatStatus(DravonGameEntity& entity)
{
    DravonCloseCombatStatus status;
    entity.SendGameEvent(DRAVON_EVENT_ISDURINGCLOSECOMBAT, &status, true);
    return status;
}

i32 AskMovementState(DravonGameEntity& entity)
{
    i32 state = 0;
    entity.SendGameEvent(DRAVON_EVENT_GETMOVEMENTSTATE, &state, true);
    return state;
}

bool AskCombatCooldown(DravonGameEntity& entity)
{
    bool cooling = false;
    entity.SendGameEvent(DRAVON_EVENT_ISDURINGCOMBATCOOLDOWN, &cooling, true);
    return cooling;
}

bool AskFreeFlight(DravonGameEntity& entity)
{
    bool flying = false;
    entity.SendGameEvent(DRAVON_EVENT_ISDURINGFREEFLY, &flying, true);
    return flying;
}

// A fight runs or is scheduled, or the movement still plays one.
bool IsFighting(DravonGameEntity& entity)
{
    // Both flags come from one snapshot. The movement state is asked for when neither is set,
    // which covers the time after the fight has been settled while its closing animation still
    // plays; without it a waiting branch would move on too early.
    const DravonCloseCombatStatus status = AskCloseCombatStatus(entity);
    return status.InCloseCombat || status.Scheduled || AskMovementState(entity) == kCloseCombatMovementState;
}

// Moving on a link (ladder, stairs, a jump), the last step of one aside.
bool IsInSpecialMovement(DravonGameEntity& entity)
{
    return entity.IsTraversingLink(true);
}

// The live entity of the agent's attack-target variable `name`; null when
// it is empty, gone or of another type (logged by the accessor).
DravonGameEntity* TargetIn(BehaviourTreeInstance& ctx, const char* name)
{
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    const DravonBlackboardEntity* variable =
        blackboard != nullptr ? GetEntityVariable(*blackboard, name) : nullptr;
    return variable != nullptr ? variable->entity.Get() : nullptr;
}

// Whether `agent` can fight `target` now (the header's reach); a side in
// free flight answers `inFreeFlight`.
bool IsInCloseCombatReach(DravonGameEntity& agent, DravonGameEntity* target, bool inFreeFlight)
{
    // Callers pass the result of a blackboard lookup directly, so an empty or vanished target is
    // an ordinary case and means out of reach.
    if (target == nullptr)
        return false;
    // Applies in one direction: an enemy cannot engage a running dweller, but a dweller who runs
    // can still reach the enemy. It comes before the free-flight answer, so even the range
    // decorator, which accepts free flight, gets a no.
    if (DravonEnemyEntity::From(&agent) != nullptr && target->IsInGroups(DRAVON_GROUP_DWELLER) &&
        target->HasTag("Running"))
        return false;
    // One side in free flight is enough, and the caller's answer is final: distance and cooldown
    // are not looked at. With true passed in, a pair far apart still counts as in reach.
    if (AskFreeFlight(*target) || AskFreeFlight(agent))
        return inFreeFlight;
    const Vector agentPosition = agent.GetGlobalPosition();
    const Vector targetPosition = target->GetGlobalPosition();
    // Measured from target to agent, so the sign of dz tells on which side of the target the agent
    // is. The y axis takes no part in the reach.
    const float dx = agentPosition.x - targetPosition.x;
    const float dz = agentPosition.z - targetPosition.z;
    // Concerns the agent alone: a target still cooling down can be attacked.
    if (AskCombatCooldown(agent))
        return false;
    const bool agentSpecial = IsInSpecialMovement(agent);
    const DravonMainParams& params = GetDravonMainParams();
    // Has to come before the plain range test, whose last step turns down a target that is on a
    // link. The agent must be off any link itself and less than 0.5 away in x.
    if (target->IsClimbingUp(false) && !agentSpecial && std::fabs(dx) < kLadderWindowHalfWidth)
    {
        // The two directions have separate limits, and both are exclusive. With a pull-up range of
        // 2, a dz of -1.5 passes and -2 does not; a dz of 1.5 is compared with the push-down range
        // instead. A dz of exactly 0 fits neither and falls through to the plain test.
        if (dz < 0.0f && dz > -params.m_closeCombatPullUpRange)
            return true;
        if (dz > 0.0f && dz < params.m_closeCombatPushDownRange)
            return true;
    }
    const float range = params.m_closeCombatRange;
    // Squares are compared, so no root is needed, and the edge is included: with a range of 5, dx
    // 3 and dz 4 give 25, which is not above 25, so the target is near enough.
    if (dx * dx + dz * dz > range * range || agentSpecial)
        return false;
    return !IsInSpecialMovement(*target);
}

// The close-combat task's and the wait's update: running while a fight
// goes on, success once it does not.
i32 WatchCloseCombat(BehaviourTreeInstance& ctx)
{
    // Success says that no fight is going on, not that one was won; the result decorator answers
    // that question. It is also the outcome when a requested fight never came about.
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    return IsFighting(*agent) ? kBehaviourRunning : kBehaviourSuccess;
}

// Shared by Start and Execute of the cooldown wait, so both judge the cooldown in the same way.
i32 WatchCombatCooldown(BehaviourTreeInstance& ctx)
{
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    return AskCombatCooldown(*agent) ? kBehaviourRunning : kBehaviourSuccess;
}
} // namespace CloseCombatTaskParts

// ---- Fighting and waiting ----

void BTTaskDravonEntityCloseCombat::RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCloseCombat>& builder)
{
    (void)builder;
}

i32 BTTaskDravonEntityCloseCombat::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    DravonGameEntity* target = CloseCombatTaskParts::TargetIn(ctx, kBlackboardConditionAttackTarget);
    // Free flight is answered with false here: a fight cannot be started while either side is in
    // the air.
    return CloseCombatTaskParts::IsInCloseCombatReach(*agent, target, false) ? kBehaviourSuccess
                                                                             : kBehaviourFailure;
}

// Sends the request and reports running without checking that a fight came of it; the first
// Execute finds that out. The reach was tested on the condition target but the run target is sent,
// so a node before this one must have put the same entity in both.
i32 BTTaskDravonEntityCloseCombat::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    agent->SendGameEvent(DRAVON_EVENT_BEGINCLOSECOMBAT,
                         CloseCombatTaskParts::TargetIn(ctx, kBlackboardAttackTarget), true);
    return kBehaviourRunning;
}

i32 BTTaskDravonEntityCloseCombat::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return CloseCombatTaskParts::WatchCloseCombat(ctx);
}

void BTTaskDravonEntityWaitWhileInCloseCombat::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityWaitWhileInCloseCombat>& builder)
{
    using T = BTTaskDravonEntityWaitWhileInCloseCombat;
    builder.Add("FailWhenNoCombat", &T::m_failWhenNoCombat, 0, "Nie wchodzi do galezi, gdy nie ma walki");
}

// Without the flag the branch is entered even when there is no fight, and the first Execute then
// succeeds at once, making the wait a step that costs nothing. With the flag, no fight means the
// task is not taken at all.
i32 BTTaskDravonEntityWaitWhileInCloseCombat::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    if (CloseCombatTaskParts::IsFighting(*agent))
        return kBehaviourSuccess;
    return m_failWhenNoCombat ? kBehaviourFailure : kBehaviourSuccess;
}

i32 BTTaskDravonEntityWaitWhileInCloseCombat::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return CloseCombatTaskParts::WatchCloseCombat(ctx);
}

void BTTaskDravonEntityWaitForCombatCooldown::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityWaitForCombatCooldown>& builder)
{
    (void)builder;
}

// Looks at the cooldown right away, so an agent that is not cooling down finishes here without
// waiting for an update.
i32 BTTaskDravonEntityWaitForCombatCooldown::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return CloseCombatTaskParts::WatchCombatCooldown(ctx);
}

i32 BTTaskDravonEntityWaitForCombatCooldown::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return CloseCombatTaskParts::WatchCombatCooldown(ctx);
}

// ---- Awareness and result ----

void BTTaskDravonEntityCloseCombatAwerenessDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCloseCombatAwerenessDecorator>& builder)
{
    (void)builder;
}

// Publishes the run target under a second name for as long as the branch runs. Both the target and
// the variable are checked before the write, so a failing Start leaves the variable unchanged.
i32 BTTaskDravonEntityCloseCombatAwerenessDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* target = CloseCombatTaskParts::TargetIn(ctx, kBlackboardAttackTarget);
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    DravonBlackboardEntity* awareness =
        blackboard != nullptr ? GetEntityVariable(*blackboard, CloseCombatTaskParts::kAwarenessVariable)
                              : nullptr;
    if (target == nullptr || awareness == nullptr)
        return kBehaviourFailure;
    awareness->entity = SafePointer<DravonGameEntity>(target);
    return kBehaviourRunning;
}

// Clears the variable after a normal end and after an interruption alike; otherwise it would go on
// naming an opponent once the branch is over.
void BTTaskDravonEntityCloseCombatAwerenessDecorator::Finish(BehaviourTreeInstance& ctx, u32 base,
                                                             bool interrupted)
{
    (void)base;
    (void)interrupted;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (blackboard == nullptr)
        return;
    if (DravonBlackboardEntity* awareness =
            GetEntityVariable(*blackboard, CloseCombatTaskParts::kAwarenessVariable))
        awareness->entity = SafePointer<DravonGameEntity>();
}

void BTTaskDravonEntityCloseCombatResultDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCloseCombatResultDecorator>& builder)
{
    using T = BTTaskDravonEntityCloseCombatResultDecorator;
    // The names are handed over with the kValueNames flag so that the number in m_result can be
    // shown and picked by name.
    builder.Add("Result", &T::m_result, CloseCombatTaskParts::kValueNames,
                "Wynik ostatniej walki, przy ktorym galaz przechodzi", CloseCombatTaskParts::kResultNames);
}

i32 BTTaskDravonEntityCloseCombatResultDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (blackboard == nullptr)
        return kBehaviourFailure;
    // Read without creating: a fighter that never fought has had a draw. The
    // integer accessor answers 0 for an untyped variable and, with the type
    // line logged, for one of another kind.
    i32 result = 0;
    if (blackboard->FindVariable(CloseCombatTaskParts::kLastResultVariable) != nullptr)
        result = blackboard->GetInt(CloseCombatTaskParts::kLastResultVariable);
    // Compared as unsigned numbers: a stored -1 becomes 4294967295 and matches none of the three
    // named results.
    return static_cast<u32>(result) == m_result ? kBehaviourSuccess : kBehaviourFailure;
}

// ---- Fighting now ----

void BTTaskDravonEntityIsInCloseCombatDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityIsInCloseCombatDecorator>& builder)
{
    using T = BTTaskDravonEntityIsInCloseCombatDecorator;
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy postac nie walczy");
    builder.Add("FirstTime", &T::m_firstTime, 0, "Przepuszcza tylko raz w czasie jednej walki");
}

// Common last step of both passing paths in Condition. It may still refuse, either because this
// fight was already handled or because a blackboard variable is missing, and in both cases it has
// written nothing.
i32 BTTaskDravonEntityIsInCloseCombatDecorator::ProposeOpponent(BehaviourTreeInstance& ctx, u32 base,
                                                                DravonGameEntity& opponent, i32 combatCount)
{
    BTTaskDravonEntityIsInCloseCombatDecoratorData* data = TaskData(ctx, base);
    // The count serves as the identity of a fight. If 2 was handled, a count of 2 is turned away
    // and 3 passes, so the branch is entered again for a later fight.
    if (m_firstTime && combatCount <= data->HandledCombatCount)
        return kBehaviourFailure;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    DravonGoToDestination* destination =
        blackboard != nullptr ? GetGoToDestinationVariable(*blackboard, kBlackboardConditionGoToDestination)
                              : nullptr;
    DravonBlackboardEntity* target =
        blackboard != nullptr ? GetEntityVariable(*blackboard, kBlackboardConditionAttackTarget) : nullptr;
    if (destination == nullptr || target == nullptr)
        return kBehaviourFailure;
    // Each old value is saved before it is replaced, so OnConditionFailed can put the condition
    // variables back.
    data->Proposal.savedConditionGoToDestination = *destination;
    destination->PointAt(opponent.GetGlobalPosition(), false);
    data->Proposal.savedConditionAttackTarget = target->entity;
    data->Proposal.targetReplaced = true;
    target->entity = SafePointer<DravonGameEntity>(&opponent);
    // Noted here but not yet marked as handled: an evaluation may pass without the branch being
    // started, and such a fight must stay available. Start does the marking.
    data->CurrentCombatCount = combatCount;
    return kBehaviourSuccess;
}

i32 BTTaskDravonEntityIsInCloseCombatDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    using namespace CloseCombatTaskParts;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    const DravonCloseCombatStatus status = AskCloseCombatStatus(*agent);
    // Comes first because a proposal needs somebody to point at. Without an opponent, even a
    // movement state of 46 does not count as fighting here.
    if (status.Opponent == nullptr)
        return m_invertCondition ? kBehaviourSuccess : kBehaviourFailure;
    const bool fight = status.InCloseCombat || status.Scheduled;
    if (fight != m_invertCondition)
    {
        if (m_invertCondition)
            return kBehaviourSuccess;
        // The status taken above supplies both opponent and count, so the two belong to the same
        // answer.
        return ProposeOpponent(ctx, base, *status.Opponent, status.Resolutions);
    }
    // No running fight (or, inverted, a running one): the closing animation
    // of the last one still counts as fighting.
    if (AskMovementState(*agent) != kCloseCombatMovementState)
        return kBehaviourFailure;
    if (m_invertCondition)
        return kBehaviourSuccess;
    // Reached with both fight flags down and the closing animation still playing: the last
    // opponent is proposed again, which keeps the branch valid until the animation ends.
    return ProposeOpponent(ctx, base, *status.Opponent, status.Resolutions);
}

void BTTaskDravonEntityIsInCloseCombatDecorator::OnConditionFailed(BehaviourTreeInstance& ctx, u32 base)
{
    if (AIBlackboard* blackboard = GetTaskBlackboard(ctx))
        TaskData(ctx, base)->Proposal.Restore(*blackboard);
}

i32 BTTaskDravonEntityIsInCloseCombatDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    // The inverted form passes without proposing anybody, so there is no target to hand over and
    // no fight to mark.
    if (m_invertCondition)
        return kBehaviourRunning;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (agent == nullptr || blackboard == nullptr)
        return kBehaviourFailure;
    // The fight the evaluation found may have ended in between: without an
    // opponent there is nobody to point the branch at, and it fails.
    DravonGameEntity* opponent = CloseCombatTaskParts::AskCloseCombatStatus(*agent).Opponent;
    if (opponent == nullptr)
        return kBehaviourFailure;
    if (!HandTargetToBothSets(*blackboard, *opponent))
        return kBehaviourFailure;
    BTTaskDravonEntityIsInCloseCombatDecoratorData* data = TaskData(ctx, base);
    // Done last, so a Start that failed above does not use the fight up. The count is the one from
    // the evaluation: if that was 3 and a fight with count 4 has begun since, 3 is marked and 4
    // can still pass.
    data->HandledCombatCount = data->CurrentCombatCount;
    return kBehaviourRunning;
}

// ---- Cooldown and reach ----

void BTTaskDravonEntityIsInCloseCombatCooldownDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityIsInCloseCombatCooldownDecorator>& builder)
{
    using T = BTTaskDravonEntityIsInCloseCombatCooldownDecorator;
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy czas odnowienia minal");
}

i32 BTTaskDravonEntityIsInCloseCombatCooldownDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    // The inversion applies to the answer alone. A missing agent has already failed above, in the
    // inverted form too.
    return DravonGateResult(CloseCombatTaskParts::AskCombatCooldown(*agent), m_invertCondition);
}

namespace CloseCombatTaskParts
{
// The range decorator's reach of the phase's target; no target is logged.
bool IsPhaseTargetInReach(BehaviourTreeInstance& ctx, DravonTaskPhase phase)
{
    // The phase picks the variable: the condition target while the branch is evaluated, the run
    // target while it runs. A missing target counts as out of reach, and the caller applies its
    // inversion to that answer as to any other.
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return false;
    AIBlackboard& blackboard = *GetTaskBlackboard(ctx);
    const DravonBlackboardEntity* variable = GetEntityVariable(blackboard, AttackTargetVariableName(phase));
    DravonGameEntity* target = variable != nullptr ? variable->entity.Get() : nullptr;
    if (target == nullptr)
    {
        GameConsole::PrintMessage(
            0, kChannelGeneral,
            "No attack target specified in BTTaskDravonEntityIsInCloseCombatRangeDecorator");
        return false;
    }
    // Free flight counts as in reach, the opposite of the fight action, so a branch is not dropped
    // just because one side is briefly in the air.
    return IsInCloseCombatReach(*agent, target, true);
}
} // namespace CloseCombatTaskParts

void BTTaskDravonEntityIsInCloseCombatRangeDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityIsInCloseCombatRangeDecorator>& builder)
{
    using T = BTTaskDravonEntityIsInCloseCombatRangeDecorator;
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy cel jest poza zasiegiem");
    builder.Add("BreakOnConditionChange", &T::m_breakOnConditionChange, 0,
                "Przerywa galaz, gdy cel wyjdzie z zasiegu (albo do niego wejdzie)");
}

i32 BTTaskDravonEntityIsInCloseCombatRangeDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return DravonGateResult(CloseCombatTaskParts::IsPhaseTargetInReach(ctx, DravonTaskPhase::Condition),
                            m_invertCondition);
}

// By default the reach matters on entry and the branch then runs on regardless. With the flag set
// it is tested again on each update, at the price of the event questions behind the reach test.
i32 BTTaskDravonEntityIsInCloseCombatRangeDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    if (!m_breakOnConditionChange)
        return kBehaviourRunning;
    // Looks at the run target because evaluations elsewhere may have put another entity in the
    // condition target while this branch was running.
    return DravonRecheckResult(true, CloseCombatTaskParts::IsPhaseTargetInReach(ctx, DravonTaskPhase::Run),
                               m_invertCondition);
}
