/*
 * Decides when the shooting branches of a behaviour tree may run, and brackets a firing branch
 * with begin and end events. The gates share the agent's blackboard: the shot detector reads its
 * shooters list and writes target and destination, while the last gate only counts its shoot
 * targets. The detector works in two steps, first writing the condition set and saving the old
 * values, then writing both sets once the branch starts. The hit-probability gate and the shooting
 * series work by events sent to the agent.
 */
#include "game/bt/tasks/ShootGates.h"

#include "core/math/Vector.h"
#include "game/bt/DravonEntityListVariable.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/characters/DravonDistantCombatInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"

// This object and the three below are not used again by name; they exist for their construction
// during static initialisation.
static const DravonTaskRegistration<BTTaskDravonEntityShootDetectorDecorator>
    s_shootGatesDetectorRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityShootingSeriesDecorator> s_shootGatesSeriesRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCheckHitProbabilityDecorator>
    s_shootGatesHitProbabilityRegistration;
static const DravonTaskRegistration<BTTaskDravonDwellerAnyShootTargetsDecorator>
    s_shootGatesAnyTargetsRegistration;

namespace ShootGateParts
{
// The live shooter of the first "Shooters" entry; null when the list is
// empty, its first shooter is gone, or the variable clashes (logged).
DravonGameEntity* FirstShooter(AIBlackboard& blackboard)
{
    const DravonShooters* shooters = GetShootersVariable(blackboard);
    if (shooters == nullptr || shooters->entries.Size() == 0)
        return nullptr;
    // Resolved anew at each call, so Condition and Start can get different answers if the shooter
    // goes, or the list changes, between them.
    return shooters->entries[0].shooter.Get();
}
} // namespace ShootGateParts

// ---- Shoot detector ----

void BTTaskDravonEntityShootDetectorDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityShootDetectorDecorator>& builder)
{
    (void)builder;
}

// Saves the present condition target and destination, then overwrites both with the shooter. Each
// failure return comes before the first write, so a failed gate leaves the blackboard's target and
// destination as they were.
i32 BTTaskDravonEntityShootDetectorDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonEntityShootDetectorDecoratorData* data = TaskData(ctx, base);
    // Only a proposal of this evaluation is taken back on a failed child.
    data->proposal.Forget();
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (blackboard == nullptr)
        return kBehaviourFailure;
    DravonGameEntity* shooter = ShootGateParts::FirstShooter(*blackboard);
    if (shooter == nullptr)
        return kBehaviourFailure;
    // Both variables are fetched before either is written; otherwise a missing target variable
    // would leave a destination that belongs to no target.
    DravonGoToDestination* destination =
        GetGoToDestinationVariable(*blackboard, kBlackboardConditionGoToDestination);
    DravonBlackboardEntity* target = GetEntityVariable(*blackboard, kBlackboardConditionAttackTarget);
    if (destination == nullptr || target == nullptr)
        return kBehaviourFailure;
    // The three saves must come before the two writes below, or Restore would put back the shooter
    // itself. A target that no longer exists counts as none, so targetReplaced is then false.
    data->proposal.savedConditionGoToDestination = *destination;
    data->proposal.savedConditionAttackTarget = target->entity;
    data->proposal.targetReplaced = target->entity.Get() != nullptr;
    destination->PointAt(shooter->GetGlobalPosition(), false);
    target->entity = SafePointer<DravonGameEntity>(shooter);
    return kBehaviourSuccess;
}

// Condition forgets the old proposal before its first failure return, so what is restored here can
// only come from the latest evaluation.
void BTTaskDravonEntityShootDetectorDecorator::OnConditionFailed(BehaviourTreeInstance& ctx, u32 base)
{
    if (AIBlackboard* blackboard = GetTaskBlackboard(ctx))
        TaskData(ctx, base)->proposal.Restore(*blackboard);
}

i32 BTTaskDravonEntityShootDetectorDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    // From here on the shooter is committed; forgetting the proposal keeps the saved values from
    // being put back over it later.
    TaskData(ctx, base)->proposal.Forget();
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    DravonGameEntity* shooter = blackboard != nullptr ? ShootGateParts::FirstShooter(*blackboard) : nullptr;
    if (shooter == nullptr)
        return kBehaviourFailure;
    // Read once, so that the run and the condition destination get the same point even though they
    // are written one after the other.
    const Vector position = shooter->GetGlobalPosition();
    PointGoToDestinationAt(*blackboard, kBlackboardGoToDestination, position, true);
    PointGoToDestinationAt(*blackboard, kBlackboardConditionGoToDestination, position, false);
    for (const char* name : {kBlackboardAttackTarget, kBlackboardConditionAttackTarget})
    {
        // Each name is looked up by itself: a variable that is missing is skipped and does not
        // stop the other from being written or the start from succeeding.
        if (DravonBlackboardEntity* target = GetEntityVariable(*blackboard, name))
            target->entity = SafePointer<DravonGameEntity>(shooter);
    }
    return kBehaviourRunning;
}

// ---- Shooting series ----

void BTTaskDravonEntityShootingSeriesDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityShootingSeriesDecorator>& builder)
{
    (void)builder;
}

i32 BTTaskDravonEntityShootingSeriesDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    if (DravonGameEntity* agent = GetTaskAgent(ctx))
    {
        // The series event goes out before the lean event, and Finish keeps that same order for
        // the two end events. An agent that is gone gets no events, but the child still runs.
        agent->SendGameEvent(DRAVON_EVENT_BEGINSHOOTINGSERIES, nullptr, true);
        agent->SendGameEvent(DRAVON_EVENT_BEGINCOVERLEAN, nullptr, true);
    }
    return kBehaviourRunning;
}

void BTTaskDravonEntityShootingSeriesDecorator::Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
{
    (void)base;
    (void)interrupted;
    if (DravonGameEntity* agent = GetTaskAgent(ctx))
    {
        agent->SendGameEvent(DRAVON_EVENT_ENDSHOOTINGSERIES, nullptr, true);
        agent->SendGameEvent(DRAVON_EVENT_ENDCOVERLEAN, nullptr, true);
    }
}

// ---- Hit probability ----

void BTTaskDravonEntityCheckHitProbabilityDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckHitProbabilityDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckHitProbabilityDecorator;
    builder.Add("MinProbability", &T::m_minProbability, 0,
                "Najmniejsza szansa trafienia (0-1), przy ktorej galaz moze ruszyc");
}

i32 BTTaskDravonEntityCheckHitProbabilityDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Condition);
    if (agent == nullptr || target == nullptr)
        return kBehaviourFailure;
    // Preset as a shot that always hits: unanswered, the gate passes.
    DravonDistantCombatInfo shot;
    // The event's answer is written into this local record, which is why it is filled in before
    // the send and read straight after it.
    shot.Target = target;
    shot.HitProbability = 1.0f;
    shot.Damage = 0.0f;
    shot.DamageFraction = 1.0f;
    agent->SendGameEvent(DRAVON_EVENT_CALCULATEDISTANTCOMBAT, &shot, true);
    // With the default minimum of 0.5, an answer of 0.5 passes and 0.49 fails. The preset 1.0
    // passes for a minimum within 0 to 1.
    return shot.HitProbability >= m_minProbability ? kBehaviourSuccess : kBehaviourFailure;
}

// ---- Any shoot targets ----

void BTTaskDravonDwellerAnyShootTargetsDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonDwellerAnyShootTargetsDecorator>& builder)
{
    (void)builder;
}

i32 BTTaskDravonDwellerAnyShootTargetsDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    // A missing blackboard and a missing list both end up as null here, and the test below treats
    // them like an empty list. Only the number of entries matters; what they refer to is not
    // looked at.
    const DravonTargetEntryList* targets =
        blackboard != nullptr ? GetEntityList(*blackboard, kBlackboardShootTargets) : nullptr;
    return targets != nullptr && targets->entries.Size() > 0 ? kBehaviourSuccess : kBehaviourFailure;
}
