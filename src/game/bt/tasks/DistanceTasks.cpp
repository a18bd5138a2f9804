/*
 * Gates that compare the distance between the agent and its target with a bound, and a task that
 * stores that distance so that a later gate can tell how far it has changed. All measuring is done
 * in the x-z plane, so depth does not count. The save task writes one blackboard float in Start,
 * and the change gate subtracts it from the current distance; the plain distance gate does not use
 * it. In each of the three, entities remembered under a name can take the agent's place as the
 * point measured from, and the gates then pass if one of them fits.
 */
#include "game/bt/tasks/DistanceTasks.h"

#include "core/log/GameConsole.h"
#include "core/math/Vector.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskRelation.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"

#include <cmath>

static const DravonTaskRegistration<BTTaskDravonEntityCheckDistanceToTargetDecorator> s_distanceTasksGateRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCheckDistanceToTargetChangeDecorator>
    s_distanceTasksChangeGateRegistration;
static const DravonTaskRegistration<BTTaskDravonEntitySaveDistanceToTarget> s_distanceTasksSaveRegistration;

namespace DistanceTaskParts
{
constexpr u32 kInput = kBehaviourPropertyListenable;
// A relation outside the enumeration: holds for nothing.
constexpr u32 kNoRelation = 5;


// Takes the square root because the change gate subtracts two distances, and a difference of
// squares would not be a length. The plain gate needs no difference and compares squares instead.
float DistanceXZ(const DravonGameEntity& a, const DravonGameEntity& b)
{
    return std::sqrt(SquaredDistanceXZ(a.GetGlobalPosition(), b.GetGlobalPosition()));
}

// "Relation": the stored value, or a bound variable's text taken as one of
// the value names (exact); a text naming none holds for nothing.
u32 ReadRelation(const BehaviourNode& node, BehaviourTreeInstance& ctx, u32 stored)
{
    // Without a listener on the property the stored number is used as it is. With one, the stored
    // number is ignored, even when the text turns out to name no relation.
    if (node.FindSpokenListener(&ctx, "Relation") == nullptr)
        return stored;
    const NameString text = ReadBoundName(node, &ctx, "Relation", NameString());
    // The list of names ends with a null entry, which stops the loop. The index found is returned
    // as the relation itself, so the names have to stand in the order of the DravonTaskRelation
    // values.
    for (u32 i = 0; kDravonTaskRelationNames[i] != nullptr; ++i)
    {
        if (text.Equals(kDravonTaskRelationNames[i]))
            return i;
    }
    return kNoRelation;
}

// Whether a change `change` of distance (now minus saved) stands in
// `relation` to the bound `bound`.
bool ChangeHolds(u32 relation, float change, float bound)
{
    // A negative change means the target came closer. With a saved distance of 10 and one of 7
    // now, the change is -3: Less holds for a bound of 2 but not for 3, while LessEqual holds for
    // 3 too.
    switch (static_cast<DravonTaskRelation>(relation))
    {
    case DravonTaskRelation::Less:
        return change < 0.0f && bound < std::fabs(change);
    case DravonTaskRelation::LessEqual:
        return change <= 0.0f && bound <= std::fabs(change);
    // The bound plays no part here: any change smaller than the tolerance, either way, counts as
    // unchanged.
    case DravonTaskRelation::Equal:
        return std::fabs(change) < BTTaskDravonEntityCheckDistanceToTargetChangeDecorator::kUnchangedTolerance;
    case DravonTaskRelation::Greater:
        return change > bound;
    case DravonTaskRelation::GreaterEqual:
        return change >= bound;
    }
    // Reached by kNoRelation and any other number outside the enumeration, so an unknown relation
    // keeps the gate shut.
    return false;
}

// The agent's memory, or null (no agent, or a clash, logged).
const DravonRememberedEntities* MemoryOf(BehaviourTreeInstance& ctx)
{
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    return blackboard != nullptr ? GetRememberedEnemiesVariable(*blackboard) : nullptr;
}

// The live entities remembered under `name`, in list order, each handed to
// `visit` until it answers true; whether one did.
template <class Visit> bool AnyRememberedAs(BehaviourTreeInstance& ctx, const NameString& name, Visit&& visit)
{
    const DravonRememberedEntities* memory = MemoryOf(ctx);
    if (memory == nullptr)
        return false;
    // `visit` runs while the list is being walked, so it must not add or remove remembered
    // entities.
    for (const DravonRememberedEntity& entry : memory->entries)
    {
        const DravonGameEntity* entity = entry.entity.Get();
        // The order matters: the entity is dereferenced only after the null test, and `visit` is
        // called for matching names only. An answer of false moves on to the next entry.
        if (entity != nullptr && entry.rememberedAs == name && visit(*entity))
            return true;
    }
    return false;
}

// The first live entity remembered under `name`, or null.
const DravonGameEntity* FirstRememberedAs(BehaviourTreeInstance& ctx, const NameString& name)
{
    // Stays null when nothing matches. The pointer is a plain one, so callers use it at once and
    // do not keep it from one update to the next.
    const DravonGameEntity* first = nullptr;
    AnyRememberedAs(ctx, name,
                    [&first](const DravonGameEntity& entity)
                    {
                        // Answering true straight away is what makes this the first match and not
                        // the last.
                        first = &entity;
                        return true;
                    });
    return first;
}

// The proposed target, logging `missingLine` when there is none.
const DravonGameEntity* ProposedTarget(BehaviourTreeInstance& ctx, const char* missingLine)
{
    const DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Condition);
    // Logged at each evaluation that finds no target, not just once. The text goes in as an
    // argument, so a percent sign in it would not be read as a format.
    if (target == nullptr)
        GameConsole::PrintErrorMessage(kChannelGeneral, "%s", missingLine);
    return target;
}
} // namespace DistanceTaskParts

// ---- Distance gate ----

void BTTaskDravonEntityCheckDistanceToTargetDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckDistanceToTargetDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckDistanceToTargetDecorator;
    builder.Add("Relation", &T::m_relation, DistanceTaskParts::kInput | kDravonTaskRelationValueNamesFlag,
                "Relacja: odleglosc do celu (lewa) do Distance (prawa)", kDravonTaskRelationNames);
    builder.Add("Distance", &T::m_distance, DistanceTaskParts::kInput, "Porownywana odleglosc");
    builder.Add("RememberedInsteadOfMeName", &T::m_rememberedInsteadOfMeName, DistanceTaskParts::kInput,
                "Mierzy od wrogow zapamietanych pod ta nazwa zamiast od postaci");
    // Registered without the input flag and read straight from the member, unlike the three
    // properties above.
    builder.Add("PositionInsteadOfTarget", &T::m_positionInsteadOfTarget, 0,
                "Mierzy od postaci do celu ruchu zamiast do celu ataku");
}

i32 BTTaskDravonEntityCheckDistanceToTargetDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    const u32 relation = DistanceTaskParts::ReadRelation(*this, ctx, m_relation);
    const float bound = ReadBoundFloat(*this, &ctx, "Distance", m_distance);
    // Both sides are compared as squares, which saves a root for each entity measured. Squaring
    // drops the sign, so a Distance of -5 acts as 5.
    const float squaredBound = bound * bound;
    const DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    // Handled before the target is asked for, so this mode works without an attack target and logs
    // nothing about one. It also leaves the remembered name aside and measures from the agent.
    if (m_positionInsteadOfTarget)
    {
        AIBlackboard* blackboard = GetTaskBlackboard(ctx);
        const DravonGoToDestination* destination =
            blackboard != nullptr ? GetGoToDestinationVariable(*blackboard, kBlackboardConditionGoToDestination)
                                  : nullptr;
        if (destination == nullptr)
            return kBehaviourFailure;
        const float squared =
            SquaredDistanceXZ(destination->transform[3], agent->GetGlobalPosition());
        return DravonGateResult(DravonRelationHolds(relation, squared, squaredBound), false);
    }
    const DravonGameEntity* target = DistanceTaskParts::ProposedTarget(
        ctx, "Not specified target for BTTaskDravonEntityCheckDistanceToTargetDecorator");
    if (target == nullptr)
        return kBehaviourFailure;
    const NameString name = ReadBoundName(*this, &ctx, "RememberedInsteadOfMeName", m_rememberedInsteadOfMeName);
    if (!name.IsEmpty())
    {
        // One fitting entity is enough. With Less and a Distance of 5, entities 8 and 3 away give
        // 64 and 9 against 25, and the second passes the gate. With Greater the first would pass
        // it, although the other is near. No live entity under the name means failure.
        const bool any = DistanceTaskParts::AnyRememberedAs(
            ctx, name,
            [&](const DravonGameEntity& remembered)
            {
                const float squared = SquaredDistanceXZ(target->GetGlobalPosition(),
                                                                           remembered.GetGlobalPosition());
                return DravonRelationHolds(relation, squared, squaredBound);
            });
        return DravonGateResult(any, false);
    }
    // For offsets of 3 in x and 4 in z the square is 25, exactly on the bound for a Distance of 5,
    // whatever the difference in y.
    const float squared =
        SquaredDistanceXZ(target->GetGlobalPosition(), agent->GetGlobalPosition());
    return DravonGateResult(DravonRelationHolds(relation, squared, squaredBound), false);
}

// ---- Change gate ----

void BTTaskDravonEntityCheckDistanceToTargetChangeDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckDistanceToTargetChangeDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckDistanceToTargetChangeDecorator;
    builder.Add("Relation", &T::m_relation, DistanceTaskParts::kInput | kDravonTaskRelationValueNamesFlag,
                "Less: cel zblizyl sie o wiecej niz Distance, Greater: oddalil, Equal: bez zmiany",
                kDravonTaskRelationNames);
    builder.Add("Distance", &T::m_distance, DistanceTaskParts::kInput, "Wymagana zmiana odleglosci");
    builder.Add("RememberedInsteadOfMeName", &T::m_rememberedInsteadOfMeName, DistanceTaskParts::kInput,
                "Mierzy od wrogow zapamietanych pod ta nazwa zamiast od postaci");
}

i32 BTTaskDravonEntityCheckDistanceToTargetChangeDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    const DravonGameEntity* target = DistanceTaskParts::ProposedTarget(
        ctx, "Not specified target for BTTaskDravonEntityCheckDistanceToTargetChangeDecorator");
    const DravonGameEntity* agent = GetTaskAgent(ctx);
    if (target == nullptr || agent == nullptr)
        return kBehaviourFailure;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    const float* saved =
        blackboard != nullptr ? GetFloatObjectVariable(*blackboard, kBlackboardSavedDistance) : nullptr;
    // Without the saved distance there is nothing to compare with, so the gate fails whatever the
    // relation, Equal included.
    if (saved == nullptr)
        return kBehaviourFailure;
    const u32 relation = DistanceTaskParts::ReadRelation(*this, ctx, m_relation);
    const float bound = ReadBoundFloat(*this, &ctx, "Distance", m_distance);
    // The blackboard keeps a bare number, with no record of what it was measured between. The save
    // task and this gate therefore need the same target and the same remembered name for the
    // difference to be a change of one distance.
    const float savedDistance = *saved;
    const NameString name = ReadBoundName(*this, &ctx, "RememberedInsteadOfMeName", m_rememberedInsteadOfMeName);
    if (!name.IsEmpty())
    {
        const bool any = DistanceTaskParts::AnyRememberedAs(
            ctx, name,
            [&](const DravonGameEntity& remembered)
            {
                // Each entity's current distance is set against the one saved number; there is no
                // saved value per entity.
                const float change = DistanceTaskParts::DistanceXZ(*target, remembered) - savedDistance;
                return DistanceTaskParts::ChangeHolds(relation, change, bound);
            });
        return DravonGateResult(any, false);
    }
    // The sign is kept, current minus saved, because ChangeHolds tells approach from retreat by
    // it.
    const float change = DistanceTaskParts::DistanceXZ(*target, *agent) - savedDistance;
    return DravonGateResult(DistanceTaskParts::ChangeHolds(relation, change, bound), false);
}

// ---- Save ----

void BTTaskDravonEntitySaveDistanceToTarget::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntitySaveDistanceToTarget>& builder)
{
    using T = BTTaskDravonEntitySaveDistanceToTarget;
    builder.Add("RememberedInsteadOfMeName", &T::m_rememberedInsteadOfMeName, DistanceTaskParts::kInput,
                "Mierzy od pierwszego wroga zapamietanego pod ta nazwa zamiast od postaci");
}

i32 BTTaskDravonEntitySaveDistanceToTarget::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // Only the presence of a target is tested. Nothing is saved here, so evaluating a branch that
    // then does not start leaves the stored distance as it was.
    if (DistanceTaskParts::ProposedTarget(ctx, "Not specified target for BTTaskDravonEntitySaveDistanceToTarget") ==
        nullptr)
        return kBehaviourFailure;
    const NameString name = ReadBoundName(*this, &ctx, "RememberedInsteadOfMeName", m_rememberedInsteadOfMeName);
    // A name that matches no live entity fails the gate; the agent is not used as a substitute.
    if (!name.IsEmpty() && DistanceTaskParts::FirstRememberedAs(ctx, name) == nullptr)
        return kBehaviourFailure;
    return kBehaviourSuccess;
}

i32 BTTaskDravonEntitySaveDistanceToTarget::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // The started branch's target; none fails as the gate does.
    const DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Run);
    // The agent is the default point to measure from and is required even when a remembered entity
    // replaces it below.
    const DravonGameEntity* from = GetTaskAgent(ctx);
    if (target == nullptr || from == nullptr)
        return kBehaviourFailure;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    // Points at the blackboard's own value, so the assignment at the end is the save. Every
    // failing return comes before it, and a failed start keeps the earlier distance.
    float* saved = blackboard != nullptr ? GetFloatObjectVariable(*blackboard, kBlackboardSavedDistance) : nullptr;
    if (saved == nullptr)
        return kBehaviourFailure;
    const NameString name = ReadBoundName(*this, &ctx, "RememberedInsteadOfMeName", m_rememberedInsteadOfMeName);
    if (!name.IsEmpty())
    {
        // Searched again and not carried over from Condition, since the entity found there may be
        // gone or forgotten by now.
        from = DistanceTaskParts::FirstRememberedAs(ctx, name);
        if (from == nullptr)
            return kBehaviourFailure;
    }
    *saved = DistanceTaskParts::DistanceXZ(*target, *from);
    return kBehaviourSuccess;
}
