/*
 * Behaviour-tree tasks and gates built around item actions: taking or dropping reservations,
 * running an action on the agent for the length of a branch, and letting a branch through by the
 * state of an action, of the destination item or of the last result. The destination tasks share
 * DestinationOf, reading the condition variable in Condition and the run variable in Start or
 * Execute, so a gate judges the proposed destination and a running branch the committed one.
 * Between updates, objects are held through weak pointers and looked up again at each use, since
 * scripts and owners can remove actions meanwhile. A missing agent fails a task, except in the
 * decorator that runs an action, which lets its branch go on without one.
 */
#include "game/bt/tasks/ItemActionTasks.h"

#include "core/math/Vector.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonItemActionState.h"

// One registration object per task class of this file. Nothing refers to them by name; they are
// constructed along with the program's other static objects, so a new task class needs a line of
// its own here.
static const DravonTaskRegistration<BTTaskDravonEntityItemReservation> s_itemActionReservationRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityRunActionDecorator> s_itemActionRunRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityIsRunningItemActionDecorator>
    s_itemActionIsRunningRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCheckDestinationItemStateDecorator>
    s_itemActionDestinationStateRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCheckLastItemActionResult>
    s_itemActionLastResultRegistration;

namespace ItemActionTaskParts
{
constexpr u32 kInput = kBehaviourPropertyListenable;
constexpr u32 kValueNames = 0x80;
// Indexed by the "Task" value: entry 0 is kReserve and entry 1 kRemoveReservation. Keep the order
// equal to the constants in the header and the null entry at the end.
const char* const kReservationTaskNames[] = {"Reserve", "Remove Reservation", nullptr};
// Indexed by "ResultToCheck", from kSuccess (0) to kInterrupt (3). CompareLastResult compares the
// same numbers with an action's result, so reordering the names would change what a chosen name
// tests.
const char* const kResultNames[] = {"Success", "Failure", "EmoFailure", "Interrupt", nullptr};

// The destination variable `name` of the agent; null without an agent or on
// a type clash (logged by the accessor).
const DravonGoToDestination* DestinationOf(BehaviourTreeInstance& ctx, const char* name)
{
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    return blackboard != nullptr ? GetGoToDestinationVariable(*blackboard, name) : nullptr;
}

// A reference that was set and whose object has been destroyed since: the
// destination it belongs to must not be used.
template <class T> bool IsGone(const SafePointer<T>& reference)
{
    // Get() alone cannot tell "never set" from "destroyed", as both give null. Never set gives
    // false here, a live object gives false, and a link whose object has died gives true.
    return reference.HoldsLink() && reference.Get() == nullptr;
}

// `entity` carries one of `tags`.
bool CarriesAnyOf(const DravonGameEntity& entity, const DynarraySafe<NameString>& tags)
{
    // An empty tag list yields false, so an empty "ExcludeItemTags" excludes nothing.
    for (const NameString& tag : tags)
    {
        if (entity.HasTagName(tag))
            return true;
    }
    return false;
}
} // namespace ItemActionTaskParts

// ---- Reserving the destination action ----

void BTTaskDravonEntityItemReservation::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityItemReservation>& builder)
{
    using T = BTTaskDravonEntityItemReservation;
    // The string "Task" is used again by the ReadBoundUInt calls in Condition and Start; a rename
    // has to change all three places.
    builder.Add("Task", &T::m_task, ItemActionTaskParts::kInput | ItemActionTaskParts::kValueNames,
                "Reserve: rezerwuje akcje celu, Remove Reservation: zwalnia wszystkie rezerwacje postaci",
                ItemActionTaskParts::kReservationTaskNames);
}

// Runs while the branch is evaluated and leaves the reservations alone; Start makes the change.
// The action and the item must both be live, because Get() returns null for an unset reference as
// well as for a destroyed one.
i32 BTTaskDravonEntityItemReservation::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    const DravonGoToDestination* destination =
        ItemActionTaskParts::DestinationOf(ctx, kBlackboardConditionGoToDestination);
    if (agent == nullptr || destination == nullptr || destination->action.Get() == nullptr ||
        destination->item.Get() == nullptr)
        return kBehaviourFailure;
    // Releasing does not depend on how many characters hold the item, so CanReserveAction is asked
    // for reserving alone. Any value other than kRemoveReservation counts as reserving, here and
    // in Start.
    if (ReadBoundUInt(*this, &ctx, "Task", m_task) == kRemoveReservation)
        return kBehaviourSuccess;
    const DravonItemEntity* item = DravonItemEntity::From(destination->item.Get());
    // A destination entity that is no item entity gives a null item and fails the gate.
    return item != nullptr && item->CanReserveAction(agent) ? kBehaviourSuccess : kBehaviourFailure;
}

i32 BTTaskDravonEntityItemReservation::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    const DravonGoToDestination* destination =
        ItemActionTaskParts::DestinationOf(ctx, kBlackboardGoToDestination);
    // Checked again because Start reads another variable than Condition did: the gate's success
    // says nothing about "GoToDestination" being readable.
    if (agent == nullptr || destination == nullptr)
        return kBehaviourFailure;
    // Destroyed since the branch was evaluated: nothing to reserve.
    if (ItemActionTaskParts::IsGone(destination->action) || ItemActionTaskParts::IsGone(destination->item))
        return kBehaviourFailure;
    // A destination without an action is left alone (the gate keeps such a
    // branch from starting).
    VCDravonItemAction* action = destination->action.Get();
    if (action == nullptr)
        return kBehaviourSuccess;
    if (ReadBoundUInt(*this, &ctx, "Task", m_task) == kRemoveReservation)
        action->Unreserve(agent);
    else
        action->Reserve(agent);
    return kBehaviourSuccess;
}

// ---- An action of the agent for the run of the branch ----

void BTTaskDravonEntityRunActionDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityRunActionDecorator>& builder)
{
    using T = BTTaskDravonEntityRunActionDecorator;
    builder.Add("ActionName", &T::m_actionName, 0, "Klasa skryptu akcji tworzonej na postaci");
}

// Makes the action, begins it and leaves it in the task data for Execute and Finish. Every path
// returns running, so a failure to create the action never stops the child.
i32 BTTaskDravonEntityRunActionDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonEntityRunActionDecoratorData* data = TaskData(ctx, base);
    // Cleared before the early returns, so that after one of them Execute and Finish find no
    // action instead of one left by an earlier run.
    data->action = SafePointer<VCDravonItemAction>();
    // Characters are item entities; an agent that is not, or an action
    // without a script class, gets no action and the branch runs as it is.
    DravonItemEntity* agent = DravonItemEntity::From(GetTaskAgent(ctx));
    if (agent == nullptr || m_actionName.IsEmpty())
        return kBehaviourRunning;
    VCDravonItemAction* action = agent->AddAction(m_actionName.c_str(), Vector(0.0f, 0.0f, 0.0f, 0.0f));
    if (action == nullptr)
        return kBehaviourRunning;
    // The weak pointer has to be taken before Begin. Afterwards the raw pointer may refer to a
    // removed action, and building a weak pointer from it would touch a dead object.
    const SafePointer<VCDravonItemAction> alive(action);
    DravonGameEntity* user = GetTaskTarget(ctx, DravonTaskPhase::Run);
    action->Begin(user);
    // Beginning calls the script, which may have removed the action again.
    data->action = alive;
    return kBehaviourRunning;
}

i32 BTTaskDravonEntityRunActionDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    // Looked up on every update: once the action has been removed, Get() gives null, the update is
    // skipped and the branch carries on.
    if (VCDravonItemAction* action = TaskData(ctx, base)->action.Get())
        action->Update();
    return kBehaviourRunning;
}

void BTTaskDravonEntityRunActionDecorator::Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
{
    (void)interrupted;
    BTTaskDravonEntityRunActionDecoratorData* data = TaskData(ctx, base);
    VCDravonItemAction* action = data->action.Get();
    // Emptied before RemoveAction is called, so the task data no longer names the action while it
    // is being taken away. The early return below leaves it empty too.
    data->action = SafePointer<VCDravonItemAction>();
    if (action == nullptr)
        return;
    // The action's own owner: the agent, unless it is being taken apart.
    DravonItemEntity* owner = action->GetOwner();
    // The null test on the owner is needed besides the comparison: with no owner and an agent that
    // is no item entity, both sides would be null and equal, and RemoveAction would be called on
    // null.
    if (owner != nullptr && owner == DravonItemEntity::From(GetTaskAgent(ctx)))
    {
        // Kept in a local variable because RemoveAction takes away the very action the name was
        // read from.
        const NameString className = action->GetLuaClass();
        owner->RemoveAction(className.c_str());
    }
}

// ---- Running an item action ----

void BTTaskDravonEntityIsRunningItemActionDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityIsRunningItemActionDecorator>& builder)
{
    using T = BTTaskDravonEntityIsRunningItemActionDecorator;
    builder.SetVersion(2);
    builder.Add("ActionTag", &T::m_actionTag, 0, "Tag, ktory musi miec akcja; pusty: dowolna");
    builder.Add("ItemTag", &T::m_itemTag, 0, "Tag, ktory musi miec przedmiot akcji; pusty: dowolny");
    builder.Add("CheckTargetInsteadOfMe", &T::m_checkTargetInsteadOfMe, 0,
                "Sprawdza cel ataku zamiast postaci");
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy taka akcja nie trwa");
    // The one property marked as present since version 2, the class version set above; the other
    // properties carry no such mark.
    builder
        .Add("BreakOnConditionChange", &T::m_breakOnConditionChange, 0,
             "Przerywa galaz, gdy warunek przestaje byc spelniony")
        .SinceVersion(2);
    builder.Add("ExcludeItemTags", &T::m_excludeItemTags, 0,
                "Akcje przedmiotow z ktorymkolwiek z tych tagow sie nie licza");
}

// The test shared by Condition and Execute, before any inversion. A subject can be running with a
// null Action, and then there is no owner either: with both tags empty the result is true, while
// setting either tag makes it false, as there is nothing to carry it.
bool BTTaskDravonEntityIsRunningItemActionDecorator::Holds(DravonGameEntity& subject) const
{
    const DravonItemActionState state = subject.GetItemActionState();
    if (!state.Running)
        return false;
    const VCDravonItemAction* action = state.Action;
    const DravonItemEntity* owner = action != nullptr ? action->GetOwner() : nullptr;
    // An exclusion wins over matching tags. Without an owner there is nothing to exclude, so the
    // tests below decide.
    if (owner != nullptr && ItemActionTaskParts::CarriesAnyOf(*owner, m_excludeItemTags))
        return false;
    if (!m_actionTag.IsEmpty() && (action == nullptr || !action->HasTag(m_actionTag)))
        return false;
    if (!m_itemTag.IsEmpty() && (owner == nullptr || !owner->HasTagName(m_itemTag)))
        return false;
    return true;
}

i32 BTTaskDravonEntityIsRunningItemActionDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* subject =
        GetTaskAgentOrTarget(ctx, m_checkTargetInsteadOfMe, DravonTaskPhase::Condition);
    // Decided before the inversion, so a missing subject fails the inverted gate as well.
    if (subject == nullptr)
        return kBehaviourFailure;
    // The inversion covers the whole of Holds, exclusions included. If the subject runs an action
    // of an excluded item, Holds is false, and with "InvertCondition" the gate passes.
    return DravonGateResult(Holds(*subject), m_invertCondition);
}

i32 BTTaskDravonEntityIsRunningItemActionDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    // The proposed target, not "AttackTarget": the one the gate passed on.
    if (m_checkTargetInsteadOfMe)
        TaskData(ctx, base)->target =
            SafePointer<DravonGameEntity>(GetTaskTarget(ctx, DravonTaskPhase::Condition));
    return kBehaviourRunning;
}

i32 BTTaskDravonEntityIsRunningItemActionDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    if (!m_breakOnConditionChange)
        return kBehaviourRunning;
    // The target remembered at Start is used for the whole run, so a later change of the agent's
    // target does not switch the watched entity. If that entity is destroyed the weak pointer
    // gives null and the branch fails.
    DravonGameEntity* subject =
        m_checkTargetInsteadOfMe ? TaskData(ctx, base)->target.Get() : GetTaskAgent(ctx);
    if (subject == nullptr)
        return kBehaviourFailure;
    return DravonRecheckResult(true, Holds(*subject), m_invertCondition);
}

// ---- The destination item's state ----

void BTTaskDravonEntityCheckDestinationItemStateDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckDestinationItemStateDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckDestinationItemStateDecorator;
    builder.Add("NotRunningAction", &T::m_notRunningAction, 0,
                "Akcja celu nie moze byc wykonywana przez kogos innego");
    builder.Add("NotReservedAction", &T::m_notReservedAction, 0,
                "Akcja celu nie moze byc zarezerwowana najpierw przez kogos innego");
    builder.Add("NotRunningItem", &T::m_notRunningItem, 0,
                "Zadna akcja przedmiotu nie moze byc wykonywana przez kogos innego");
    builder.Add("NotReservedItem", &T::m_notReservedItem, 0,
                "Przedmiot musi przyjac jeszcze jedna rezerwacje postaci");
    builder.Add("ExcludeItemTags", &T::m_excludeItemTags, 0, "Przedmiot nie moze miec zadnego z tych tagow");
}

// The one test behind both Condition and Execute. The caller names the variable to read and the
// code to return when nothing objects: success to open the gate, running to keep the child going.
// Each option only adds a reason to fail, so with all of them off and no excluded tags a live
// destination passes.
i32 BTTaskDravonEntityCheckDestinationItemStateDecorator::TestDestination(BehaviourTreeInstance& ctx,
                                                                          const char* variable,
                                                                          i32 pass) const
{
    DravonGameEntity* agent = GetTaskAgent(ctx);
    const DravonGoToDestination* destination = ItemActionTaskParts::DestinationOf(ctx, variable);
    if (agent == nullptr || destination == nullptr)
        return kBehaviourFailure;
    // An item or action destroyed while the agent walks to it ends the walk.
    if (ItemActionTaskParts::IsGone(destination->action) || ItemActionTaskParts::IsGone(destination->item))
        return kBehaviourFailure;
    // The agent's own reservations and runs never count against it, so a
    // character keeps a destination it has reserved itself.
    if (const VCDravonItemAction* action = destination->action.Get())
    {
        const auto& reservations = action->GetReservations();
        // Only the first entry counts as the holder. With reservations [other, agent] the agent
        // fails here; with [agent, other], or with an empty list, it goes on. The emptiness test
        // must come before the access to entry 0.
        if (m_notReservedAction && !reservations.IsEmpty() && reservations[0].Get() != agent)
            return kBehaviourFailure;
        // The user is compared only while the action runs, so the user of a finished action does
        // not block the destination.
        if (m_notRunningAction && action->GetIsRunning() && action->GetUser() != agent)
            return kBehaviourFailure;
    }
    const DravonGameEntity* item = destination->item.Get();
    // Reached with an item that was never set, since a destroyed one has failed above. The tests
    // of the action have been made by now; those of the item have nothing to look at.
    if (item == nullptr)
        return pass;
    // A destination entity that is no item entity has no actions to hold.
    if (const DravonItemEntity* itemEntity = DravonItemEntity::From(item))
    {
        // Unlike "NotReservedAction", which looks at the chosen action's first entry, this asks
        // the item as a whole whether one more reservation by the agent fits.
        if (m_notReservedItem && !itemEntity->CanReserveAction(agent))
            return kBehaviourFailure;
        if (m_notRunningItem && itemEntity->HasAnyRunningAction(agent))
            return kBehaviourFailure;
    }
    // Outside the block above because tags belong to every game entity: an excluded tag also
    // rejects a destination that is no item entity.
    return ItemActionTaskParts::CarriesAnyOf(*item, m_excludeItemTags) ? kBehaviourFailure : pass;
}

i32 BTTaskDravonEntityCheckDestinationItemStateDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return TestDestination(ctx, kBlackboardConditionGoToDestination, kBehaviourSuccess);
}

i32 BTTaskDravonEntityCheckDestinationItemStateDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return TestDestination(ctx, kBlackboardGoToDestination, kBehaviourRunning);
}

// ---- The last action's result ----

void BTTaskDravonEntityCheckLastItemActionResult::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckLastItemActionResult>& builder)
{
    using T = BTTaskDravonEntityCheckLastItemActionResult;
    builder.Add("ResultToCheck", &T::m_resultToCheck, ItemActionTaskParts::kValueNames,
                "Wynik ostatniej akcji przedmiotu, przy ktorym zadanie sie udaje",
                ItemActionTaskParts::kResultNames);
}

// Gives success or failure, never running, so callers must first make sure that no action is
// current; otherwise the result would belong to the action before it.
i32 BTTaskDravonEntityCheckLastItemActionResult::CompareLastResult(DravonGameEntity& agent) const
{
    const VCDravonItemAction* previous = agent.GetPreviousItemAction();
    if (previous == nullptr)
        return kBehaviourFailure;
    const i32 result = previous->GetLastResult();
    // The property values are compared directly with the action's result code. With
    // "ResultToCheck" at kEmoFailure (2), a result of 2 passes and a result of 1 falls through to
    // failure.
    if (result == static_cast<i32>(m_resultToCheck))
        return kBehaviourSuccess;
    // An interrupted action ends with its own code, past the refusal's, and
    // must still count as interrupted.
    if (m_resultToCheck == kInterrupt && result == VCDravonItemAction::kResultInterrupted)
        return kBehaviourSuccess;
    return kBehaviourFailure;
}

i32 BTTaskDravonEntityCheckLastItemActionResult::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    // A current action has no final result yet, so the branch is let in and Execute does the
    // comparing once the action is over. The test is on the Action pointer, the same in Condition,
    // Start and Execute, so that the three agree on when to wait.
    if (agent->GetItemActionState().Action != nullptr)
        return kBehaviourSuccess;
    return CompareLastResult(*agent);
}

i32 BTTaskDravonEntityCheckLastItemActionResult::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    // Without a running action the comparison was made by Condition in the
    // same evaluation.
    return agent->GetItemActionState().Action != nullptr ? kBehaviourRunning : kBehaviourSuccess;
}

// Polled until the agent has no current action, then answers once with the comparison. If one
// action follows another without a gap between updates, the wait goes on and the later one's
// result is compared.
i32 BTTaskDravonEntityCheckLastItemActionResult::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    if (agent->GetItemActionState().Action != nullptr)
        return kBehaviourRunning;
    return CompareLastResult(*agent);
}
