/*
 * Decides which items may be stolen, takes items out and brings them back, working on the item's
 * state, the collection container's list and an inventory's contents. IsHeritageForSteal and
 * TryGetHeritageForStolenCandidate both go through CheckStealRule and change no state. StealItem,
 * PickUpHeritage and HeritageStolenByAngryDweller ask for the stolen state, while ReturnItem and
 * AutoReturnStolenHeritages ask for the secure one and clear the item's pieces from the inventory.
 * StealItem tests only for room, so the steal rules have to be checked before it is called.
 */
#include "game/story/heritage/DravonHeritageManager.h"

#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonHeritageState.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonDroppedItemBox.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/heritage/DravonCollectionContainerComponent.h"
#include "game/story/heritage/DravonCollectionContainerComponentConfig.h"

// Items taken out of the collection (thefts, the angry dweller, items the
// player picks up) and their way back.

namespace DravonHeritageManagerStealing
{
DravonInventoryContainer& InventoryOrShelter(DravonInventoryContainer* inventory)
{
    return inventory != nullptr ? *inventory : GetDravonGlobalState().GetGlobalInventory();
}

// Every piece of `name` leaves `inventory`, stack by stack; the loop ends
// when a pass removes nothing.
i32 RemoveAllOf(DravonInventoryContainer& inventory, const NameString& name)
{
    i32 removed = 0;
    // The stack count taken at the start bounds the passes: three stacks give at most four, the
    // last normally finding nothing. An empty inventory gets one pass and the result is 0.
    for (i32 pass = inventory.GetElements().Size(); pass >= 0; --pass)
    {
        const i32 now = inventory.RemoveItems(name, -1, false);
        if (now <= 0)
            break;
        removed += now;
    }
    return removed;
}

const char* YesNo(bool value)
{
    return value ? "true" : "false";
}

// The steal rule's conditions: its item secured, every required event
// happened, no disabling one.
bool CheckStealRule(const DravonHeritageManager& manager, const DravonHeritageStealRuleEntry& rule)
{
    // An unknown name is answered with the default state, so a rule for an item the manager does
    // not have is refused here.
    const u32 state = manager.GetHeritageState(rule.m_heritageItemId);
    if (state != kHeritageStateSecure)
    {
        GameConsole::PrintMessage(0, kChannelGeneral,
                                  "[DravonHeritageStealRuleEntry::ChceckConditions] Heritage %s isn't "
                                  "secured. Heritage state: %s. Continue...",
                                  rule.m_heritageItemId.c_str(), GetHeritageStateName(state));
        return false;
    }
    for (const DravonEventDef& event : rule.m_requiredEvents)
    {
        // A negative count stands for an event that has not happened, while 0 already counts as
        // happened. An empty list of required events passes.
        if (event.GetDaysSince() < 0)
        {
            GameConsole::PrintMessage(
                0, kChannelGeneral,
                "[DravonHeritageStealRuleEntry::ChceckConditions] Heritage %s. No event: %s. Continue...",
                rule.m_heritageItemId.c_str(), event.m_eventId.c_str());
            return false;
        }
    }
    for (const DravonEventDef& event : rule.m_disabledByEvents)
    {
        // The age of the event does not matter: one that gives 0 days blocks the rule just as one
        // that gives 30 does.
        if (event.GetDaysSince() >= 0)
        {
            GameConsole::PrintMessage(
                0, kChannelGeneral,
                "[DravonHeritageStealRuleEntry::ChceckConditions] Heritage %s. Blocking event: %s "
                "avalible. Continue...",
                rule.m_heritageItemId.c_str(), event.m_eventId.c_str());
            return false;
        }
    }
    return true;
}

// A dropped box at `dweller`'s feet holding one `name`; false when the box
// cannot be made.
bool DropAtFeet(DravonGameEntity& dweller, const NameString& name)
{
    // The box takes only the dweller's position; starting from the identity matrix means that his
    // rotation is not passed on.
    Matrix location = Matrix::ONE;
    location.LoadTranslation(dweller.GetGlobalPosition());
    DravonItemEntity* box = CreateDroppedItemBox(location);
    if (box == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "[DravonHeritageManager] No dropped box for \"%s\".",
                                       name.c_str());
        return false;
    }
    box->GetInventoryContainer().AddItems(name, 1);
    return true;
}
} // namespace DravonHeritageManagerStealing

void DravonHeritageManager::AddNewHeritageToCollectionContainer(const NameString& name)
{
    const u32 state = GetHeritageState(name);
    // Both the default and the unknown state are expected for a new item. Any other state is
    // logged, but the call goes on.
    if (state != kHeritageStateDefault && state != kHeritageStateUnknown)
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral,
            "[DravonHeritageManager] AddNewHeritageToCollectionContainer incoewct heritage(%s) "
            "state: %s",
            name.c_str(), GetHeritageStateName(state));
    }
    DravonCollectionContainerComponent* collection = GetContainer(kContainerModeCollection);
    if (collection == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[DravonHeritageManager] No collection container during "
                                       "AddNewHeritageToCollectionContainer");
        return;
    }
    // The name is added only when it is absent, so the container does not list it twice. The state
    // change below is requested in either case.
    if (collection->HasHeritage(name))
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral,
            "[DravonHeritageManager] AddNewHeritageToCollectionContainer heritage(%s) already is in cc",
            name.c_str());
    }
    else
    {
        collection->AddHeritage(name);
    }
    SetHeritageState(name, kHeritageStateSecure);
}

void DravonHeritageManager::HeritageStolenByAngryDweller(const NameString& name)
{
    const u32 state = GetHeritageState(name);
    // The state, the container and its list are all tested before anything changes, so a refused
    // theft leaves the item as it was.
    if (state != kHeritageStateSecure)
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral,
            "[DravonHeritageManager] HeritageStolenByAngryDweller incorrect heritage (%s) state: %s",
            name.c_str(), GetHeritageStateName(state));
        return;
    }
    DravonCollectionContainerComponent* collection = GetContainer(kContainerModeCollection);
    if (collection == nullptr)
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral,
            "[DravonHeritageManager] No collection container during HeritageStolenByAngryDweller (%s)",
            name.c_str());
        return;
    }
    if (!collection->HasHeritage(name))
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral,
            "[DravonHeritageManager] Heritage not found in collection container during "
            "HeritageStolenByAngryDweller (%s)",
            name.c_str());
        return;
    }
    // The name leaves the container first, so handlers of the events raised by the stolen state no
    // longer find it listed there.
    collection->RemoveHeritage(name);
    SetHeritageState(name, kHeritageStateStolen);
}

bool DravonHeritageManager::StealItem(const NameString& name, DravonInventoryContainer* inventory)
{
    GameConsole::PrintMessage(0, kChannelGeneral, "[DravonHeritageManager] StealItem");
    DravonInventoryContainer& target = DravonHeritageManagerStealing::InventoryOrShelter(inventory);
    // Room for one piece is required before the state is touched. With a free capacity of 0 the
    // item keeps its state and nothing is added.
    if (target.GetFreeCapacityFor(name, false) < 1)
        return false;
    SetHeritageState(name, kHeritageStateStolen);
    target.AddItems(name, 1);
    return true;
}

i32 DravonHeritageManager::ReturnItem(const NameString& name, DravonInventoryContainer* inventory)
{
    GameConsole::PrintMessage(0, kChannelGeneral, "[DravonHeritageManager] ReturnItem");
    SetHeritageState(name, kHeritageStateSecure);
    // The result counts removed pieces only: 0 means that the inventory held none, and it says
    // nothing about whether the state change was accepted.
    return DravonHeritageManagerStealing::RemoveAllOf(
        DravonHeritageManagerStealing::InventoryOrShelter(inventory), name);
}

void DravonHeritageManager::PickUpHeritage(const NameString& name)
{
    RecordGameSystemCall("DravonHeritageManager::PickUpHeritage");
    DravonGameEntity* dweller = GetDravonGameDelegate().GetFocusData().GetFocusedDweller();
    if (dweller == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[DravonHeritageManager] No dweller selected while picking up \"%s\".",
                                       name.c_str());
        return;
    }
    // The cast gives null when the focused dweller is not an item entity. He then has no inventory
    // to use here and is treated like one whose inventory is full: the item goes into a box at his
    // feet.
    DravonItemEntity* carrier = dynamic_cast<DravonItemEntity*>(dweller);
    if (carrier != nullptr && carrier->GetInventoryContainer().GetFreeCapacityFor(name, false) >= 1)
        carrier->GetInventoryContainer().AddItems(name, 1);
    else
        DravonHeritageManagerStealing::DropAtFeet(*dweller, name);
    // A picked-up item shares the stolen state with real thefts, and that is the state
    // AutoReturnStolenHeritages looks for once the item turns up in the shelter's inventory.
    SetHeritageState(name, kHeritageStateStolen);
}

bool DravonHeritageManager::IsHeritageForSteal(const NameString& name) const
{
    const DravonHeritageTimeline* timeline = GetHeritageTimeline();
    GameConsole::PrintMessage(0, kChannelGeneral, "[IsHeritageForSteal] isHeritageConfig: %s, timeline: %s",
                              DravonHeritageManagerStealing::YesNo(timeline != nullptr),
                              GetDravonGameDelegate().GetTimelineName().c_str());
    if (timeline == nullptr)
        return false;
    // Several rules may name the same item and one that passes is enough. If the first is blocked
    // by an event and the second passes, the answer is true.
    for (const DravonHeritageStealRuleEntry& rule : timeline->m_stealRules)
    {
        if (rule.m_heritageItemId != name)
            continue;
        if (DravonHeritageManagerStealing::CheckStealRule(*this, rule))
            return true;
        GameConsole::PrintMessage(0, kChannelGeneral,
                                  "[IsHeritageForSteal] Heritage %s not pass requirments. Continue...",
                                  name.c_str());
    }
    return false;
}

bool DravonHeritageManager::TryGetHeritageForStolenCandidate(const NameString& location,
                                                             DravonHeritageStealCandidate& out) const
{
    const DravonHeritageTimeline* timeline = GetHeritageTimeline();
    GameConsole::PrintMessage(
        0, kChannelGeneral,
        "[TryGetHeritageForStolenCandidate] location: %s, isHeritageConfig: %s, timeline: %s",
        location.c_str(), DravonHeritageManagerStealing::YesNo(timeline != nullptr),
        GetDravonGameDelegate().GetTimelineName().c_str());
    if (timeline == nullptr)
        return false;
    // The order of the configured rules is their priority: when two rules of one location would
    // pass, the earlier one becomes the candidate.
    for (const DravonHeritageStealRuleEntry& rule : timeline->m_stealRules)
    {
        if (rule.m_location != location)
            continue;
        if (DravonHeritageManagerStealing::CheckStealRule(*this, rule))
        {
            // Both pointers refer to the configuration's own data and are not owned by the caller.
            // The entry can be null when the timeline has none for the rule's item, and when the
            // method returns false the caller's struct is left unchanged.
            out.rule = &rule;
            out.entry = FindEntryQuietly(rule.m_heritageItemId);
            return true;
        }
        GameConsole::PrintMessage(
            0, kChannelGeneral,
            "[TryGetHeritageForStolenCandidate] Heritage %s not pass requirments. Continue...",
            rule.m_heritageItemId.c_str());
    }
    return false;
}

void DravonHeritageManager::AutoReturnStolenHeritages()
{
    RecordGameSystemCall("DravonHeritageManager::AutoReturnStolenHeritages");
    DravonCollectionContainerComponent* collection = GetContainer(kContainerModeCollection);
    if (collection == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[DravonHeritageManager] No collection container during auto-return");
        return;
    }
    DravonInventoryContainer& shelter = GetDravonGlobalState().GetGlobalInventory();
    // The items are walked by index and the name is copied, because the state change at the end of
    // each step raises events that may reach back into the manager.
    for (i32 i = 0; i < m_heritages.Size(); ++i)
    {
        const NameString name = m_heritages[i].m_idName;
        // Only the shelter's inventory is searched, so a stolen item held in a dweller's own
        // inventory or in a dropped box stays stolen.
        if (static_cast<u32>(m_heritages[i].m_state) != kHeritageStateStolen ||
            shelter.GetItemCount(name) <= 0)
            continue;
        if (!collection->HasHeritage(name))
            collection->AddHeritage(name);
        // All pieces go, not just one: with two in the inventory both are removed, while the
        // collection lists the name once.
        DravonHeritageManagerStealing::RemoveAllOf(shelter, name);
        // The state changes last, so handlers of its events find the item listed in the collection
        // and already removed from the inventory.
        SetHeritageState(name, kHeritageStateSecure);
    }
}
