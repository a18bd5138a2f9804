/*
 * Decides whether a branch may start from noises under investigation, characters close by, hits
 * taken and joint room searches. Condition does the testing and works with the condition-phase
 * destination and target; Start then works with the values the running branch uses. Two gates
 * leave something behind: the noise gate keeps a registration in the running scene from Start to
 * Finish, and the damage gate writes the attacker into the condition variables and keeps the
 * replaced values in its task data until they are restored or forgotten. The damage gate's Start
 * also relies on the hit index its Condition stored.
 */
#include "game/bt/tasks/NoiseDamageTasks.h"

#include "core/math/Matrix.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSearchGroup.h"
#include "scene/EntityManager.h"
#include "scene/spatial/NearEntitiesGatherer.h"

#include <algorithm>

static const DravonTaskRegistration<BTTaskDravonEntityCheckNoiseDecorator> s_checkNoiseRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCheckNearEntitiesDecorator>
    s_checkNearEntitiesRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityReceivedDamageDecorator> s_receivedDamageRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCheckIfTargetIsDuringLookupDecorator>
    s_duringLookupRegistration;

namespace NoiseDamageTaskParts
{
constexpr u32 kInput = kBehaviourPropertyListenable;
constexpr u32 kValueNames = 0x80;
// Serves both as the list of value names for the property and as the lookup table in
// ReadDamageType, which returns the position found. The order must therefore follow
// DravonReceivedDamageType, for example "CloseCombat" at index 4, and the closing null ends the
// search loop.
const char* const kDamageTypeNames[] = {
    "Any", "Shoot", "CloseCombatFromBehindBackStab", "CloseCombatFromBehind", "CloseCombat", nullptr};

// A radius that is not a number or below zero reaches nothing but the point
// itself.
float UsableRange(float range)
{
    // The test is written as "greater than zero" because a NaN fails every comparison and so ends
    // up at 0 as well; asking for "below zero" would let it through. A range of -2 becomes 0 and
    // 1.5 stays 1.5.
    return range > 0.0f ? range : 0.0f;
}

// The translation of the agent's destination variable `name`; false without
// a blackboard or on a type clash.
bool DestinationPoint(BehaviourTreeInstance& ctx, const char* name, Vector& point)
{
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    const DravonGoToDestination* destination =
        blackboard != nullptr ? GetGoToDestinationVariable(*blackboard, name) : nullptr;
    if (destination == nullptr)
        return false;
    // Written only on success. When the function returns false, point is whatever the caller had
    // in it, so callers must check the result before using it.
    point = destination->transform[3];
    return true;
}

// The live game entity that dealt `entry`'s hit; null when it is gone or
// none is recorded.
DravonGameEntity* AttackerOf(const DravonHPReducerEntry& entry)
{
    return DravonGameEntity::From(entry.hit.Attacker.Get());
}
} // namespace NoiseDamageTaskParts


// ---- Noise investigation ----

void BTTaskDravonEntityCheckNoiseDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckNoiseDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckNoiseDecorator;
    builder.Add("Range", &T::m_range, 0,
                "Promien (x-z) wokol celu, w ktorym inna postac blokuje sprawdzanie");
}

// Asks about the condition-phase destination, since the branch has not started and its run
// destination may still belong to something else. Without such a destination there is no place to
// test and the gate fails.
i32 BTTaskDravonEntityCheckNoiseDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    Vector point;
    if (!NoiseDamageTaskParts::DestinationPoint(ctx, kBlackboardConditionGoToDestination, point))
        return kBehaviourFailure;
    // Registrations live in the running scene, so without one nobody can be in the way and the
    // gate passes.
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return kBehaviourSuccess;
    // The sense is reversed here: finding an investigation is what makes the gate fail.
    return scene->FindNoiseNear(point, NoiseDamageTaskParts::UsableRange(m_range)) != nullptr
               ? kBehaviourFailure
               : kBehaviourSuccess;
}

i32 BTTaskDravonEntityCheckNoiseDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    Vector point;
    if (agent == nullptr || !NoiseDamageTaskParts::DestinationPoint(ctx, kBlackboardGoToDestination, point))
        return kBehaviourFailure;
    // Registers the place other characters' Condition will find. Without a scene the branch still
    // runs, only without a registration.
    if (DravonScene* scene = GetRunningDravonScene())
        scene->AddNoise(agent, point);
    return kBehaviourRunning;
}

// Treats an interrupted branch like one that ended by itself. If the registration were kept after
// an interruption, the place would stay blocked for as long as the character lives.
void BTTaskDravonEntityCheckNoiseDecorator::Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
{
    (void)base;
    (void)interrupted;
    DravonScene* scene = GetRunningDravonScene();
    const DravonGameEntity* agent = GetTaskAgent(ctx);
    if (scene != nullptr && agent != nullptr)
        scene->RemoveNoise(agent);
}

// ---- Nearby characters ----

void BTTaskDravonEntityCheckNearEntitiesDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckNearEntitiesDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckNearEntitiesDecorator;
    builder.Add("Range", &T::m_range, 0, "Promien szukania wokol postaci");
    builder.Add("ValueName", &T::m_valueName, 0, "Nazwa zmiennej tekstowej sprawdzanej u postaci w poblizu");
    builder.Add("AcceptedValues", &T::m_acceptedValues, 0, "Wartosci, przy ktorych postac sie liczy");
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy nikt w poblizu sie nie liczy");
}

i32 BTTaskDravonEntityCheckNearEntitiesDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    const DravonGameEntity* agent = GetTaskAgent(ctx);
    EntityManager& manager = GetEntityManager();
    // Stays false when the agent, the entity manager, the variable name or the accepted values are
    // missing. Such a setup reads as "nobody found", which fails the plain gate and passes the
    // inverted one.
    bool found = false;
    // Without a variable name there is nothing a character could hold.
    if (agent != nullptr && manager.IsInitialised() && !m_valueName.IsEmpty() && !m_acceptedValues.IsEmpty())
    {
        const float range = NoiseDamageTaskParts::UsableRange(m_range);
        NearEntitiesGatherer gatherer(manager.GetEntityGrid());
        // The same range is used on all three axes, so the search covers a box and not a sphere.
        // With a range of 2, a character 2 to the side and 2 above is still reached, although it
        // is about 2.83 away. The group given here only narrows the query; the loop does the finer
        // sorting.
        gatherer._InitWithinExtents(DRAVON_GROUP_ITEM, agent->GetGlobalPosition(), range, range, range);
        for (i32 i = 0; i < gatherer.GetEntitiesNumber() && !found; ++i)
        {
            DravonGameEntity* other = DravonGameEntity::From(gatherer.GetEntity(i));
            // The agent stands at the centre of its own search box, so it has to be skipped
            // explicitly or its own variable could open the gate.
            if (other == nullptr || other == agent || other->IsDead() ||
                !other->IsInGroups(DRAVON_GROUP_DWELLER | DRAVON_GROUP_ENEMY))
                continue;
            const DravonBlackboardText* text = GetTextVariable(other->GetAIBlackboard(), m_valueName.c_str());
            if (text == nullptr)
                continue;
            // Plain assignment is enough because the loop stops as soon as found is true; a later
            // character cannot overwrite a match.
            found = std::find(m_acceptedValues.begin(), m_acceptedValues.end(), text->GetName()) !=
                    m_acceptedValues.end();
        }
    }
    return DravonGateResult(found, m_invertCondition);
}

// ---- Damage received ----

void BTTaskDravonEntityReceivedDamageDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityReceivedDamageDecorator>& builder)
{
    using T = BTTaskDravonEntityReceivedDamageDecorator;
    builder.Add(
        "Damage Type", &T::m_damageType, NoiseDamageTaskParts::kInput | NoiseDamageTaskParts::kValueNames,
        "Rodzaj obrazen, na ktore postac reaguje (Any: kazdy)", NoiseDamageTaskParts::kDamageTypeNames);
    // The leading space is part of the property's name. Condition asks for the bound value with
    // the same string, so the two must change together.
    builder.Add(" Only Critical Damage", &T::m_onlyCriticalDamage, NoiseDamageTaskParts::kInput,
                "Reaguje tylko na trafienia krytyczne");
}

// Turns the setting into a number Condition can compare with a hit's kind. Without a listener the
// configured m_damageType stands; otherwise the bound text is looked up in kDamageTypeNames, so
// "Shoot" gives 1.
u32 BTTaskDravonEntityReceivedDamageDecorator::ReadDamageType(BehaviourTreeInstance& ctx) const
{
    if (FindSpokenListener(&ctx, "Damage Type") == nullptr)
        return m_damageType;
    // A bound text names the kind; one that names none reacts to nothing.
    const NameString text = ReadBoundName(*this, &ctx, "Damage Type", NameString());
    for (u32 i = 0; NoiseDamageTaskParts::kDamageTypeNames[i] != nullptr; ++i)
    {
        if (text.Equals(NoiseDamageTaskParts::kDamageTypeNames[i]))
            return i;
    }
    // Lies outside the enumeration's 0 to 4, so it cannot be mistaken for Any, which would let
    // every kind through.
    return ~0u;
}

// Walks the hits from the front and settles on the first that fits both filters; later ones are
// not looked at. Besides answering, it stores the hit's index for Start and may replace the
// condition destination and target, so calling it is not free of side effects.
i32 BTTaskDravonEntityReceivedDamageDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    const DravonHPReducers* hits = blackboard != nullptr ? GetHPReducersVariable(*blackboard) : nullptr;
    if (hits == nullptr)
        return kBehaviourFailure;
    const u32 type = ReadDamageType(ctx);
    const bool onlyCritical = ReadBoundBool(*this, &ctx, " Only Critical Damage", m_onlyCriticalDamage);
    for (i32 i = 0; i < hits->entries.Size(); ++i)
    {
        const DravonHPReducerEntry& entry = hits->entries[i];
        // Either filter can reject a hit. With type Shoot (1) and hits of kinds 4, 1, 1, the first
        // is skipped and index 1 is taken; with onlyCritical set and only the last hit critical,
        // index 2 is taken.
        if ((onlyCritical && !entry.hit.Critical) ||
            (type != static_cast<u32>(DravonReceivedDamageType::Any) &&
             static_cast<i32>(type) != entry.hit.HitKind))
            continue;
        BTTaskDravonEntityReceivedDamageDecoratorData* data = TaskData(ctx, base);
        data->entryIndex = i;
        DravonGameEntity* attacker = NoiseDamageTaskParts::AttackerOf(entry);
        if (attacker == nullptr)
        {
            // This evaluation replaces nothing, so values saved by an earlier one must not be left
            // for OnConditionFailed to put back.
            data->proposal.Forget();
            return kBehaviourSuccess;
        }
        DravonGoToDestination* destination =
            GetGoToDestinationVariable(*blackboard, kBlackboardConditionGoToDestination);
        DravonBlackboardEntity* target = GetEntityVariable(*blackboard, kBlackboardConditionAttackTarget);
        // Both variables are fetched before either is written, so failing here leaves the
        // destination and the target as they were.
        if (destination == nullptr || target == nullptr)
            return kBehaviourFailure;
        // The old values have to be copied before PointAt and the assignment below overwrite them;
        // afterwards there would be nothing left to restore.
        data->proposal.savedConditionGoToDestination = *destination;
        data->proposal.savedConditionAttackTarget = target->entity;
        data->proposal.targetReplaced = true;
        destination->PointAt(attacker->GetGlobalPosition(), false);
        target->entity = SafePointer<DravonGameEntity>(attacker);
        return kBehaviourSuccess;
    }
    return kBehaviourFailure;
}

// Undoes the proposal Condition made, so that an attacker proposed for a branch that did not start
// does not linger as condition target and destination.
void BTTaskDravonEntityReceivedDamageDecorator::OnConditionFailed(BehaviourTreeInstance& ctx, u32 base)
{
    if (AIBlackboard* blackboard = GetTaskBlackboard(ctx))
        TaskData(ctx, base)->proposal.Restore(*blackboard);
}

i32 BTTaskDravonEntityReceivedDamageDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    const DravonHPReducers* hits = blackboard != nullptr ? GetHPReducersVariable(*blackboard) : nullptr;
    const i32 index = TaskData(ctx, base)->entryIndex;
    // The list may have aged since the evaluation: an index past its end
    // names no hit.
    if (hits == nullptr || index < 0 || index >= hits->entries.Size())
        return kBehaviourFailure;
    // Looked up again from the stored index, because the attacker may have disappeared between the
    // evaluation and the start.
    DravonGameEntity* attacker = NoiseDamageTaskParts::AttackerOf(hits->entries[index]);
    if (attacker == nullptr)
        return kBehaviourFailure;
    // Dereferencing the blackboard is fine at this point: without one, hits would be null and the
    // method would have returned already.
    return HandTargetToBothSets(*blackboard, *attacker) ? kBehaviourRunning : kBehaviourFailure;
}

// The base class sets up its part first. The proposal then starts out empty, so a restore that
// comes before any evaluation has no saved values to write back.
void BTTaskDravonEntityReceivedDamageDecorator::OnInstanceDataInitialised(BehaviourTreeInstance& ctx,
                                                                          u32 base)
{
    RTTIReflectedNode::OnInstanceDataInitialised(ctx, base);
    BTTaskDravonEntityReceivedDamageDecoratorData* data = TaskData(ctx, base);
    data->entryIndex = 0;
    data->proposal.Forget();
}

// ---- Target during a room search ----

void BTTaskDravonEntityCheckIfTargetIsDuringLookupDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckIfTargetIsDuringLookupDecorator>& builder)
{
    (void)builder;
}

i32 BTTaskDravonEntityCheckIfTargetIsDuringLookupDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    const DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Condition);
    const DravonGameEntity* agent = GetTaskAgent(ctx);
    const DravonScene* scene = GetRunningDravonScene();
    if (target == nullptr || agent == nullptr || scene == nullptr)
        return kBehaviourFailure;
    const DravonSearchGroupRegistry& groups = scene->GetSearchGroups();
    for (u32 i = 0; i < groups.GetCount(); ++i)
    {
        const DravonSearchGroup* group = groups.Get(i);
        // Returns either way, so the first group that lists the target settles the matter. If the
        // target searches in groups 1 and 3 and the agent has joined only group 3, group 1 decides
        // and the gate passes.
        if (group != nullptr && group->IsSearcher(target))
            return group->HasJoined(agent) ? kBehaviourFailure : kBehaviourSuccess;
    }
    // Reached when no group lists the target as a searcher: it is not taking part in a joint
    // search.
    return kBehaviourFailure;
}
