/*
 * Connects tasks to the target and destination variables in their agent's blackboard. The phase
 * picks the variable name, and the typed accessor then yields the stored object or null, which the
 * functions here treat as nothing to read or write. A gate's proposal changes the condition set
 * while a branch is evaluated, and ends either in a restore of the earlier value or in a commit
 * that carries it over to the run set. The remaining functions fill both sets in one go, print the
 * current target for the debug view and measure which way a body points.
 */
#include "game/bt/DravonTaskTargets.h"

#include "game/bt/DravonTaskContext.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "scene/MeshEntity.h"

#include <cmath>
#include <cstdio>

const char* AttackTargetVariableName(DravonTaskPhase phase)
{
    return phase == DravonTaskPhase::Condition ? kBlackboardConditionAttackTarget : kBlackboardAttackTarget;
}

const char* GoToDestinationVariableName(DravonTaskPhase phase)
{
    return phase == DravonTaskPhase::Condition ? kBlackboardConditionGoToDestination
                                               : kBlackboardGoToDestination;
}

const char* FoundItemsVariableName(DravonTaskPhase phase)
{
    return phase == DravonTaskPhase::Condition ? kBlackboardConditionFoundItems : kBlackboardFoundItems;
}

// The result is null at whichever step comes up empty: no blackboard, a variable of another type,
// or a weak reference with no live entity behind it.
DravonGameEntity* GetTaskTarget(BehaviourTreeInstance& ctx, DravonTaskPhase phase)
{
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (blackboard == nullptr)
        return nullptr;
    DravonBlackboardEntity* target = GetEntityVariable(*blackboard, AttackTargetVariableName(phase));
    return target != nullptr ? target->entity.Get() : nullptr;
}

// The phase matters only when the target is asked for; the agent is the same in both phases.
DravonGameEntity* GetTaskAgentOrTarget(BehaviourTreeInstance& ctx, bool useTarget, DravonTaskPhase phase)
{
    return useTarget ? GetTaskTarget(ctx, phase) : GetTaskAgent(ctx);
}

void DravonProposedTarget::Propose(AIBlackboard& blackboard, DravonGameEntity* target)
{
    DravonBlackboardEntity* condition = GetEntityVariable(blackboard, kBlackboardConditionAttackTarget);
    if (condition == nullptr)
        return;
    // Only the first proposal saves. If the variable holds A and the gate proposes B and then C
    // without a restore between them, the saved value stays A, so a restore brings back A and not
    // B.
    if (!saved)
    {
        savedConditionTarget = condition->entity;
        saved = true;
    }
    condition->entity = SafePointer<DravonGameEntity>(target);
}

void DravonProposedTarget::Restore(AIBlackboard& blackboard)
{
    if (!saved)
        return;
    if (DravonBlackboardEntity* condition = GetEntityVariable(blackboard, kBlackboardConditionAttackTarget))
        condition->entity = savedConditionTarget;
    // Clearing the flag makes a second restore do nothing and lets the next proposal save the
    // value that is current then.
    savedConditionTarget = SafePointer<DravonGameEntity>();
    saved = false;
}

void DravonProposedTarget::Commit(AIBlackboard& blackboard)
{
    DravonBlackboardEntity* condition = GetEntityVariable(blackboard, kBlackboardConditionAttackTarget);
    DravonBlackboardEntity* run = GetEntityVariable(blackboard, kBlackboardAttackTarget);
    // The condition variable already holds the proposal, so only the run variable is written. It
    // takes whatever the condition variable holds now, even if nothing was proposed before.
    if (condition != nullptr && run != nullptr)
        run->entity = condition->entity;
    // The saved value is dropped even when nothing could be copied, so a restore after a commit
    // changes nothing.
    savedConditionTarget = SafePointer<DravonGameEntity>();
    saved = false;
}

void DravonProposedDestination::Restore(AIBlackboard& blackboard)
{
    // The flag guards both saved values: a gate that proposed a destination but kept the target
    // leaves its destination in place here.
    if (!targetReplaced)
        return;
    if (DravonGoToDestination* destination =
            GetGoToDestinationVariable(blackboard, kBlackboardConditionGoToDestination))
        *destination = savedConditionGoToDestination;
    if (DravonBlackboardEntity* target = GetEntityVariable(blackboard, kBlackboardConditionAttackTarget))
        target->entity = savedConditionAttackTarget;
    Forget();
}

void DravonProposedDestination::Forget()
{
    // The saved destination may stay behind as it is, since a restore reads it only while the flag
    // is set.
    targetReplaced = false;
    savedConditionAttackTarget = SafePointer<DravonGameEntity>();
}

bool HandTargetToBothSets(AIBlackboard& blackboard, DravonGameEntity& target)
{
    DravonGoToDestination* run = GetGoToDestinationVariable(blackboard, kBlackboardGoToDestination);
    DravonGoToDestination* condition =
        GetGoToDestinationVariable(blackboard, kBlackboardConditionGoToDestination);
    DravonBlackboardEntity* runTarget = GetEntityVariable(blackboard, kBlackboardAttackTarget);
    DravonBlackboardEntity* conditionTarget = GetEntityVariable(blackboard, kBlackboardConditionAttackTarget);
    // All four variables are fetched before the first write, so a type clash in one of them cannot
    // leave the two sets pointing at different targets.
    if (run == nullptr || condition == nullptr || runTarget == nullptr || conditionTarget == nullptr)
        return false;
    const Vector position = target.GetGlobalPosition();
    run->PointAt(position, true);
    condition->PointAt(position, false);
    runTarget->entity = SafePointer<DravonGameEntity>(&target);
    conditionTarget->entity = SafePointer<DravonGameEntity>(&target);
    return true;
}

void FillAttackTargetDebugInfo(BehaviourTreeInstance& ctx, char* label, u32 labelCapacity, char* value,
                               u32 valueCapacity)
{
    if (label != nullptr && labelCapacity > 0)
        std::snprintf(label, labelCapacity, "%s", "*Target*");
    if (value == nullptr || valueCapacity == 0)
        return;
    // The label and the value are filled independently, and a null or zero-sized buffer skips just
    // its own text. The name comes from the run set, so a target that is merely proposed does not
    // show.
    const DravonGameEntity* target = nullptr;
    if (AIBlackboard* blackboard = GetTaskBlackboard(ctx))
    {
        if (const DravonBlackboardEntity* variable = GetEntityVariable(*blackboard, kBlackboardAttackTarget))
            target = variable->entity.Get();
    }
    std::snprintf(value, valueCapacity, "%s", target != nullptr ? target->GetName().c_str() : "NULL");
}

float BodyDirectionX(const DravonGameEntity& character)
{
    const MeshEntity* body = character.GetCollidableChild();
    const Vector& direction = body != nullptr ? body->GetGlobalDirVector() : character.GetGlobalDirVector();
    const float length =
        std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    // Dividing by the length keeps the result within -1 to 1 whatever the scale of the axis: a
    // direction of (3, 0, 4) has length 5 and gives 0.6. The test keeps a zero vector from
    // dividing by zero.
    return length > 0.0f ? direction.x / length : 0.0f;
}
