/*
 * Two gates answer from trigger state each time they are evaluated and store nothing per agent.
 * One reads a counter on the agent's blackboard; the other finds a trigger by name in the entity
 * manager and asks how often the tested entity is counted inside. In the second, Condition decides
 * whether the branch may start and Execute repeats the same test while it runs, both going through
 * FindTrigger and Holds. The one piece of state they share is the flag that limits the
 * missing-trigger line to a single print.
 */
#include "game/bt/tasks/TriggerTasks.h"

#include "ai/blackboard/AIBlackboard.h"
#include "core/log/GameConsole.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/entities/DravonGameEntity.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/EntityManager.h"
#include "scene/triggers/TriggerEntity.h"

// Nothing below refers to these two objects by name; they exist for what their construction does
// at program start.
static const DravonTaskRegistration<BTTaskDravonEntityCheckTriggerDecorator> s_checkTriggerRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityIsInTriggerDecorator> s_isInTriggerRegistration;

namespace TriggerTaskParts
{
// One flag for every node of the class: a misspelt trigger name in a tree
// many agents run would otherwise fill the log on every update.
bool& MissingTriggerReported()
{
    // Handed out by reference so that Condition can set the flag and ForgetMissingTriggerReport
    // can clear the same one.
    static bool s_reported = false;
    return s_reported;
}
} // namespace TriggerTaskParts

// ---- Trigger message ----

void BTTaskDravonEntityCheckTriggerDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckTriggerDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckTriggerDecorator;
    builder.Add("TriggerMessage", &T::m_triggerMessage, 0, "Komunikat triggera (licznik w tablicy postaci)");
}

i32 BTTaskDravonEntityCheckTriggerDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (blackboard == nullptr || m_triggerMessage.IsEmpty())
        return kBehaviourFailure;
    const AIBlackboardVariable* counter = blackboard->FindVariable(m_triggerMessage.c_str());
    if (counter == nullptr)
        return kBehaviourFailure;
    // An untyped variable gets past this check without a report and then fails at the return
    // below. The type has to be settled before intValue is read, since the value means an integer
    // only for that type.
    if (counter->type != kAIBlackboardInt && counter->type != kAIBlackboardUntyped)
    {
        AIBlackboard::ReportTypeInconsistency(m_triggerMessage.c_str());
        return kBehaviourFailure;
    }
    // A count of 2 passes just as 1 does, and 0 fails.
    return counter->type == kAIBlackboardInt && counter->value.intValue != 0 ? kBehaviourSuccess
                                                                             : kBehaviourFailure;
}

// ---- Inside a named trigger ----

void BTTaskDravonEntityIsInTriggerDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityIsInTriggerDecorator>& builder)
{
    using T = BTTaskDravonEntityIsInTriggerDecorator;
    // The key must stay the same string that Condition and Execute pass to ReadBoundName. The four
    // flags below are read straight from their members.
    builder.Add("TriggerName", &T::m_triggerName, kBehaviourPropertyListenable, "Nazwa encji triggera");
    builder.Add("CheckTargetInsteadOfMe", &T::m_checkTargetInsteadOfMe, 0, "Sprawdza cel zamiast postaci");
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy poza triggerem");
    builder.Add("BreakOnConditionBreakWithSuccess", &T::m_breakOnConditionBreakWithSuccess, 0,
                "Konczy galaz sukcesem, gdy warunek przestanie byc spelniony");
    builder.Add("BreakOnConditionBreakWithFailure", &T::m_breakOnConditionBreakWithFailure, 0,
                "Konczy galaz porazka, gdy warunek przestanie byc spelniony");
}

TriggerEntity* BTTaskDravonEntityIsInTriggerDecorator::FindTrigger(const NameString& name)
{
    // The lookup is done afresh on each call and no pointer is kept, so a trigger that appears or
    // goes away between two updates is noticed at the next one.
    EntityManager& manager = GetEntityManager();
    if (name.IsEmpty() || !manager.IsInitialised())
        return nullptr;
    Entity* entity = manager.FindEntityByName(name.c_str());
    // The template kind says trigger; the object must be one too before it
    // is read as one.
    if (entity == nullptr || !entity->IsKindOf(ENTITY_TRIGGER) ||
        !entity->GetRTTIClass()->IsKindOf(TriggerEntity::GetStaticRTTIClass()))
        return nullptr;
    return static_cast<TriggerEntity*>(entity);
}

void BTTaskDravonEntityIsInTriggerDecorator::ForgetMissingTriggerReport()
{
    TriggerTaskParts::MissingTriggerReported() = false;
}

bool BTTaskDravonEntityIsInTriggerDecorator::Holds(TriggerEntity& trigger,
                                                   const DravonGameEntity& entity) const
{
    const bool inside = trigger.GetInsideCount(&entity) > 0;
    // The inequality flips the answer when inverted: a count of 1 gives inside = true, which holds
    // with the flag off and does not hold with it on.
    return inside != m_invertCondition;
}

i32 BTTaskDravonEntityIsInTriggerDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    const DravonGameEntity* entity =
        GetTaskAgentOrTarget(ctx, m_checkTargetInsteadOfMe, DravonTaskPhase::Condition);
    // Tested ahead of the trigger, so a missing entity fails without logging, and fails even when
    // the condition is inverted.
    if (entity == nullptr)
        return kBehaviourFailure;
    const NameString name = ReadBoundName(*this, &ctx, "TriggerName", m_triggerName);
    TriggerEntity* trigger = FindTrigger(name);
    if (trigger == nullptr)
    {
        if (!TriggerTaskParts::MissingTriggerReported())
        {
            TriggerTaskParts::MissingTriggerReported() = true;
            GameConsole::PrintErrorMessage(
                kChannelGeneral, "Trigger with name %s not found in BTTaskDravonEntityIsInTriggerDecorator",
                name.c_str());
        }
        return kBehaviourFailure;
    }
    return Holds(*trigger, *entity) ? kBehaviourSuccess : kBehaviourFailure;
}

i32 BTTaskDravonEntityIsInTriggerDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // With neither break flag set the outcome cannot matter, so both lookups are skipped.
    if (!m_breakOnConditionBreakWithSuccess && !m_breakOnConditionBreakWithFailure)
        return kBehaviourRunning;
    // Takes the target of the Run phase, whereas Condition tested the one of the Condition phase.
    const DravonGameEntity* entity =
        GetTaskAgentOrTarget(ctx, m_checkTargetInsteadOfMe, DravonTaskPhase::Run);
    TriggerEntity* trigger =
        entity != nullptr ? FindTrigger(ReadBoundName(*this, &ctx, "TriggerName", m_triggerName)) : nullptr;
    if (trigger != nullptr && Holds(*trigger, *entity))
        return kBehaviourRunning;
    // At least one flag is set by now, so success being off means the failure flag is on.
    return m_breakOnConditionBreakWithSuccess ? kBehaviourSuccess : kBehaviourFailure;
}
