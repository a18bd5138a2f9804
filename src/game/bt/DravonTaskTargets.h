#pragma once
#include "game/bt/DravonTaskVariables.h"
#include "platform/Types.h"

class AIBlackboard;
class BehaviourTreeInstance;
class DravonGameEntity;

// The two sets of target variables in an agent's blackboard. A branch may be
// evaluated on every update without ever starting, so what a gate proposes
// while it is only evaluated goes to the condition set ("ConditionAttackTarget",
// "ConditionGoToDestination", "ConditionFoundItems"), read and written only
// from Condition and OnConditionFailed; the run set ("AttackTarget",
// "GoToDestination", "FoundItems") is read and written from Start, Execute
// and Finish.
enum class DravonTaskPhase : u8
{
    Condition = 0,
    Run = 1,
};

inline constexpr const char* kBlackboardConditionAttackTarget = "ConditionAttackTarget";
inline constexpr const char* kBlackboardConditionGoToDestination = "ConditionGoToDestination";
inline constexpr const char* kBlackboardConditionFoundItems = "ConditionFoundItems";

const char* AttackTargetVariableName(DravonTaskPhase phase);
const char* GoToDestinationVariableName(DravonTaskPhase phase);
const char* FoundItemsVariableName(DravonTaskPhase phase);

// The live entity of the phase's attack-target variable: what a task with
// "CheckTargetInsteadOfMe" tests instead of its agent. Null (the task then
// fails) without an agent, when the variable holds no live entity, or on a
// type clash (logged).
DravonGameEntity* GetTaskTarget(BehaviourTreeInstance& ctx, DravonTaskPhase phase);
// The entity a task with a target switch acts on: the phase's target when
// `useTarget` is set (GetTaskTarget), else the agent. Null when there is none.
DravonGameEntity* GetTaskAgentOrTarget(BehaviourTreeInstance& ctx, bool useTarget, DravonTaskPhase phase);

// Hands `target` to a starting branch in both sets: "GoToDestination" and
// "ConditionGoToDestination" point at its world position (the run-time one
// dropping its override animation) and "AttackTarget" and
// "ConditionAttackTarget" become it. When one of the four variables holds
// another type (the accessor logged it) nothing is written and the answer
// is false.
bool HandTargetToBothSets(AIBlackboard& blackboard, DravonGameEntity& target);

// What a gate that proposes a target keeps in its per-agent record: the
// condition set's attack target as it was before the gate changed it.
// Propose writes the condition set (saving the old value once), Restore
// puts the saved value back (OnConditionFailed), Commit copies the proposal
// into both sets (Start) and forgets the saved value. The saved value is a
// weak reference: an entity destroyed between evaluation and restore comes
// back as none rather than as a dangling address.
struct DravonProposedTarget
{
    SafePointer<DravonGameEntity> savedConditionTarget;
    bool saved = false;

    void Propose(AIBlackboard& blackboard, DravonGameEntity* target);
    void Restore(AIBlackboard& blackboard);
    void Commit(AIBlackboard& blackboard);
};

// The target line of a task's debug view: the label "*Target*" and the name
// of the agent's "AttackTarget", "NULL" without one; each text cut to its
// capacity and terminated.
void FillAttackTargetDebugInfo(BehaviourTreeInstance& ctx, char* label, u32 labelCapacity, char* value,
                               u32 valueCapacity);

// The x component of the normalised direction vector (the world matrix's
// third axis) of the character's body, of the character itself without
// one; 0 for a zero vector. The axis points against the face of our
// bodies, so callers compare signs of it between characters or against a
// side rather than reading it as the facing itself.
float BodyDirectionX(const DravonGameEntity& character);

// The gates' common parameters:
//   "InvertCondition"            the gate passes when its condition is false
//   "BreakOnConditionChange"     an action decorator's Execute re-tests the
//                                condition every update and ends the child
//                                (1) once it no longer holds
//   "CheckOnlyOnEnter" (false)   the same re-test; true tests only when the
//                                branch is evaluated
//   "CheckTargetInsteadOfMe"     test GetTaskTarget instead of the agent
// The squared distance of two points in the side view's plane: x along the
// building and z the height count, the depth y does not.
inline float SquaredDistanceXZ(const Vector& a, const Vector& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// A gate's answer: 0 (pass) when the condition, inverted when asked, holds.
inline i32 DravonGateResult(bool holds, bool invert)
{
    return holds != invert ? 0 : 1;
}
// An action decorator's Execute: 2 while it goes on (no re-test asked, or
// the gate still passes), 1 once a re-tested gate fails.
inline i32 DravonRecheckResult(bool recheck, bool holds, bool invert)
{
    return !recheck || DravonGateResult(holds, invert) == 0 ? 2 : 1;
}

// What a gate that proposes a destination with a target keeps in its
// per-agent record: the condition set's go-to destination and attack target
// as they were before its proposal. The gate saves them itself when it
// proposes (the destination always, the target only when it replaced it,
// marked by targetReplaced); Restore (OnConditionFailed) puts both back only
// when the target was replaced, and forgets them. Weak, as above.
struct DravonProposedDestination
{
    DravonGoToDestination savedConditionGoToDestination;
    SafePointer<DravonGameEntity> savedConditionAttackTarget;
    bool targetReplaced = false;

    void Restore(AIBlackboard& blackboard);
    void Forget();
};
