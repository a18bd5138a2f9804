#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/bt/DravonTaskBlock.h"

class DravonGameEntity;
class VCDravonItemAction;

// Tasks that work with item actions without walking anywhere themselves:
// reserving or releasing the action chosen as destination, running an
// action of the agent itself while a branch runs, gating a branch on an
// action being run, watching the destination item while the agent walks to
// it, and branching on the result of the agent's last action.
//
// They read the destination a find task or another destination setter left:
// "ConditionGoToDestination" while a branch is evaluated, "GoToDestination"
// once it runs. Reservations are how characters share items: an action
// keeps the characters that reserved it in order, the first one counting
// as its holder; an item accepts one more reservation by a character while
// the entries of other characters on all its actions stay below its
// "MaxReservations". A character's own entries never count against it.
//
// A destination whose action or item was set and has been destroyed since
// is never used: the tasks fail (1) on it.

// Reserves the destination action for the agent ("Reserve") or releases
// every reservation of the agent on it ("Remove Reservation"). The gate
// needs a destination item and action and, to reserve, an item that
// accepts one more reservation by the agent. Succeeds at once.
class BTTaskDravonEntityItemReservation
    : public RTTIReflectedNode<BTTaskDravonEntityItemReservation, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityItemReservation";
    static constexpr const char* kTaskHelpText =
        "Rezerwuje akcje przedmiotu docelowego dla postaci albo zwalnia jej rezerwacje.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityItemReservation>& builder);

    // "Task" values.
    static constexpr u32 kReserve = 0;
    static constexpr u32 kRemoveReservation = 1;

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    u32 m_task = kReserve;
};

struct BTTaskDravonEntityRunActionDecoratorData
{
    // The action the decorator created on the agent; weak, so an action
    // that its script or its owner removed reads as none.
    SafePointer<VCDravonItemAction> action;
};

// While its child runs, runs on the agent itself an item action of the
// script class "ActionName", begun for the agent's "AttackTarget" (none
// allowed), updating it on every update; the action is removed (all of the
// agent's actions of that class, interrupting running ones) when the
// branch ends in any way. Never ends the child and never fails, also when
// no action can be made.
class BTTaskDravonEntityRunActionDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityRunActionDecorator,
                               DravonActionDecoratorTask<BTTaskDravonEntityRunActionDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityRunActionDecorator";
    static constexpr const char* kTaskHelpText =
        "Na czas galezi uruchamia na postaci akcje przedmiotu o podanej klasie skryptu.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityRunActionDecorator>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;

private:
    NameString m_actionName;
};

struct BTTaskDravonEntityIsRunningItemActionDecoratorData
{
    // The entity watched with "CheckTargetInsteadOfMe", taken at Start.
    SafePointer<DravonGameEntity> target;
};

// Passes while the agent (with "CheckTargetInsteadOfMe": its target) runs
// an item action, or is about to, whose owner item carries none of
// "ExcludeItemTags", which carries "ActionTag" when one is given and whose
// owner carries "ItemTag" when one is given ("InvertCondition": while it
// does not). "BreakOnConditionChange" repeats the test on every update and
// ends the running child once it fails. No subject fails.
class BTTaskDravonEntityIsRunningItemActionDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityIsRunningItemActionDecorator,
                               DravonActionDecoratorTask<BTTaskDravonEntityIsRunningItemActionDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityIsRunningItemActionDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy postac (lub jej cel) wykonuje akcje przedmiotu o podanych tagach.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityIsRunningItemActionDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool Holds(DravonGameEntity& subject) const;

    NameString m_actionTag;
    NameString m_itemTag;
    bool m_checkTargetInsteadOfMe = false;
    bool m_invertCondition = false;
    bool m_breakOnConditionChange = false;
    DynarraySafe<NameString> m_excludeItemTags;
};

// Guards a walk to the destination: passes while the destination action
// and item are free for the agent as asked ("NotReservedAction": the
// action's first reservation is the agent's or there is none;
// "NotRunningAction": a running action is the agent's; "NotReservedItem":
// the item accepts one more reservation by the agent; "NotRunningItem": no
// action of the item runs for somebody else) and the item carries none of
// "ExcludeItemTags". A destination without an item passes. Checked on
// "ConditionGoToDestination" when evaluated and on "GoToDestination" on
// every update of the running child, which ends once the test fails.
class BTTaskDravonEntityCheckDestinationItemStateDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckDestinationItemStateDecorator,
                               DravonActionDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckDestinationItemStateDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, dopoki przedmiot docelowy i jego akcja sa wolne dla postaci.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckDestinationItemStateDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    i32 TestDestination(BehaviourTreeInstance& ctx, const char* variable, i32 pass) const;

    bool m_notRunningAction = false;
    bool m_notReservedAction = false;
    bool m_notRunningItem = false;
    bool m_notReservedItem = false;
    DynarraySafe<NameString> m_excludeItemTags;
};

// Waits while the agent runs an item action (or is about to), then passes
// when the result of its last action is "ResultToCheck". No last action
// fails.
class BTTaskDravonEntityCheckLastItemActionResult
    : public RTTIReflectedNode<BTTaskDravonEntityCheckLastItemActionResult, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckLastItemActionResult";
    static constexpr const char* kTaskHelpText =
        "Czeka na koniec biezacej akcji przedmiotu i sprawdza wynik ostatniej akcji postaci.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckLastItemActionResult>& builder);

    // "ResultToCheck" values.
    static constexpr u32 kSuccess = 0;
    static constexpr u32 kFailure = 1;
    static constexpr u32 kEmoFailure = 2;
    static constexpr u32 kInterrupt = 3;

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    i32 CompareLastResult(DravonGameEntity& agent) const;

    u32 m_resultToCheck = kSuccess;
};
