/*
 * Three decorators that decide when a branch about a target may run and where the agent aims
 * meanwhile. The first turns an order kept on the agent's blackboard into the attack target:
 * Condition proposes it, OnConditionFailed takes the proposal back, Start commits it, Execute
 * watches that the order still stands, and Finish uses it up. The second sends the agent a target
 * to aim at on every Execute and a null one at Finish. The third compares the group tags of agent
 * and proposed target. They share state through the blackboard, while what one run must remember
 * sits in its task data.
 */
#include "game/bt/tasks/TargetTasks.h"

#include "core/log/GameConsole.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/bt/tasks/NoiseDamageTasks.h"
#include "game/characters/DravonDwellerOrderVariables.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonSensorQueries.h"
#include "game/characters/DravonSightTarget.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/DravonTargetingRequest.h"
#include "scene/MeshEntity.h"

// Nothing below refers to these three objects by name; they are here for what their construction
// does during static initialisation.
static const DravonTaskRegistration<BTTaskDravonDwellerIsForcedTargetPresentDecorator>
    s_forcedTargetRegistration;
static const DravonTaskRegistration<BTTaskDravonTargetingDecorator> s_targetingRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityTargetHasTheSameGroupDecorator> s_sameGroupRegistration;

namespace TargetTaskParts
{
constexpr u32 kValueNames = 0x80;
// The nullptr closes each list, so a new label goes before it.
const char* const kTargetTypeNames[] = {"Shoot", "Close Combat", nullptr};
const char* const kMoveModeNames[] = {"Walk", "Run", "Slow Walk", nullptr};

// Both phases' targets become `target`.
void SetBothTargets(AIBlackboard& blackboard, DravonGameEntity* target)
{
    // A name without a variable is passed over silently, and the other one is still written.
    for (const char* name : {kBlackboardAttackTarget, kBlackboardConditionAttackTarget})
    {
        if (DravonBlackboardEntity* variable = GetEntityVariable(blackboard, name))
            variable->entity = SafePointer<DravonGameEntity>(target);
    }
}

// A null target is sent like any other, which is how callers say that there is nothing to aim at.
// The request lives on this stack frame, so a receiver must not keep its address after the call.
void AimAt(DravonGameEntity& agent, DravonGameEntity* target)
{
    DravonTargetingRequest request;
    request.Target = target;
    agent.SendGameEvent(DRAVON_EVENT_BEGINTARGETING, &request, true);
}
} // namespace TargetTaskParts

// ---- The player's attack order ----

void BTTaskDravonDwellerIsForcedTargetPresentDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonDwellerIsForcedTargetPresentDecorator>& builder)
{
    using T = BTTaskDravonDwellerIsForcedTargetPresentDecorator;
    builder.Add("Target Type", &T::m_targetType, TargetTaskParts::kValueNames,
                "Ktory rozkaz: strzal (ForcedTarget) czy walka wrecz (ForcedCloseCombatTarget)",
                TargetTaskParts::kTargetTypeNames);
    builder.Add("CheckMoveMode", &T::m_checkMoveMode, 0, "Przepuszcza tylko rozkaz z podanym trybem ruchu");
    builder.Add("AcceptedMoveMode", &T::m_acceptedMoveMode, TargetTaskParts::kValueNames,
                "Tryb ruchu wymagany przy CheckMoveMode", TargetTaskParts::kMoveModeNames);
}

// Condition, Start, Execute and Finish all come through here, so they look at the same order. Any
// stored type other than CloseCombat selects the ForcedTarget variable. The result may be null.
DravonTargetOrder*
BTTaskDravonDwellerIsForcedTargetPresentDecorator::FindOrder(AIBlackboard& blackboard) const
{
    return m_targetType == static_cast<u32>(DravonForcedTargetType::CloseCombat)
               ? GetForcedCloseCombatTargetVariable(blackboard)
               : GetForcedTargetVariable(blackboard);
}

i32 BTTaskDravonDwellerIsForcedTargetPresentDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    // This comes before the order is looked up, so in close combat mode each evaluation with an
    // agent takes the "Attack" tag off the body, even when no order is set and the gate then
    // fails.
    if (m_targetType == static_cast<u32>(DravonForcedTargetType::CloseCombat))
    {
        if (MeshEntity* body = agent->GetCollidableChild())
            body->RemoveAnimationTag(NameString("Attack"));
    }
    AIBlackboard& blackboard = agent->GetAIBlackboard();
    const DravonTargetOrder* order = FindOrder(blackboard);
    DravonGameEntity* ordered = order != nullptr ? order->entity.Get() : nullptr;
    if (ordered == nullptr)
        return kBehaviourFailure;
    // With CheckMoveMode the gate only answers: a run value of 1 passes when AcceptedMoveMode is 1
    // and fails when it is 0 or 2. It returns before the proposal, so the condition target and
    // destination stay as they were; Start still writes them if the branch begins.
    if (m_checkMoveMode)
        return static_cast<u32>(order->run) == m_acceptedMoveMode ? kBehaviourSuccess : kBehaviourFailure;
    DravonBlackboardEntity* target = GetEntityVariable(blackboard, kBlackboardConditionAttackTarget);
    DravonGoToDestination* destination =
        GetGoToDestinationVariable(blackboard, kBlackboardConditionGoToDestination);
    // Both variables must exist before either is changed, so a failure here leaves no half-made
    // proposal.
    if (target == nullptr || destination == nullptr)
        return kBehaviourFailure;
    BTTaskDravonDwellerIsForcedTargetPresentDecoratorData* data = TaskData(ctx, base);
    // The old target has to be saved before the order overwrites it, because OnConditionFailed has
    // no other source for it. The proposed flag tells that method there is something to restore,
    // even when the saved target is empty.
    data->savedConditionAttackTarget = target->entity;
    data->proposed = true;
    target->entity = SafePointer<DravonGameEntity>(ordered);
    destination->PointAt(ordered->GetGlobalPosition(), false);
    return kBehaviourSuccess;
}

void BTTaskDravonDwellerIsForcedTargetPresentDecorator::OnConditionFailed(BehaviourTreeInstance& ctx,
                                                                          u32 base)
{
    BTTaskDravonDwellerIsForcedTargetPresentDecoratorData* data = TaskData(ctx, base);
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (!data->proposed || blackboard == nullptr)
        return;
    // What the proposal replaced comes back, an empty target included; the
    // destination follows the restored target when it still lives.
    DravonGameEntity* saved = data->savedConditionAttackTarget.Get();
    if (DravonBlackboardEntity* target = GetEntityVariable(*blackboard, kBlackboardConditionAttackTarget))
        target->entity = SafePointer<DravonGameEntity>(saved);
    DravonGoToDestination* destination =
        GetGoToDestinationVariable(*blackboard, kBlackboardConditionGoToDestination);
    if (saved != nullptr && destination != nullptr)
        destination->PointAt(saved->GetGlobalPosition(), false);
    // Clearing the flag makes a second call do nothing until Condition proposes again.
    data->proposed = false;
    data->savedConditionAttackTarget = SafePointer<DravonGameEntity>();
}

// The order is looked up afresh rather than taken from Condition, since it may have been withdrawn
// or replaced in between. Only with a living ordered entity are the targets and destinations of
// both phases written.
i32 BTTaskDravonDwellerIsForcedTargetPresentDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    const DravonTargetOrder* order = blackboard != nullptr ? FindOrder(*blackboard) : nullptr;
    DravonGameEntity* ordered = order != nullptr ? order->entity.Get() : nullptr;
    if (ordered == nullptr)
        return kBehaviourFailure;
    TargetTaskParts::SetBothTargets(*blackboard, ordered);
    if (DravonGoToDestination* run = GetGoToDestinationVariable(*blackboard, kBlackboardGoToDestination))
        run->PointAt(ordered->GetGlobalPosition(), true);
    if (DravonGoToDestination* condition =
            GetGoToDestinationVariable(*blackboard, kBlackboardConditionGoToDestination))
        condition->PointAt(ordered->GetGlobalPosition(), false);
    BTTaskDravonDwellerIsForcedTargetPresentDecoratorData* data = TaskData(ctx, base);
    // This is the snapshot Execute compares the order with. The move mode and counter are copied
    // as values, because the blackboard's order can change while the branch runs.
    data->startedTarget = SafePointer<DravonGameEntity>(ordered);
    data->startedMoveMode = order->run;
    data->startedCounter = order->orderCounter;
    data->started = true;
    // The proposal is now the accepted target, so the saved one is dropped and a later
    // OnConditionFailed cannot bring it back over the running order.
    data->proposed = false;
    data->savedConditionAttackTarget = SafePointer<DravonGameEntity>();
    return kBehaviourRunning;
}

i32 BTTaskDravonDwellerIsForcedTargetPresentDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonDwellerIsForcedTargetPresentDecoratorData* data = TaskData(ctx, base);
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    const DravonTargetOrder* order = blackboard != nullptr ? FindOrder(*blackboard) : nullptr;
    const DravonGameEntity* ordered = order != nullptr ? order->entity.Get() : nullptr;
    // The order stands while it names the same living entity with the same move mode. Close combat
    // also compares the counter: if Start stored 4 and the order now holds 5, the branch ends even
    // for the same enemy, whereas a shooting order with the same change carries on.
    const bool stands = ordered != nullptr && ordered == data->startedTarget.Get() &&
                        order->run == data->startedMoveMode &&
                        (m_targetType != static_cast<u32>(DravonForcedTargetType::CloseCombat) ||
                         order->orderCounter == data->startedCounter);
    if (stands)
        return kBehaviourRunning;
    // The order now on the blackboard may be a newer one. With started cleared, Finish will not
    // consume it, and Condition can pick it up next.
    data->started = false;
    return kBehaviourFailure;
}

void BTTaskDravonDwellerIsForcedTargetPresentDecorator::Finish(BehaviourTreeInstance& ctx, u32 base,
                                                               bool interrupted)
{
    BTTaskDravonDwellerIsForcedTargetPresentDecoratorData* data = TaskData(ctx, base);
    // Read before the reset below, as the answer depends on the old flag. The order is used up
    // only when the branch ended without interruption and Execute had not found it changed;
    // otherwise it stays on the blackboard.
    const bool consume = !interrupted && data->started;
    data->started = false;
    data->startedTarget = SafePointer<DravonGameEntity>();
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (!consume || blackboard == nullptr)
        return;
    // Emptying the entity is enough to retire the order, because Condition and Start both fail
    // without one.
    if (DravonTargetOrder* order = FindOrder(*blackboard))
        order->entity = SafePointer<DravonGameEntity>();
}

void BTTaskDravonDwellerIsForcedTargetPresentDecorator::OnInstanceDataInitialised(BehaviourTreeInstance& ctx,
                                                                                  u32 base)
{
    RTTIReflectedNode::OnInstanceDataInitialised(ctx, base);
    BTTaskDravonDwellerIsForcedTargetPresentDecoratorData* data = TaskData(ctx, base);
    // With no proposal marked, an OnConditionFailed that arrives before the first successful
    // Condition leaves the blackboard alone.
    data->savedConditionAttackTarget = SafePointer<DravonGameEntity>();
    data->proposed = false;
}

// ---- Aiming ----

void BTTaskDravonTargetingDecorator::RegisterRTTI(RTTIClassBuilder<BTTaskDravonTargetingDecorator>& builder)
{
    using T = BTTaskDravonTargetingDecorator;
    builder.Add("RememberedInsteadOfTargetName", &T::m_rememberedInsteadOfTargetName,
                kBehaviourPropertyListenable, "Celuje w postac zapamietana pod ta nazwa zamiast w cel ataku");
    builder.Add("OnlyTargetsInSight", &T::m_onlyTargetsInSight, 0,
                "Celuje tylko w widziany (lub zgubiony) cel");
}

// A non-empty name searches only the remembered entities and never falls back on the attack
// target. Null means that nobody qualifies, and Execute passes that on to AimAt.
DravonGameEntity* BTTaskDravonTargetingDecorator::ChooseTarget(BehaviourTreeInstance& ctx,
                                                               DravonGameEntity& agent) const
{
    AIBlackboard& blackboard = agent.GetAIBlackboard();
    // The quoted name is the one RegisterRTTI gives this property, so the two must change
    // together.
    const NameString name =
        ReadBoundName(*this, &ctx, "RememberedInsteadOfTargetName", m_rememberedInsteadOfTargetName);
    if (!name.IsEmpty())
    {
        const DravonRememberedEntities* remembered = GetRememberedEnemiesVariable(blackboard);
        // The null test belongs in the loop condition because the list is fetched again inside the
        // body and may be missing by then.
        for (i32 i = 0; remembered != nullptr && i < remembered->entries.Size(); ++i)
        {
            const DravonRememberedEntity& entry = remembered->entries[i];
            DravonGameEntity* entity = entry.entity.Get();
            // A remembered entity that is gone is nobody to aim at.
            if (entity == nullptr || !(entry.rememberedAs == name))
                continue;
            if (!m_onlyTargetsInSight)
                return entity;
            // The query is a local whose answer is read straight after the call, so it has to be
            // filled in before SendGameEvent returns.
            DravonInRangeQuery query;
            query.Subject = entity;
            agent.SendGameEvent(DRAVON_EVENT_ISINRANGE, &query, true);
            if (query.InSight || query.Remembered)
                return entity;
            // The answer may have changed the blackboard: the list is looked
            // up again rather than kept.
            remembered = GetRememberedEnemiesVariable(blackboard);
        }
        return nullptr;
    }
    DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Run);
    // A target in the room group is accepted without a look at the sight list, even with
    // OnlyTargetsInSight.
    if (target == nullptr || !m_onlyTargetsInSight || target->IsInGroups(DRAVON_GROUP_ROOM))
        return target;
    const DravonSightTargets* sight = GetSightTargetsVariable(blackboard);
    for (i32 i = 0; sight != nullptr && i < sight->targets.Size(); ++i)
    {
        if (sight->targets[i].entity.Get() == target)
            return target;
    }
    return nullptr;
}

// The choice is made anew each time, so the aim follows a changed target, and it is dropped when
// the target no longer qualifies.
i32 BTTaskDravonTargetingDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    if (DravonGameEntity* agent = GetTaskAgent(ctx))
        TargetTaskParts::AimAt(*agent, ChooseTarget(ctx, *agent));
    return kBehaviourRunning;
}

void BTTaskDravonTargetingDecorator::Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
{
    (void)base;
    (void)interrupted;
    // Sent however the branch ended, so the last target chosen by Execute does not outlive it.
    if (DravonGameEntity* agent = GetTaskAgent(ctx))
        TargetTaskParts::AimAt(*agent, nullptr);
}

// ---- One group ----

void BTTaskDravonEntityTargetHasTheSameGroupDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityTargetHasTheSameGroupDecorator>& builder)
{
    using T = BTTaskDravonEntityTargetHasTheSameGroupDecorator;
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy nie maja wspolnej grupy");
}

i32 BTTaskDravonEntityTargetHasTheSameGroupDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Condition);
    // A missing target or agent fails the gate outright, whatever InvertCondition says. The target
    // is tested first, so its absence is logged even when there is no agent.
    if (target == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "No target set in BTTaskDravonEntityTargetHasTheSameGroupDecorator!");
        return kBehaviourFailure;
    }
    if (agent == nullptr)
        return kBehaviourFailure;
    DravonPersonalInfo mine;
    DravonPersonalInfo theirs;
    agent->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO, &mine, true);
    target->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO, &theirs, true);
    bool shared = false;
    // The search stops at the first common tag: with A, B against B, C, the first tag matches
    // neither, then B equals B and both loops end. If either list is empty, shared stays false,
    // which the inverted gate lets through.
    for (i32 i = 0; i < mine.m_groupTags.Size() && !shared; ++i)
    {
        for (i32 j = 0; j < theirs.m_groupTags.Size() && !shared; ++j)
            shared = mine.m_groupTags[i] == theirs.m_groupTags[j];
    }
    return DravonGateResult(shared, m_invertCondition);
}
