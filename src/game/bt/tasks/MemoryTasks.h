#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/bt/DravonTaskBlock.h"
#include "game/bt/DravonTaskTargets.h"

struct DravonRememberedEntities;

// Remembered enemies: the agent's "RememberedEnemies" list, written by the
// sensor gates, the entity itself and the tasks here. Each entry is a weak
// reference to an entity, where it was when last remembered, and the name
// the tree filed it under (empty: anonymous). New entries are appended; a
// forgotten entry's place takes the last entry, so the order is the order
// of adding only until something is forgotten.
//
// An entry whose entity is gone stays in the list (nothing here ages the
// memory), but no task here copies it, chooses it or names it: every such
// read needs the entity.

// What the remember task does with the current target.
enum class DravonRememberOperation : u32
{
    Remember = 0,
    Forget = 1,
};

// Remembers or forgets the agent's "AttackTarget". "Remember" updates the
// position of the first entry of the target filed under "WithName" (an
// empty name accepts an entry of any name) or appends a new one, at the
// place where the target's movement says it will stop; "Forget" removes
// every entry of the target filed under "WithName" (empty: under any
// name). Succeeds within its start; fails without a live target.
class BTTaskDravonEntityRememberedEnemy
    : public RTTIReflectedNode<BTTaskDravonEntityRememberedEnemy, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityRememberedEnemy";
    static constexpr const char* kTaskHelpText =
        "Zapamietuje (albo zapomina) biezacy cel ataku pod podana nazwa.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityRememberedEnemy>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

    bool HasDebugValue() const override { return true; }
    const char* GetDebugValue() const override { return m_withName.c_str(); }
    const char* GetDebugLabel() const override { return "RememberedEnemy"; }
    // "WithName" and the names of the live remembered entities, each
    // followed by ", " (cut to the value's capacity); without an agent the
    // label and the key.
    void FillDebugInfo(BehaviourTreeInstance& ctx, char* label, u32 labelCapacity, char* value,
                       u32 valueCapacity) override;

private:
    u32 m_task = static_cast<u32>(DravonRememberOperation::Remember);
    NameString m_withName;
};

// Copies the memory of the agent's "AttackTarget" (another character) into
// the agent's own: every live entry, or only those filed under one of
// "PassRememberedOnlyWithNames". An entry the agent already holds for the
// same entity and name is left as it is, or takes the other's position
// with "UpdatePositionsOfAlreadyRemembered". Fails without a live target.
class BTTaskDravonEntityGetRememberedEnemies
    : public RTTIReflectedNode<BTTaskDravonEntityGetRememberedEnemies, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityGetRememberedEnemies";
    static constexpr const char* kTaskHelpText =
        "Przepisuje pamiec celu ataku (zapamietanych wrogow) do pamieci postaci.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityGetRememberedEnemies>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    DynarraySafe<NameString> m_passRememberedOnlyWithNames;
    bool m_updatePositionsOfAlreadyRemembered = false;
};

struct BTTaskDravonEntityRememberedEnemyDecoratorData
{
    // Set by the gate when it chose an entry (or, inverted, when none
    // matched): the start hands the choice over only then.
    bool hasTarget = false;
    // The condition target and destination the gate's proposal replaced;
    // put back when the child's evaluation fails after that proposal.
    DravonProposedDestination proposal;
};

// Takes a remembered entity out of the memory and makes it the branch's
// target: the first live entry, or, with names, the first live entry from
// the front (from the back with "GetLast") filed under one of them. The
// gate proposes it in "ConditionAttackTarget" and its remembered position
// (its current stop position with "SaveActualPosition") in
// "ConditionGoToDestination"; the start writes both sets. Inverted, the
// child runs only while no entry matches, and nothing is written. Where
// the gate fails, "SuccessOnFailure" makes the branch succeed without
// starting the child.
class BTTaskDravonEntityRememberedEnemyDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityRememberedEnemyDecorator,
                               DravonDecoratorTask<BTTaskDravonEntityRememberedEnemyDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityRememberedEnemyDecorator";
    static constexpr const char* kTaskHelpText =
        "Bierze zapamietanego wroga (pierwszego lub ostatniego o podanych nazwach) jako cel galezi.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityRememberedEnemyDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    void OnConditionFailed(BehaviourTreeInstance& ctx, u32 base) override;
    // 0 without starting the child where "SuccessOnFailure" stands in for a
    // failed gate; 1, writing nothing, when the chosen entity is gone by
    // the start; else 2 with the choice handed over.
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

    bool HasDebugValue() const override { return true; }
    // The first of "OnlyRememberedWithNames" (empty when none is listed).
    const char* GetDebugValue() const override;
    const char* GetDebugLabel() const override { return "RememberedEnemy"; }
    // The name of the entity the gate would choose; nothing when none.
    void FillDebugInfo(BehaviourTreeInstance& ctx, char* label, u32 labelCapacity, char* value,
                       u32 valueCapacity) override;

private:
    // The index of the entry the gate takes for the agent now (-1 none);
    // `memory` is the agent's memory, null without one (a type clash).
    i32 ChooseEntry(BehaviourTreeInstance& ctx, const DravonRememberedEntities*& memory) const;

    bool m_invertCondition = false;
    DynarraySafe<NameString> m_onlyRememberedWithNames;
    bool m_saveActualPosition = false;
    bool m_successOnFailure = false;
    bool m_getLast = false;
};

// Lets its child run only while the proposed target ("ConditionAttackTarget")
// is remembered under any name (inverted: is not). Fails without a live
// proposed target, inverted or not.
class BTTaskDravonEntityIsTargetRememberedDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityIsTargetRememberedDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityIsTargetRememberedDecorator";
    static constexpr const char* kTaskHelpText = "Przepuszcza galaz, gdy proponowany cel jest zapamietany.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityIsTargetRememberedDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_invertCondition = false;
};
