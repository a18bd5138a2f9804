/*
 * Lets a behaviour tree branch on, and change, small text and integer facts. A gate first answers
 * in Condition; for the text gates Start then either returns running, so the child goes on, or
 * success, which ends the node without it. Only the single-value gate looks again in Execute. The
 * writing tasks do their whole job in Start. Inputs that can be bound are fetched through the
 * ReadBound helpers under the property's registered name, so the string in RegisterRTTI and the
 * one at the read must stay identical.
 */
#include "game/bt/tasks/BlackboardValueTasks.h"

#include "ai/nodes/BehaviourTreeInstance.h"
#include "core/log/GameConsole.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskRelation.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/shelter/DravonScene.h"

#include <cstdio>

// Nothing here refers to these objects again; they matter through their construction, so a new
// task class needs its own line in this list.
static const DravonTaskRegistration<BTTaskDravonCheckValueDecorator> s_checkValueRegistration;
static const DravonTaskRegistration<BTTaskDravonCheckMutipleValuesDecorator>
    s_checkMultipleValuesRegistration;
static const DravonTaskRegistration<BTTaskDravonValueComparatorDecorator> s_valueComparatorRegistration;
static const DravonTaskRegistration<BTTaskDravonRememberValue> s_rememberValueRegistration;
static const DravonTaskRegistration<BTTaskDravonRememberRemoteValue> s_rememberRemoteValueRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityChangeIntValue> s_changeIntValueRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCheckIntDecorator> s_checkIntRegistration;

namespace ValueTaskParts
{
// Marks the properties whose values may come from a tree variable. Switches registered with 0
// instead are read straight from their members.
constexpr u32 kInput = kBehaviourPropertyListenable;

// The position of a name is the stored operation number and must follow DravonIntValueOperation:
// "Sub" is 2. The closing null ends the search in ReadOperation, so new names go before it.
const char* const kOperationNames[] = {"Set", "Add", "Sub", nullptr};

// The blackboard the switches choose: "InTarget" first (a missing target
// fails), then "GlobalValue" (the scene's, or none between scenes), else the
// agent's own. Null when it cannot be served.
AIBlackboard* ChooseBlackboard(BehaviourTreeInstance& ctx, bool globalValue, bool inTarget)
{
    DravonGameEntity* owner = nullptr;
    if (inTarget)
    {
        owner = GetTaskTarget(ctx, DravonTaskPhase::Run);
        if (owner == nullptr)
            return nullptr;
    }
    // Comes after the target lookup on purpose: with both switches set, a missing target has
    // already failed the call before the scene is considered.
    if (globalValue)
        return GetSceneBlackboard();
    // A null owner here can only mean that no target was asked for, because a target that was
    // asked for and not found has returned above.
    if (owner == nullptr)
        return GetTaskBlackboard(ctx);
    return &owner->GetAIBlackboard();
}

// The text of variable `name` (created empty when missing); the empty text
// for a variable of another type (logged by the accessor).
NameString ReadText(AIBlackboard& blackboard, const NameString& name)
{
    const DravonBlackboardText* text = GetTextVariable(blackboard, name.c_str());
    return text != nullptr ? text->GetName() : NameString();
}

// Writes the text; a variable of another type keeps its value (logged).
void WriteText(AIBlackboard& blackboard, const NameString& name, const NameString& value)
{
    if (DravonBlackboardText* text = GetTextVariable(blackboard, name.c_str()))
        text->SetName(value);
}

// Writes the text into the entity's own blackboard and keeps it across
// loads, or stops keeping it.
void RememberInEntity(DravonGameEntity& entity, const NameString& name, const NameString& value,
                      bool preserve)
{
    // The live variable and the preserved entry are two separate stores. Dropping the preserved
    // entry leaves the text just written in place for the current scene.
    WriteText(entity.GetAIBlackboard(), name, value);
    if (preserve)
        entity.SetPreservedAIValue(name, value);
    else
        entity.RemovePreservedAIValue(name);
}

// Shared by both remembering tasks, so the line carries the same task name whichever of them found
// the empty name.
void LogMissingName()
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "BTTaskDravonRememberValue without value NAME!");
}

// The agent's integer variable `name`, not created: 0 when missing, its
// stored value when it is an integer or untyped; 0 with the type line for
// any other type.
i32 ReadInt(AIBlackboard& blackboard, const NameString& name)
{
    // A lookup instead of SetInt or another creating call keeps the integer gate free of side
    // effects: testing a variable does not bring it into being.
    const AIBlackboardVariable* variable = blackboard.FindVariable(name.c_str());
    if (variable == nullptr)
        return 0;
    if (variable->type == kAIBlackboardInt || variable->type == kAIBlackboardUntyped)
        return variable->value.intValue;
    AIBlackboard::ReportTypeInconsistency(name.c_str());
    return 0;
}

// Linear search that stops at the first match. An empty list holds nothing, so a gate with no
// values never matches.
bool ListHolds(const DynarraySafe<NameString>& values, const NameString& text)
{
    for (const NameString& value : values)
    {
        if (value == text)
            return true;
    }
    return false;
}

// Cuts the text to the buffer and always terminates it: with a capacity of 4, "Door" becomes
// "Doo". A null or zero-sized buffer is left alone. The text goes in as an argument, so a percent
// sign in it is printed literally.
void CopyDebugText(char* out, u32 capacity, const char* text)
{
    if (out != nullptr && capacity > 0)
        std::snprintf(out, capacity, "%s", text);
}
} // namespace ValueTaskParts

// ---- Comparison gates ----

void BTTaskDravonCheckValueDecorator::RegisterRTTI(RTTIClassBuilder<BTTaskDravonCheckValueDecorator>& builder)
{
    using T = BTTaskDravonCheckValueDecorator;
    // The class stands at version 2 because "InTarget" joined the properties then, as its
    // SinceVersion mark records.
    builder.SetVersion(2);
    builder.Add("Name", &T::m_name, ValueTaskParts::kInput, "Nazwa zmiennej tekstowej");
    builder.Add("Value", &T::m_value, ValueTaskParts::kInput, "Oczekiwana wartosc");
    builder.Add("SuccessOnFailure", &T::m_successOnFailure, 0,
                "Przy innej wartosci konczy sie sukcesem bez uruchamiania galezi");
    builder.Add("BreakOnConditionChange", &T::m_breakOnConditionChange, 0,
                "Przerywa galaz, gdy wartosc sie zmieni");
    builder.Add("GlobalValue", &T::m_globalValue, 0, "Zmienna sceny zamiast postaci");
    builder.Add("InTarget", &T::m_inTarget, 0, "Zmienna celu (AttackTarget) zamiast postaci").SinceVersion(2);
}

// Three answers rather than two, so that callers can tell a differing text (0) from a blackboard
// that could not be served (-1). SuccessOnFailure may excuse the first but not the second.
i32 BTTaskDravonCheckValueDecorator::TestValue(BehaviourTreeInstance& ctx) const
{
    AIBlackboard* blackboard = ValueTaskParts::ChooseBlackboard(ctx, m_globalValue, m_inTarget);
    if (blackboard == nullptr)
        return -1;
    const NameString name = ReadBoundName(*this, &ctx, "Name", m_name);
    // ReadText creates a missing variable, so even a failed comparison can leave a new empty
    // variable in the chosen blackboard.
    return ValueTaskParts::ReadText(*blackboard, name) == ReadBoundName(*this, &ctx, "Value", m_value) ? 1
                                                                                                       : 0;
}

i32 BTTaskDravonCheckValueDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // Tested before TestValue, whose read would otherwise create a variable under the empty name.
    if (ReadBoundName(*this, &ctx, "Name", m_name).IsEmpty())
        return kBehaviourFailure;
    const i32 equal = TestValue(ctx);
    // Must precede the switch below, or SuccessOnFailure would let an unserved blackboard pass as
    // a mere difference.
    if (equal < 0)
        return kBehaviourFailure;
    // With the variable at "calm" and Value "angry", equal is 0: the gate fails, or passes under
    // SuccessOnFailure and leaves it to Start to end the node.
    return equal == 1 || m_successOnFailure ? kBehaviourSuccess : kBehaviourFailure;
}

i32 BTTaskDravonCheckValueDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    const i32 equal = TestValue(ctx);
    if (equal < 0)
        return kBehaviourFailure;
    // A difference without the switch is not rejected here but falls through to running; turning
    // it away is the job of Condition.
    if (m_successOnFailure && equal == 0)
        return kBehaviourSuccess;
    return kBehaviourRunning;
}

i32 BTTaskDravonCheckValueDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // Without the switch the text is not read during updates, so neither a changed value nor a
    // lost target ends a running child.
    if (!m_breakOnConditionChange)
        return kBehaviourRunning;
    const i32 equal = TestValue(ctx);
    // A target that disappears while the child runs ends the node with failure, whatever
    // SuccessOnFailure says.
    if (equal < 0)
        return kBehaviourFailure;
    if (equal == 0)
        return m_successOnFailure ? kBehaviourSuccess : kBehaviourFailure;
    return kBehaviourRunning;
}

void BTTaskDravonCheckMutipleValuesDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonCheckMutipleValuesDecorator>& builder)
{
    using T = BTTaskDravonCheckMutipleValuesDecorator;
    builder.Add("Name", &T::m_name, ValueTaskParts::kInput, "Nazwa zmiennej tekstowej");
    builder.Add("Values", &T::m_values, ValueTaskParts::kInput,
                "Dozwolone wartosci (podpiete: oddzielone przecinkami)");
    builder.Add("SuccessOnFailure", &T::m_successOnFailure, 0,
                "Przy innej wartosci konczy sie sukcesem bez uruchamiania galezi");
    builder.Add("GlobalValue", &T::m_globalValue, 0, "Zmienna sceny zamiast postaci");
}

i32 BTTaskDravonCheckMutipleValuesDecorator::TestValues(BehaviourTreeInstance& ctx) const
{
    DynarraySafe<NameString> values;
    // Fills the local list from the bound text when there is one, otherwise from m_values, so the
    // search below need not know where the values came from.
    ReadBoundNameList(*this, &ctx, "Values", m_values, values);
    // This gate has no "InTarget" property, so the choice is between the agent's blackboard and
    // the scene's.
    AIBlackboard* blackboard = ValueTaskParts::ChooseBlackboard(ctx, m_globalValue, false);
    if (blackboard == nullptr)
        return -1;
    // An empty "Name" addresses the variable of the empty name.
    return ValueTaskParts::ListHolds(
               values, ValueTaskParts::ReadText(*blackboard, ReadBoundName(*this, &ctx, "Name", m_name)))
               ? 1
               : 0;
}

i32 BTTaskDravonCheckMutipleValuesDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    const i32 matched = TestValues(ctx);
    // As in the single-value gate, -1 is sorted out before SuccessOnFailure can turn a miss into a
    // pass.
    if (matched < 0)
        return kBehaviourFailure;
    return matched == 1 || m_successOnFailure ? kBehaviourSuccess : kBehaviourFailure;
}

i32 BTTaskDravonCheckMutipleValuesDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // Checked apart from TestValues because the next return skips that call, and a vanished scene
    // must still fail the start.
    if (m_globalValue && GetSceneBlackboard() == nullptr)
        return kBehaviourFailure;
    // Without the switch a miss has nothing to decide here, so the list is neither built nor
    // compared a second time.
    if (!m_successOnFailure)
        return kBehaviourRunning;
    const i32 matched = TestValues(ctx);
    if (matched < 0)
        return kBehaviourFailure;
    return matched == 1 ? kBehaviourRunning : kBehaviourSuccess;
}

void BTTaskDravonValueComparatorDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonValueComparatorDecorator>& builder)
{
    using T = BTTaskDravonValueComparatorDecorator;
    builder.Add("Value1", &T::m_value1, ValueTaskParts::kInput, "Pierwsza wartosc");
    builder.Add("Value2", &T::m_value2, ValueTaskParts::kInput, "Druga wartosc");
    builder.Add("SuccessOnFailure", &T::m_successOnFailure, 0,
                "Przy roznych wartosciach konczy sie sukcesem bez uruchamiania galezi");
}

// Needs no blackboard of its own choosing, hence a plain bool without the -1 state of the other
// text gates.
bool BTTaskDravonValueComparatorDecorator::ValuesEqual(BehaviourTreeInstance& ctx) const
{
    return ReadBoundName(*this, &ctx, "Value1", m_value1) == ReadBoundName(*this, &ctx, "Value2", m_value2);
}

i32 BTTaskDravonValueComparatorDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return ValuesEqual(ctx) || m_successOnFailure ? kBehaviourSuccess : kBehaviourFailure;
}

i32 BTTaskDravonValueComparatorDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // The switch is tested first, so the two values are read again only when a difference would
    // end the node.
    return m_successOnFailure && !ValuesEqual(ctx) ? kBehaviourSuccess : kBehaviourRunning;
}

// ---- Remembering ----

void BTTaskDravonRememberValue::RegisterRTTI(RTTIClassBuilder<BTTaskDravonRememberValue>& builder)
{
    using T = BTTaskDravonRememberValue;
    builder.Add("Name", &T::m_name, ValueTaskParts::kInput, "Nazwa zmiennej tekstowej");
    builder.Add("Value", &T::m_value, ValueTaskParts::kInput, "Zapamietywana wartosc");
    builder.Add("PreserveValue", &T::m_preserveValue, 0, "Zachowuje wartosc po ponownym wczytaniu sceny");
    builder.Add("GlobalValue", &T::m_globalValue, 0, "Zmienna sceny zamiast postaci");
    builder.Add("InTarget", &T::m_inTarget, 0, "Zmienna celu (AttackTarget) zamiast postaci");
}

i32 BTTaskDravonRememberValue::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* entity = GetTaskAgentOrTarget(ctx, m_inTarget, DravonTaskPhase::Run);
    // A missing entity is tolerated only for a purely global write. With GlobalValue off the
    // condition is true for any null entity, which is what allows the dereference at the end of
    // this method.
    if (entity == nullptr && (m_inTarget || !m_globalValue))
        return kBehaviourFailure;
    const NameString name = ReadBoundName(*this, &ctx, "Name", m_name);
    if (name.IsEmpty())
    {
        ValueTaskParts::LogMissingName();
        return kBehaviourFailure;
    }
    const NameString value = ReadBoundName(*this, &ctx, "Value", m_value);
    if (m_globalValue)
    {
        // The scene itself is needed, not just its blackboard, because the preserved values are
        // kept through it.
        DravonScene* scene = GetRunningDravonScene();
        if (scene == nullptr)
            return kBehaviourFailure;
        ValueTaskParts::WriteText(scene->GetBlackboard(), name, value);
        if (m_preserveValue)
            scene->PreserveAIValue(name, value);
        else
            scene->ForgetPreservedAIValue(name);
        return kBehaviourSuccess;
    }
    ValueTaskParts::RememberInEntity(*entity, name, value, m_preserveValue);
    return kBehaviourSuccess;
}

void BTTaskDravonRememberValue::FillDebugInfo(BehaviourTreeInstance& ctx, char* label, u32 labelCapacity,
                                              char* value, u32 valueCapacity)
{
    // The label shows the name stored in the node, while the value below is looked up under the
    // bound name, so the two can differ when "Name" is bound.
    ValueTaskParts::CopyDebugText(label, labelCapacity, m_name.c_str());
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    // Goes through ReadText, so merely displaying the node can create the variable, empty, in the
    // agent's blackboard.
    const NameString text =
        blackboard != nullptr
            ? ValueTaskParts::ReadText(*blackboard, ReadBoundName(*this, &ctx, "Name", m_name))
            : NameString();
    ValueTaskParts::CopyDebugText(value, valueCapacity, text.c_str());
}

void BTTaskDravonRememberRemoteValue::RegisterRTTI(RTTIClassBuilder<BTTaskDravonRememberRemoteValue>& builder)
{
    using T = BTTaskDravonRememberRemoteValue;
    builder.Add("Name", &T::m_name, ValueTaskParts::kInput, "Nazwa zmiennej tekstowej");
    builder.Add("Value", &T::m_value, ValueTaskParts::kInput, "Zapamietywana wartosc");
    builder.Add("TargetTag", &T::m_targetTag, ValueTaskParts::kInput, "Tag postaci, ktorym zapisac wartosc");
    builder.Add("PreserveValue", &T::m_preserveValue, 0, "Zachowuje wartosc po ponownym wczytaniu sceny");
}

i32 BTTaskDravonRememberRemoteValue::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    const NameString name = ReadBoundName(*this, &ctx, "Name", m_name);
    // Precedes the scene check, so an empty name fails even when there is no scene.
    if (name.IsEmpty())
    {
        ValueTaskParts::LogMissingName();
        return kBehaviourFailure;
    }
    DravonScene* scene = GetRunningDravonScene();
    // No scene means no tagged entities, which counts as success just like a tag that nobody
    // carries. The global write of the other task fails here instead.
    if (scene == nullptr)
        return kBehaviourSuccess;
    // Value and tag are read once, before any write. The agent may carry the tag itself, and a
    // write to a variable bound here must not change what later entities receive.
    const NameString value = ReadBoundName(*this, &ctx, "Value", m_value);
    const NameString tag = ReadBoundName(*this, &ctx, "TargetTag", m_targetTag);
    // The tagged entities are collected first as weak references, so that
    // one destroyed before its turn (the scene's list may change under a
    // write) is skipped rather than written through a dangling address.
    DynarraySafe<SafePointer<DravonGameEntity>> tagged;
    for (const SafePointer<DravonGameEntity>& entry : scene->GetGameEntities())
    {
        DravonGameEntity* entity = entry.Get();
        if (entity != nullptr && entity->HasTagName(tag))
            tagged.Add(entry);
    }
    for (const SafePointer<DravonGameEntity>& entry : tagged)
    {
        // Resolved again at its turn: an entity alive during collection may be gone by now.
        if (DravonGameEntity* entity = entry.Get())
            ValueTaskParts::RememberInEntity(*entity, name, value, m_preserveValue);
    }
    return kBehaviourSuccess;
}

// ---- Integers ----

void BTTaskDravonEntityChangeIntValue::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityChangeIntValue>& builder)
{
    using T = BTTaskDravonEntityChangeIntValue;
    builder.Add("Name", &T::m_name, ValueTaskParts::kInput, "Nazwa zmiennej calkowitej");
    // Carries both flags, since the operation can be picked from the name table or arrive as a
    // bound text; ReadOperation handles both forms.
    builder.Add("Operation", &T::m_operation, ValueTaskParts::kInput | kDravonTaskRelationValueNamesFlag,
                "Set: ustawia, Add: dodaje, Sub: odejmuje", ValueTaskParts::kOperationNames);
    builder.Add("Value", &T::m_value, ValueTaskParts::kInput, "Wartosc operacji");
}

u32 BTTaskDravonEntityChangeIntValue::ReadOperation(BehaviourTreeInstance& ctx) const
{
    // With nothing bound to "Operation" the stored number is used as it is, without a range check;
    // the switch in Start copes with unknown numbers.
    if (FindSpokenListener(&ctx, "Operation") == nullptr)
        return m_operation;
    // A bound text names the operation; one that names none sets.
    const NameString text = ReadBoundName(*this, &ctx, "Operation", NameString());
    // A bound "Sub" stops at index 2 and returns 2. A text such as "Mul" runs to the null entry
    // and ends as Set.
    for (u32 i = 0; ValueTaskParts::kOperationNames[i] != nullptr; ++i)
    {
        if (text.Equals(ValueTaskParts::kOperationNames[i]))
            return i;
    }
    return static_cast<u32>(DravonIntValueOperation::Set);
}

i32 BTTaskDravonEntityChangeIntValue::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (blackboard == nullptr)
        return kBehaviourSuccess;
    const NameString name = ReadBoundName(*this, &ctx, "Name", m_name);
    // The arithmetic is unsigned because signed overflow is undefined in C++. Adding 1 to
    // 2147483647 gives 2147483648, stored as -2147483648; 3 minus 5 gives 4294967294, stored as
    // -2.
    const u32 v = static_cast<u32>(ReadBoundInt(*this, &ctx, "Value", m_value));
    const u32 current = static_cast<u32>(ValueTaskParts::ReadInt(*blackboard, name));
    // Starting from the operand covers Set, and also any stored operation number that matches no
    // case.
    u32 result = v;
    switch (static_cast<DravonIntValueOperation>(ReadOperation(ctx)))
    {
    case DravonIntValueOperation::Add:
        result = current + v;
        break;
    case DravonIntValueOperation::Sub:
        result = current - v;
        break;
    case DravonIntValueOperation::Set:
        break;
    }
    // Creates a missing variable as an integer; another type keeps its value
    // and logs the type line.
    blackboard->SetInt(name.c_str(), static_cast<i32>(result));
    return kBehaviourSuccess;
}

void BTTaskDravonEntityCheckIntDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckIntDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckIntDecorator;
    builder.Add("Name", &T::m_name, ValueTaskParts::kInput, "Nazwa zmiennej calkowitej");
    builder.Add("Value", &T::m_value, ValueTaskParts::kInput, "Wartosc po prawej stronie relacji");
    // Not listenable: Condition uses the stored relation directly, while name and value may be
    // bound.
    builder.Add("Relation", &T::m_relation, kDravonTaskRelationValueNamesFlag,
                "Relacja: zmienna (lewa) do Value (prawa)", kDravonTaskRelationNames);
}

i32 BTTaskDravonEntityCheckIntDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (blackboard == nullptr)
        return kBehaviourFailure;
    const i32 current = ValueTaskParts::ReadInt(*blackboard, ReadBoundName(*this, &ctx, "Name", m_name));
    const i32 v = ReadBoundInt(*this, &ctx, "Value", m_value);
    // The variable is the left side and Value the right. Swapping them would reverse every
    // ordering relation, so that 3 against 5 would be judged as 5 against 3.
    return DravonRelationHolds(m_relation, current, v) ? kBehaviourSuccess : kBehaviourFailure;
}
