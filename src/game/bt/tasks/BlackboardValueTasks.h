#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/bt/DravonTaskBlock.h"

// Tasks that keep a tree's own small facts in AI blackboard variables:
// text values compared and remembered (in the agent, its target, the scene
// or every tagged entity, optionally preserved across scene loads) and an
// integer changed and compared.
//
// A text variable holds one interned name (DravonBlackboardText): equal
// texts are the same name, exactly and case-sensitively, and a variable that
// was never written reads as the empty text (the read creates it). A text
// variable of another type reads as empty and takes no write (logged).
//
// Which blackboard: the agent's own unless "InTarget" picks the blackboard of
// the entity in the agent's "AttackTarget" (in every phase) or "GlobalValue"
// the running scene's. With both set a missing target still fails and the
// scene's blackboard is used. A switch that cannot be served fails the hook
// (1) without a log line.

// Passes while the text variable "Name" equals "Value". With
// "SuccessOnFailure" a differing text still passes the gate, and the node
// then succeeds without running its child. With "BreakOnConditionChange" the
// text is tested again on every update and a change ends the running child:
// with 1, or with 0 under "SuccessOnFailure". An empty "Name" fails.
class BTTaskDravonCheckValueDecorator
    : public RTTIReflectedNode<BTTaskDravonCheckValueDecorator, DravonActionDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonCheckValueDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy zmienna tekstowa Name ma wartosc Value.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonCheckValueDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

    // Shown as the pair (its "Name", "Value"); nothing live for an agent.
    bool HasDebugValue() const override { return true; }

private:
    NameString m_name;
    NameString m_value;
    bool m_successOnFailure = false;
    bool m_breakOnConditionChange = false;
    bool m_globalValue = false;
    bool m_inTarget = false;

    // -1 when the blackboard cannot be chosen, else whether the text equals.
    i32 TestValue(BehaviourTreeInstance& ctx) const;
};

// Passes when the text variable "Name" equals one of "Values" (a bound text
// is split at commas, so a trailing comma adds the empty text). With
// "SuccessOnFailure" a miss passes the gate and the node succeeds without
// running its child.
class BTTaskDravonCheckMutipleValuesDecorator
    : public RTTIReflectedNode<BTTaskDravonCheckMutipleValuesDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonCheckMutipleValuesDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy zmienna tekstowa Name ma jedna z wartosci z listy Values.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonCheckMutipleValuesDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_name;
    DynarraySafe<NameString> m_values;
    bool m_successOnFailure = false;
    bool m_globalValue = false;

    // -1 when the blackboard cannot be chosen, else whether a value matches.
    i32 TestValues(BehaviourTreeInstance& ctx) const;
};

// Passes when "Value1" equals "Value2" (either bound to a tree variable).
// With "SuccessOnFailure" a difference passes the gate and the node succeeds
// without running its child.
class BTTaskDravonValueComparatorDecorator
    : public RTTIReflectedNode<BTTaskDravonValueComparatorDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonValueComparatorDecorator";
    static constexpr const char* kTaskHelpText = "Przepuszcza galaz, gdy Value1 jest rowne Value2.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonValueComparatorDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_value1;
    NameString m_value2;
    bool m_successOnFailure = false;

    bool ValuesEqual(BehaviourTreeInstance& ctx) const;
};

// Stores "Value" as the text variable "Name" of the chosen blackboard and
// succeeds. "PreserveValue" keeps it across scene loads (the entity's or the
// scene's preserved values); without it an earlier preserved entry of that
// name is dropped, while the value written now stays. An empty "Name" logs
// "BTTaskDravonRememberValue without value NAME!" and fails.
class BTTaskDravonRememberValue : public RTTIReflectedNode<BTTaskDravonRememberValue, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonRememberValue";
    static constexpr const char* kTaskHelpText =
        "Zapamietuje tekst Value w zmiennej Name (postaci, celu albo sceny).";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonRememberValue>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

    // Shown as the pair (its "Name", "Value"); for an agent, the node's
    // "Name" and the agent's own text of the bound "Name", whatever the
    // switches choose.
    bool HasDebugValue() const override { return true; }
    void FillDebugInfo(BehaviourTreeInstance& ctx, char* label, u32 labelCapacity, char* value,
                       u32 valueCapacity) override;

private:
    NameString m_name;
    NameString m_value;
    bool m_preserveValue = false;
    bool m_globalValue = false;
    bool m_inTarget = false;
};

// Stores "Value" as the text variable "Name" of every game entity of the
// running scene that carries "TargetTag" (the agent too), preserving or
// forgetting it as the remembering task does. Succeeds, also when none
// carries the tag; an empty "Name" logs as that task does and fails.
class BTTaskDravonRememberRemoteValue
    : public RTTIReflectedNode<BTTaskDravonRememberRemoteValue, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonRememberRemoteValue";
    static constexpr const char* kTaskHelpText =
        "Zapamietuje tekst Value w zmiennej Name kazdej postaci z tagiem TargetTag.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonRememberRemoteValue>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_name;
    NameString m_value;
    NameString m_targetTag;
    bool m_preserveValue = false;
};

// The operations of the integer change, index = stored value.
enum class DravonIntValueOperation : u32
{
    Set = 0,
    Add = 1,
    Sub = 2,
};

// Sets, adds to or subtracts from the agent's integer variable "Name"
// (32-bit wrap-around) and succeeds. A missing variable counts as 0 and is
// created as an integer; one of another type logs "AI blackboard type
// inconsistency for variable %s" at the read and at the write and keeps its
// value. A bound "Operation" is the operation's name; an unknown one sets.
class BTTaskDravonEntityChangeIntValue
    : public RTTIReflectedNode<BTTaskDravonEntityChangeIntValue, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityChangeIntValue";
    static constexpr const char* kTaskHelpText =
        "Ustawia, dodaje lub odejmuje Value od zmiennej calkowitej Name postaci.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityChangeIntValue>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_name;
    u32 m_operation = static_cast<u32>(DravonIntValueOperation::Set);
    i32 m_value = 0;

    u32 ReadOperation(BehaviourTreeInstance& ctx) const;
};

// Passes when the agent's integer variable "Name" (0 when missing, not
// created) stands in "Relation" to "Value".
class BTTaskDravonEntityCheckIntDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckIntDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckIntDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy zmienna calkowita Name postaci jest w relacji Relation do Value.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckIntDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_name;
    i32 m_value = 0;
    u32 m_relation = 0;
};
