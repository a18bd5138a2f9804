#pragma once
#include "core/names/NameString.h"
#include "game/bt/DravonTaskBlock.h"

class DravonGameEntity;
class TriggerEntity;

// Gates on the trigger volumes of the scene: the message counters that the
// game's triggers keep in the blackboards of the entities inside them, and
// membership of a named trigger's inside list.

// Lets its branch start while the agent's i32 counter "TriggerMessage" is
// not 0, i.e. while the agent stands in a trigger that leaves that message.
// Only reads: a counter no trigger wrote fails and is not created; a
// variable of another kind fails with the type line.
class BTTaskDravonEntityCheckTriggerDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckTriggerDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckTriggerDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy postac stoi w triggerze zostawiajacym komunikat TriggerMessage.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckTriggerDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_triggerMessage;
};

// Lets its branch start while the agent (or, with "CheckTargetInsteadOfMe",
// its target of the phase) is on the inside list of the trigger entity
// named "TriggerName" ("InvertCondition": while it is not). While the child
// runs, either break flag ends the branch as soon as that no longer holds:
// with success when "BreakOnConditionBreakWithSuccess" is set (it wins when
// both are), else with failure; a missing tested entity or trigger counts
// as the condition broken. A missing trigger fails the gate and is logged
// once per program run, whichever node or agent misses it first.
class BTTaskDravonEntityIsInTriggerDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityIsInTriggerDecorator, DravonActionDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityIsInTriggerDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy postac (lub jej cel) jest w triggerze TriggerName; moze przerwac galaz.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityIsInTriggerDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

    // The trigger entity of that name in the scene's entity manager; null
    // when there is none or the entity is no trigger.
    static TriggerEntity* FindTrigger(const NameString& name);
    // Forgets that the missing-trigger line was logged, as a new program run
    // would (tests that look for the line).
    static void ForgetMissingTriggerReport();

private:
    // Whether the gate's condition holds for `entity` in `trigger`.
    bool Holds(TriggerEntity& trigger, const DravonGameEntity& entity) const;

    NameString m_triggerName;
    bool m_checkTargetInsteadOfMe = false;
    bool m_invertCondition = false;
    bool m_breakOnConditionBreakWithSuccess = false;
    bool m_breakOnConditionBreakWithFailure = false;
};
