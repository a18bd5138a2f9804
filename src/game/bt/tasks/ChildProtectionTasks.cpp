/*
 * Turns a kid's bond with an adult into a target, a branch gate or a score for the behaviour tree.
 * Questions about the bond go to the entity as game events whose payload is a local variable, read
 * back right after the send. Results pass between nodes through the blackboard, which holds one
 * set of variables for evaluating a branch and another for running it. Conditions read or write
 * the condition set; a Start that picks a person writes both sets, so the running branch and later
 * evaluations agree on who is meant.
 */
#include "game/bt/tasks/ChildProtectionTasks.h"

#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/characters/DravonChildInteractionPointsQuery.h"
#include "game/characters/DravonChildInteractionRecord.h"
#include "game/characters/DravonChildProtectorQuery.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/story/visits/DravonVisitsSystem.h"

// Nothing below refers to these objects by name: they do their work by being constructed during
// static initialisation, one for each task type defined here.
static const DravonTaskRegistration<BTTaskDravonEntityChildGetProtector> s_childGetProtectorRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityChildGetProtectorDecorator>
    s_childGetProtectorDecoratorRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityIsProtectorDecorator> s_isProtectorRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityIsProtectorOutsideDecorator>
    s_isProtectorOutsideRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityIsTargetMyProtectorDecorator>
    s_isTargetMyProtectorRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityChildAddInteractionPoints>
    s_childAddInteractionPointsRegistration;

namespace ChildProtectionTaskParts
{
// A function-local static is built on the first call, so the tag does not depend on the order in
// which the globals of different source files are initialised.
const NameString& KidTag()
{
    static const NameString s_kid("Kid");
    return s_kid;
}

// The kid's answer about its protector; empty without an agent.
DravonChildProtectorQuery AskProtector(BehaviourTreeInstance& ctx)
{
    // Returned by value with two separate answers: the entity, which is null while the protector
    // is away, and the GUID, which still names it then. Callers that need somebody to walk to read
    // the entity; the question about being away reads the GUID.
    DravonChildProtectorQuery query;
    if (DravonGameEntity* agent = GetTaskAgent(ctx))
        agent->SendGameEvent(DRAVON_EVENT_GETCHILDPROTECTOR, &query, true);
    return query;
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

// `person` (or nobody) as the target and its place as the destination of
// both sets; false without a blackboard or on a type clash.
bool CommitTarget(BehaviourTreeInstance& ctx, DravonGameEntity* person)
{
    // All four variables are looked up before the first write, so a missing one leaves the
    // blackboard as it was instead of changing one set and not the other.
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (blackboard == nullptr)
        return false;
    DravonGoToDestination* run = GetGoToDestinationVariable(*blackboard, kBlackboardGoToDestination);
    DravonGoToDestination* condition =
        GetGoToDestinationVariable(*blackboard, kBlackboardConditionGoToDestination);
    DravonBlackboardEntity* runTarget = GetEntityVariable(*blackboard, kBlackboardAttackTarget);
    DravonBlackboardEntity* conditionTarget =
        GetEntityVariable(*blackboard, kBlackboardConditionAttackTarget);
    if (run == nullptr || condition == nullptr || runTarget == nullptr || conditionTarget == nullptr)
        return false;
    runTarget->entity = SafePointer<DravonGameEntity>(person);
    conditionTarget->entity = SafePointer<DravonGameEntity>(person);
    // With nobody to point at, both targets are emptied but the destinations keep their old place.
    // The result is still true, so a caller for whom an empty target is a failure has to test the
    // person itself, as the protector action does.
    if (person != nullptr)
    {
        // Read once, so both sets get the same place even though they are pointed at it by
        // separate calls.
        const Vector position = person->GetGlobalPosition();
        run->PointAt(position, true);
        condition->PointAt(position, false);
    }
    return true;
}

// The dweller of the running scene, other than `kid` and not a kid, whose
// points with `kid` are strictly above every earlier one's (starting
// from -1); null when there is none.
DravonGameEntity* DwellerWithMostPoints(DravonGameEntity& kid)
{
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return nullptr;
    DravonGameEntity* best = nullptr;
    // Starting below zero lets a dweller with 0 points win when nobody has more. With points 3, 5
    // and 5 in list order the second dweller is returned: the third does not beat 5 strictly.
    float bestPoints = -1.0f;
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        DravonGameEntity* dweller = scene->GetDweller(i);
        // The list can hold empty slots. The kid is skipped by address as well as by tag, so it
        // cannot choose itself even if it does not carry the tag.
        if (dweller == nullptr || dweller == &kid || dweller->HasTagName(KidTag()))
            continue;
        // A fresh query for each dweller keeps one candidate's answer from being carried over to
        // the next. The kid is the one asked, since the points are kept on its side.
        DravonChildInteractionPointsQuery query;
        query.Candidate = dweller;
        kid.SendGameEvent(DRAVON_EVENT_GETCHILDINTERACTIONPOINTS, &query, true);
        if (query.Points > bestPoints)
        {
            best = dweller;
            bestPoints = query.Points;
        }
    }
    return best;
}
} // namespace ChildProtectionTaskParts

// ---- The protector as target ----

void BTTaskDravonEntityChildGetProtector::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityChildGetProtector>& builder)
{
    (void)builder;
}

// A pure question: unlike the decorator below, it leaves the condition target alone, so nodes
// evaluated after it do not see the protector as target until Start has run.
i32 BTTaskDravonEntityChildGetProtector::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return ChildProtectionTaskParts::AskProtector(ctx).protector != nullptr ? kBehaviourSuccess
                                                                            : kBehaviourFailure;
}

// Asks again instead of relying on the evaluation, because the protector may have left the scene
// since. The null test comes first, as CommitTarget would accept nobody and report success. The
// action is complete within this one call and never reports running.
i32 BTTaskDravonEntityChildGetProtector::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* protector = ChildProtectionTaskParts::AskProtector(ctx).protector;
    if (protector == nullptr || !ChildProtectionTaskParts::CommitTarget(ctx, protector))
        return kBehaviourFailure;
    return kBehaviourSuccess;
}

void BTTaskDravonEntityChildGetProtectorDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityChildGetProtectorDecorator>& builder)
{
    using T = BTTaskDravonEntityChildGetProtectorDecorator;
    builder.Add("Tag", &T::m_tag, 0, "Znacznik, ktory opiekun musi miec (pusty: dowolny)");
    builder.Add("ExcludeTags", &T::m_excludeTags, 0, "Znaczniki, z ktorymi opiekun jest odrzucany");
    builder.Add("GetDwellerWithMostPoints", &T::m_getDwellerWithMostPoints, 0,
                "Bez opiekuna bierze mieszkanca z najwieksza liczba punktow u dziecka");
}

// Chooses one candidate, filters it, then proposes it through the condition variables. The writes
// to the blackboard come last, after the final check that can fail, so a rejected candidate never
// shows up there.
i32 BTTaskDravonEntityChildGetProtectorDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonEntityChildGetProtectorDecoratorData* data = TaskData(ctx, base);
    // Cleared before any early return, so a failed evaluation cannot leave an older candidate for
    // Start to commit.
    data->ChosenProtector = SafePointer<DravonGameEntity>();
    DravonGameEntity* agent = GetTaskAgent(ctx);
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (agent == nullptr || blackboard == nullptr)
        return kBehaviourFailure;
    DravonGameEntity* candidate = ChildProtectionTaskParts::AskProtector(ctx).protector;
    // The entity is also null when a protector exists but is away from the scene, so the fallback
    // covers that case too and may propose somebody other than the protector.
    if (candidate == nullptr && m_getDwellerWithMostPoints)
        candidate = ChildProtectionTaskParts::DwellerWithMostPoints(*agent);
    if (candidate == nullptr)
        return kBehaviourFailure;
    // The filters test the candidate already chosen; a rejection ends the evaluation and the next
    // best dweller is not tried. If dwellers score 8 and 6 and the one with 8 lacks the tag, the
    // result is failure even when the other carries it.
    if (!m_tag.IsEmpty() && !candidate->HasTagName(m_tag))
        return kBehaviourFailure;
    for (const NameString& excluded : m_excludeTags)
    {
        if (candidate->HasTagName(excluded))
            return kBehaviourFailure;
    }
    DravonGoToDestination* destination =
        GetGoToDestinationVariable(*blackboard, kBlackboardConditionGoToDestination);
    DravonBlackboardEntity* target = GetEntityVariable(*blackboard, kBlackboardConditionAttackTarget);
    if (destination == nullptr || target == nullptr)
        return kBehaviourFailure;
    // The old destination and target are each copied before they are overwritten, since
    // OnConditionFailed has no other source for putting them back.
    data->Proposal.savedConditionGoToDestination = *destination;
    destination->PointAt(candidate->GetGlobalPosition(), false);
    data->Proposal.savedConditionAttackTarget = target->entity;
    data->Proposal.targetReplaced = true;
    target->entity = SafePointer<DravonGameEntity>(candidate);
    // Kept as a safe pointer, because the entity may disappear between this evaluation and Start.
    data->ChosenProtector = SafePointer<DravonGameEntity>(candidate);
    return kBehaviourSuccess;
}

// Undoes the proposal on the condition variables through the values saved in Condition. The run
// variables need no undoing, as Condition does not write them.
void BTTaskDravonEntityChildGetProtectorDecorator::OnConditionFailed(BehaviourTreeInstance& ctx, u32 base)
{
    if (AIBlackboard* blackboard = GetTaskBlackboard(ctx))
        TaskData(ctx, base)->Proposal.Restore(*blackboard);
}

i32 BTTaskDravonEntityChildGetProtectorDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    // The candidate of the evaluation, not asked for again; one that has
    // gone since leaves both targets empty and the destinations as they
    // were.
    if (!ChildProtectionTaskParts::CommitTarget(ctx, TaskData(ctx, base)->ChosenProtector.Get()))
        return kBehaviourFailure;
    // A decorator stays running while its branch works, whereas the action above reports success
    // at once.
    return kBehaviourRunning;
}

// ---- Protector questions ----

void BTTaskDravonEntityIsProtectorDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityIsProtectorDecorator>& builder)
{
    using T = BTTaskDravonEntityIsProtectorDecorator;
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy postac nie jest opiekunem");
}

// Here the agent is the adult, not the kid. The GUID starts null and stays so without an agent,
// which then counts as not protecting anyone before the inversion is applied.
i32 BTTaskDravonEntityIsProtectorDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    SimpleGUID child;
    if (DravonGameEntity* agent = GetTaskAgent(ctx))
        agent->SendGameEvent(DRAVON_EVENT_GETCHILD, &child, false);
    return DravonGateResult(!child.IsNull(), m_invertCondition);
}

void BTTaskDravonEntityIsProtectorOutsideDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityIsProtectorOutsideDecorator>& builder)
{
    using T = BTTaskDravonEntityIsProtectorOutsideDecorator;
    builder.Add("LateFromScavenge", &T::m_lateFromScavenge, 0, "Liczy opiekuna spozniajacego sie z wyprawy");
    builder.Add("OnVisit", &T::m_onVisit, 0, "Liczy opiekuna bedacego w odwiedzinach");
}

i32 BTTaskDravonEntityIsProtectorOutsideDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // The GUID is used because the entity is null in exactly the situations asked about here. Both
    // systems are then queried by that GUID.
    const SimpleGUID guid = ChildProtectionTaskParts::AskProtector(ctx).protectorGuid;
    if (guid.IsNull())
        return kBehaviourFailure;
    // Each flag switches its own question on, and the first yes is enough. With both flags off the
    // condition fails whatever the protector is doing.
    if (m_lateFromScavenge && GetDravonScavengeReturnSystem().IsScavenger(guid))
        return kBehaviourSuccess;
    if (m_onVisit && GetDravonVisitsSystem().IsCharacterHeldByVisit(guid))
        return kBehaviourSuccess;
    return kBehaviourFailure;
}

void BTTaskDravonEntityIsTargetMyProtectorDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityIsTargetMyProtectorDecorator>& builder)
{
    using T = BTTaskDravonEntityIsTargetMyProtectorDecorator;
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy cel nie jest opiekunem");
}

i32 BTTaskDravonEntityIsTargetMyProtectorDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // Both sides are plain pointers compared for identity. A protector who is away yields null, so
    // a live target never matches then, while an empty target does.
    const DravonGameEntity* target =
        ChildProtectionTaskParts::TargetIn(ctx, kBlackboardConditionAttackTarget);
    const DravonGameEntity* protector = ChildProtectionTaskParts::AskProtector(ctx).protector;
    return DravonGateResult(target == protector, m_invertCondition);
}

// ---- Scoring ----

void BTTaskDravonEntityChildAddInteractionPoints::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityChildAddInteractionPoints>& builder)
{
    using T = BTTaskDravonEntityChildAddInteractionPoints;
    builder.Add("InteractionName", &T::m_interactionName, 0,
                "Nazwa interakcji z konfiguracji wplywow emocjonalnych");
}

// Checks the condition target, while Start reads the run target. A node that has handed the same
// person to both sets must come before this one for the check to concern the adult who is scored.
i32 BTTaskDravonEntityChildAddInteractionPoints::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return ChildProtectionTaskParts::TargetIn(ctx, kBlackboardConditionAttackTarget) != nullptr
               ? kBehaviourSuccess
               : kBehaviourFailure;
}

i32 BTTaskDravonEntityChildAddInteractionPoints::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    // The record names the adult and the interaction but carries no number: how many points the
    // interaction is worth is left to the receiver of the event.
    DravonChildInteractionRecord record;
    record.Adult = ChildProtectionTaskParts::TargetIn(ctx, kBlackboardAttackTarget);
    record.InteractionName = m_interactionName;
    agent->SendGameEvent(DRAVON_EVENT_ADDCHILDINTERACTIONPOINTS, &record, true);
    return kBehaviourSuccess;
}
