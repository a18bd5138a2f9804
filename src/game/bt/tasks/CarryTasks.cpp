/*
 * Lets behaviour trees put items in a character's hands or away, gate branches on inventory
 * counts, and react to a target that eats or plays the guitar. Taking and putting away go out as
 * one kind of carry request sent to the agent as a game event, while the blackboard's
 * "CarriedItem" tells what is held and until when it is busy. Gates answer from the item
 * configuration, the equipment or a container without changing them. A task's Start reads its
 * inputs again instead of relying on what Condition saw. Only the holding decorator and the guitar
 * decorator keep per-agent data, written at Start and used by their later calls.
 */
#include "game/bt/tasks/CarryTasks.h"

#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonCarryItemRequest.h"
#include "game/shelter/DravonGlobalState.h"

static const DravonTaskRegistration<BTTaskDravonEntityCarryItem> s_carryItemRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCarryItemDecorator> s_carryItemDecoratorRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityWaitForCarriedItemCooldown>
    s_carriedCooldownRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCheckInventoryDecorator> s_checkInventoryRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCheckMultipleInventoryDecorator>
    s_checkMultipleInventoryRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityMakeTargetConsumeItem> s_makeTargetConsumeRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCanListenToGuitarPlayDecorator>
    s_guitarListenRegistration;

namespace CarryTaskParts
{
constexpr u32 kInput = kBehaviourPropertyListenable;
constexpr u32 kValueNames = 0x80;
// The position of a name is the stored value of "Slot": 0 is "None", 1 is "Gun", 5 is "Bag".
// Inserting a name in the middle would shift the meaning of values already stored in trees. The
// null closes the list.
const char* const kSlotNames[] = {"None", "Gun", "Meelee", "Torso", "Head", "Bag", nullptr};

// The player switches a dweller's weapon himself while the toggle is on:
// the carry tasks then leave its hands alone.
bool HandsLeftToPlayer(const DravonGameEntity& agent)
{
    // Asked anew at each call, so the answer can change between a task's Start and its Finish.
    // Characters outside the dweller group are handled by the trees whatever the toggle says.
    return GetDravonMainParams().m_enableToggleWeaponButton && agent.IsInGroups(DRAVON_GROUP_DWELLER);
}

bool IsEquippedBy(const DravonGameEntity& agent, const NameString& name)
{
    // An agent that is not an item entity has no equipment to ask, and so counts as not having the
    // item equipped.
    const DravonItemEntity* character = DravonItemEntity::From(&agent);
    return character != nullptr && character->IsEquipped(name);
}

// The definition of a named item the agent may take in hand; null (the
// item configuration logged an unknown name) when it has none or the agent
// has not equipped it.
const DravonItemElementConfig* EquippedDefinition(const DravonGameEntity& agent, const NameString& name)
{
    const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(name);
    return definition != nullptr && IsEquippedBy(agent, name) ? definition : nullptr;
}

// DRAVON_EVENT_CARRYITEM on any character: the item entity's own request,
// sent to the agent's components.
void SendCarry(DravonGameEntity& agent, const NameString& name, i32 value)
{
    // The request is a local passed by address, so it is gone once this returns; a receiver that
    // needs it later has to copy it. With an empty name, the value is the slot to empty.
    DravonCarryItemRequest request;
    request.itemName = name;
    request.value = value;
    agent.SendGameEvent(DRAVON_EVENT_CARRYITEM, &request, true);
}

// A put-away names the slot it empties: the movement empties only that one
// and forgets "CarriedItem" whatever it was, so slot 0 would leave a gun in
// the hand while the blackboard says the hands are empty.
i32 SlotOfHeldItem(DravonGameEntity& agent)
{
    // This has to be read before the put-away is sent, since the movement then forgets
    // "CarriedItem". With nothing held the slot is 0.
    const DravonCarriedItem* carried = GetCarriedItemVariable(agent.GetAIBlackboard());
    return carried != nullptr && carried->item != nullptr ? static_cast<i32>(carried->item->m_slot) : 0;
}

// The inventory a gate reads: the shelter's, or the agent's own (none for
// a character that keeps no inventory).
DravonInventoryContainer* GateInventory(DravonGameEntity& agent, bool shelter)
{
    // The pointer is borrowed from the global state or from the agent. Null means no inventory,
    // which PiecesOf turns into -1, the same answer as for a missing stack.
    if (shelter)
        return &GetDravonGlobalState().GetGlobalInventory();
    DravonItemEntity* character = DravonItemEntity::From(&agent);
    return character != nullptr ? &character->GetEquipmentContainer() : nullptr;
}

// The pieces of the stack of `name` in `inventory`; -1 when it holds no
// stack of it.
i32 PiecesOf(DravonInventoryContainer* inventory, const NameString& name)
{
    if (inventory == nullptr)
        return -1;
    // Without creating, the look-up leaves the container as it is.
    const i32 index = inventory->FindOrAddElement(name, false);
    // A stack with no pieces left gives 0, not -1, yet WithinBounds answers alike for both: each
    // passes when the lower bound is at most 0.
    return index >= 0 ? inventory->GetElements()[index].GetCount() : -1;
}

// Whether `pieces` (-1: no stack) lies within the bounds, a negative bound
// meaning none. A missing item fails only a positive lower bound.
bool WithinBounds(i32 pieces, i32 minimal, i32 maximal)
{
    // A missing stack must be answered before the comparisons. With bounds 0 to 3 it passes here,
    // whereas -1 >= 0 below would reject it; with bounds 1 to 3 it fails.
    if (pieces < 0)
        return minimal <= 0;
    // With bounds 2 to 5, 5 pieces pass and 6 do not; with 2 and -1, 6 pass too. Bounds that
    // cross, such as 3 and 2, let no count through.
    return (minimal < 0 || pieces >= minimal) && (maximal < 0 || pieces <= maximal);
}

// The parameters both inventory gates share, registered in their order.
template <class T>
void AddStockBounds(RTTIClassBuilder<T>& builder, i32 T::*minimal, i32 T::*maximal, bool T::*shelter)
{
    // The members arrive as pointers because they are private: each class forms them inside its
    // own RegisterRTTI, where it has access. The gates look up the two bounds under these same
    // strings, so a renamed parameter must be renamed there as well.
    builder.Add("MinimalCount", minimal, kInput, "Najmniej sztuk (wlacznie); ujemna: bez dolnej granicy");
    builder.Add("MaximalCount", maximal, kInput, "Najwiecej sztuk (wlacznie); ujemna: bez gornej granicy");
    builder.Add("CheckShelterItems", shelter, kInput,
                "Liczy w ekwipunku schronu zamiast w ekwipunku postaci");
}

// The answer of the target's guitar player; false when nobody answers.
bool CanListenTo(DravonGameEntity& player)
{
    // The receiver writes its answer through the pointer, and the value is read as soon as the
    // call returns. Starting from false makes an event that nobody handles count as a refusal.
    bool answer = false;
    player.SendGameEvent(DRAVON_EVENT_CANLISTENTOGUITARPLAY, &answer, true);
    return answer;
}
} // namespace CarryTaskParts

// ---- Taking in hand ----

void BTTaskDravonEntityCarryItem::RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCarryItem>& builder)
{
    builder.Add("ItemName", &BTTaskDravonEntityCarryItem::m_itemName, CarryTaskParts::kInput,
                "Przedmiot do wziecia w reke; pusty odklada trzymany");
}

i32 BTTaskDravonEntityCarryItem::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    // The toggle is tested before the name, so a dweller passes here even when the item is unknown
    // or not equipped. Start makes the same test and sends nothing.
    if (CarryTaskParts::HandsLeftToPlayer(*agent))
        return kBehaviourSuccess;
    const NameString name = ReadBoundName(*this, &ctx, "ItemName", m_itemName);
    // An empty name asks for a put-away, which needs neither a definition nor equipment.
    if (name.IsEmpty())
        return kBehaviourSuccess;
    return CarryTaskParts::EquippedDefinition(*agent, name) != nullptr ? kBehaviourSuccess
                                                                       : kBehaviourFailure;
}

i32 BTTaskDravonEntityCarryItem::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    if (CarryTaskParts::HandsLeftToPlayer(*agent))
        return kBehaviourSuccess;
    // A bound name may have changed since the gate ran, so it is read again.
    const NameString name = ReadBoundName(*this, &ctx, "ItemName", m_itemName);
    if (name.IsEmpty())
    {
        // The slot is worked out while the arguments are evaluated, thus before the request can
        // clear the blackboard entry it comes from.
        CarryTaskParts::SendCarry(*agent, NameString(), CarryTaskParts::SlotOfHeldItem(*agent));
        return kBehaviourSuccess;
    }
    // The gate tested the equipment; the run only needs the definition.
    if (GetDravonItemConfig().FindEntry(name) == nullptr)
        return kBehaviourFailure;
    // A named item goes out with value 0 here; the decorator sends its "Slot" parameter instead.
    CarryTaskParts::SendCarry(*agent, name, 0);
    return kBehaviourSuccess;
}

// ---- Holding while the child runs ----

void BTTaskDravonEntityCarryItemDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCarryItemDecorator>& builder)
{
    using T = BTTaskDravonEntityCarryItemDecorator;
    builder.Add("ItemName", &T::m_itemName, CarryTaskParts::kInput,
                "Przedmiot trzymany w rece, gdy dziecko dziala");
    builder.Add("FailureWhenNoItem", &T::m_failureWhenNoItem, 0,
                "Bez definicji lub bez wyposazenia galaz zawodzi; inaczej dziecko dziala z pustymi rekami");
    builder.Add("Slot", &T::m_slot, CarryTaskParts::kValueNames, "Miejsce, w ktorym przedmiot jest noszony",
                CarryTaskParts::kSlotNames);
    builder.Add("CarryOnEnter", &T::m_carryOnEnter, 0, "Bierze przedmiot do reki na poczatku galezi");
    builder.Add("UnCarryOnExit", &T::m_unCarryOnExit, 0, "Odklada wziety przedmiot, gdy dziecko konczy");
}

i32 BTTaskDravonEntityCarryItemDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    // The item matters to the gate only when the branch would both take it and fail without it.
    // Otherwise Start settles the matter and can still run the child empty-handed.
    if (!m_carryOnEnter || !m_failureWhenNoItem)
        return kBehaviourSuccess;
    const NameString name = ReadBoundName(*this, &ctx, "ItemName", m_itemName);
    if (name.IsEmpty())
        return kBehaviourSuccess;
    return CarryTaskParts::EquippedDefinition(*agent, name) != nullptr ? kBehaviourSuccess
                                                                       : kBehaviourFailure;
}

i32 BTTaskDravonEntityCarryItemDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonEntityCarryItemDecoratorData* data = TaskData(ctx, base);
    // Cleared before any early return, so that a run which takes nothing cannot make Finish put
    // away an item on the strength of an earlier run's flag.
    data->Carried = false;
    if (!m_carryOnEnter)
        return kBehaviourRunning;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    if (CarryTaskParts::HandsLeftToPlayer(*agent))
        return kBehaviourRunning;
    // An empty name is looked up as well, and logged as unknown.
    const DravonItemElementConfig* definition =
        CarryTaskParts::EquippedDefinition(*agent, ReadBoundName(*this, &ctx, "ItemName", m_itemName));
    // Running lets the child go on with the hands as they are; Carried stays false, so Finish
    // leaves them alone too.
    if (definition == nullptr)
        return m_failureWhenNoItem ? kBehaviourFailure : kBehaviourRunning;
    CarryTaskParts::SendCarry(*agent, definition->m_name, static_cast<i32>(m_slot));
    data->Carried = true;
    // The put-away uses the slot from the item's definition, not the "Slot" parameter sent above.
    // It is stored because Finish does not look the item up again.
    data->CarriedSlot = definition->m_slot;
    return kBehaviourRunning;
}

void BTTaskDravonEntityCarryItemDecorator::Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
{
    (void)interrupted;
    BTTaskDravonEntityCarryItemDecoratorData* data = TaskData(ctx, base);
    // The flag is copied and dropped before the tests below, so a run puts its item away at most
    // once, even if it ends without an agent. Interrupted and completed runs are treated alike.
    const bool carried = data->Carried;
    data->Carried = false;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    // If the toggle was switched on while the child ran, a dweller keeps the item in hand, as the
    // choice is now the player's.
    if (agent == nullptr || !carried || !m_unCarryOnExit || CarryTaskParts::HandsLeftToPlayer(*agent))
        return;
    // The slot is the one recorded at Start, whatever the agent holds by now.
    CarryTaskParts::SendCarry(*agent, NameString(), static_cast<i32>(data->CarriedSlot));
}

// ---- The cooldown of the item in hand ----

void BTTaskDravonEntityWaitForCarriedItemCooldown::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityWaitForCarriedItemCooldown>& builder)
{
    (void)builder;
}

i32 BTTaskDravonEntityWaitForCarriedItemCooldown::Start(BehaviourTreeInstance& ctx, u32 base)
{
    // Testing at once lets an item that is already cool end the task in the update in which it
    // starts.
    return Execute(ctx, base);
}

i32 BTTaskDravonEntityWaitForCarriedItemCooldown::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    // A clashing variable is logged by the accessor.
    const DravonCarriedItem* carried = blackboard != nullptr ? GetCarriedItemVariable(*blackboard) : nullptr;
    // No blackboard, or no usable "CarriedItem" on it, fails the task instead of leaving it
    // waiting for ever.
    if (carried == nullptr)
        return kBehaviourFailure;
    // The time is read again at every update, so a later busyUntil prolongs the wait. The
    // comparison is strict: when the clock reaches busyUntil exactly, the task succeeds.
    return carried->busyUntil > GetTaskClockNow() ? kBehaviourRunning : kBehaviourSuccess;
}

// ---- Inventory gates ----

void BTTaskDravonEntityCheckInventoryDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckInventoryDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckInventoryDecorator;
    builder.Add("InventoryItemName", &T::m_inventoryItemName, CarryTaskParts::kInput, "Liczony przedmiot");
    CarryTaskParts::AddStockBounds(builder, &T::m_minimalCount, &T::m_maximalCount, &T::m_checkShelterItems);
}

i32 BTTaskDravonEntityCheckInventoryDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    const i32 pieces =
        CarryTaskParts::PiecesOf(CarryTaskParts::GateInventory(*agent, m_checkShelterItems),
                                 ReadBoundName(*this, &ctx, "InventoryItemName", m_inventoryItemName));
    // With both bounds at their default of -1 the gate passes for any count, a missing item
    // included.
    const bool within =
        CarryTaskParts::WithinBounds(pieces, ReadBoundInt(*this, &ctx, "MinimalCount", m_minimalCount),
                                     ReadBoundInt(*this, &ctx, "MaximalCount", m_maximalCount));
    return within ? kBehaviourSuccess : kBehaviourFailure;
}

void BTTaskDravonEntityCheckMultipleInventoryDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckMultipleInventoryDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckMultipleInventoryDecorator;
    // The list is registered without the input flag, and the gate takes its names as stored.
    builder.Add("InventoryItemNames", &T::m_inventoryItemNames, 0,
                "Liczone przedmioty; wystarczy jeden w granicach");
    CarryTaskParts::AddStockBounds(builder, &T::m_minimalCount, &T::m_maximalCount, &T::m_checkShelterItems);
}

i32 BTTaskDravonEntityCheckMultipleInventoryDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    // The inventory and the bounds are fetched once, so every name is measured against the same
    // values.
    DravonInventoryContainer* inventory = CarryTaskParts::GateInventory(*agent, m_checkShelterItems);
    const i32 minimal = ReadBoundInt(*this, &ctx, "MinimalCount", m_minimalCount);
    const i32 maximal = ReadBoundInt(*this, &ctx, "MaximalCount", m_maximalCount);
    for (const NameString& name : m_inventoryItemNames)
    {
        // Each name is judged by itself and counts are not added up: with a lower bound of 3, two
        // items of 2 pieces each fail, while 1 and 4 pass on the second.
        if (CarryTaskParts::WithinBounds(CarryTaskParts::PiecesOf(inventory, name), minimal, maximal))
            return kBehaviourSuccess;
    }
    return kBehaviourFailure;
}

// ---- Consumption ----

void BTTaskDravonEntityMakeTargetConsumeItem::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityMakeTargetConsumeItem>& builder)
{
    builder.Add("ItemName", &BTTaskDravonEntityMakeTargetConsumeItem::m_itemName, 0,
                "Przedmiot spozywany przez cel");
}

i32 BTTaskDravonEntityMakeTargetConsumeItem::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonItemEntity* target = DravonItemEntity::From(GetTaskTarget(ctx, DravonTaskPhase::Run));
    // Having nobody to feed still counts as success, so a sequence is not broken by a lost target.
    if (target == nullptr)
        return kBehaviourSuccess;
    // The name is used as stored, and one without a definition leaves the target untouched.
    if (const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(m_itemName))
        target->ConsumeItem(*definition, false);
    return kBehaviourSuccess;
}

// ---- Listening to a guitar player ----

void BTTaskDravonEntityCanListenToGuitarPlayDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCanListenToGuitarPlayDecorator>& builder)
{
    (void)builder;
}

i32 BTTaskDravonEntityCanListenToGuitarPlayDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* player = GetTaskTarget(ctx, DravonTaskPhase::Condition);
    // The player is asked only when there is one; no target closes the gate.
    return player != nullptr && CarryTaskParts::CanListenTo(*player) ? kBehaviourSuccess : kBehaviourFailure;
}

i32 BTTaskDravonEntityCanListenToGuitarPlayDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    DravonGameEntity* player = GetTaskTarget(ctx, DravonTaskPhase::Run);
    // The run's target may be another entity than the one the gate asked. Start checks only that
    // it exists; its answer is first sought in Execute.
    if (player == nullptr)
        return kBehaviourFailure;
    // Keeping the player here ties the run to that entity even if the agent's target changes
    // later.
    TaskData(ctx, base)->ListenedPlayer = SafePointer<DravonGameEntity>(player);
    return kBehaviourRunning;
}

i32 BTTaskDravonEntityCanListenToGuitarPlayDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    DravonGameEntity* player = TaskData(ctx, base)->ListenedPlayer.Get();
    // A player that no longer exists and one that refuses end the run the same way. This method
    // does not return success, so it either keeps the branch running or fails it.
    return player != nullptr && CarryTaskParts::CanListenTo(*player) ? kBehaviourRunning : kBehaviourFailure;
}
