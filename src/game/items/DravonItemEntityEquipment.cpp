// Equipped items and tools of an item entity: equipping, their passive
// effects, wear and breaking.
#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonCarriedItemQuery.h"
#include "game/movement/DravonCarryItemRequest.h"
#include "game/movement/DravonCombatModeRequest.h"

namespace
{
// What the equipped pieces tell their container's listeners.
constexpr i32 kEquipmentChanged = 1;

bool ListHolds(const DynarraySafe<NameString>& names, const NameString& name)
{
    for (const NameString& held : names)
    {
        if (held == name)
            return true;
    }
    return false;
}

// Removes the first `name` by moving the last name into its place: the
// order of the list is not kept.
void RemoveFromList(DynarraySafe<NameString>& names, const NameString& name)
{
    for (i32 i = 0; i < names.Size(); ++i)
    {
        if (names[i] == name)
        {
            names[i] = names[names.Size() - 1];
            names.SetSize(names.Size() - 1);
            return;
        }
    }
}

// The stack of `name` in `container`, or null.
DravonInventoryElement* FindStack(DravonInventoryContainer& container, const NameString& name)
{
    const i32 index = container.FindOrAddElement(name, false);
    return index >= 0 ? &container.GetElements()[index] : nullptr;
}

// A definition's slot as an index of the carried-item answer; -1 for a
// slot outside it (damaged data).
i32 SlotIndex(const DravonItemElementConfig& definition)
{
    return definition.m_slot < static_cast<u32>(DravonCarriedItemQuery::kSlotCount) ? static_cast<i32>(definition.m_slot)
                                                                                     : -1;
}

// Whether `definition` is the item the character holds in hand for its slot.
bool IsInHand(const DravonCarriedItemQuery& carried, const DravonItemElementConfig& definition)
{
    const i32 slot = SlotIndex(definition);
    return slot >= 0 && carried.slotItems[slot] != nullptr && carried.slotItems[slot] == &definition;
}

// Undoes one multiplier on `entity`. A multiplier of 0 cannot be undone by
// division (the value it left is 0 whatever it was before): the value is
// left as it is and the item named in a warning.
void DivideByMultiplier(DravonItemEntity& entity, const DravonItemElementConfig& definition,
                        const DravonEquipmentPassiveMultiplierEntry& multiplier)
{
    if (multiplier.m_multiplierValue == 0.0f)
    {
        GameConsole::PrintWarningMessage(0, "Item %s: a multiplier of 0 on %s cannot be undone, value kept",
                                         definition.m_name.c_str(), multiplier.m_parameterName.c_str());
        return;
    }
    entity.SetParameterValue(multiplier.m_parameterName,
                             entity.GetParameterValueAsMultiplier(multiplier.m_parameterName) /
                                 multiplier.m_multiplierValue);
}

// The tool's multipliers taken off again, the flag of one piece in use
// cleared and the name out of the equipped tools.
void TakeOffTool(DravonItemEntity& entity, DravonInventoryContainer& container, const NameString& name)
{
    if (DravonInventoryElement* stack = FindStack(container, name))
        stack->UnequipOne();
    if (const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(name))
    {
        for (const DravonEquipmentPassiveMultiplierEntry& multiplier : definition->m_passiveToolMultipliers)
            DivideByMultiplier(entity, *definition, multiplier);
    }
    RemoveFromList(entity.GetEquippedToolsLive(), name);
}
} // namespace

bool DravonItemEntity::CanEquipItem(const NameString& name)
{
    // While scavenging an item already equipped needs no test; anything else
    // must be in the inventory (the own one then), or the night's kit could
    // never be put on.
    if (GetDravonGameDelegate().IsScavenge() && ListHolds(m_equippedItemsLive, name))
        return true;
    const DravonInventoryElement* stack = FindStack(GetInventoryContainer(), name);
    return stack != nullptr && stack->GetCount() > 0;
}

bool DravonItemEntity::EquipItem(const NameString& name)
{
    if (!CanEquipItem(name))
        return false;
    const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(name);
    if (definition == nullptr)
        return false;
    DravonInventoryContainer& inventory = GetInventoryContainer();
    if (DravonInventoryElement* stack = FindStack(inventory, name))
        stack->EquipOne();
    for (const DravonEquipmentPassiveMultiplierEntry& multiplier : definition->m_passiveMultipliers)
    {
        const float value = GetParameterValueAsMultiplier(multiplier.m_parameterName);
        WriteParameterValue(multiplier.m_parameterName, value * multiplier.m_multiplierValue);
    }
    for (const DravonEquipmentPassiveAddModifierEntry& modifier : definition->m_passiveAddModifiers)
        WriteParameterValue(modifier.m_parameterName,
                            GetParameterValue(modifier.m_parameterName) + modifier.m_modifierValue);
    if (&inventory == &m_equipmentContainer && definition->m_addSlotsToContainer != 0)
        m_equipmentContainer.AddSlots(definition->m_addSlotsToContainer);

    bool replacedWasInHand = false;
    if (definition->m_slot != DravonItemElementConfig::kSlotNone)
    {
        DravonCarriedItemQuery carried;
        SendGameEvent(DRAVON_EVENT_GETCARRIEDITEM, &carried, true);
        DynarraySafe<NameString> sameSlot;
        for (const NameString& equipped : m_equippedItemsLive)
        {
            const DravonItemElementConfig* other = GetDravonItemConfig().FindEntry(equipped);
            if (other == nullptr || other->m_slot != definition->m_slot)
                continue;
            sameSlot.Add(equipped);
            if (IsInHand(carried, *other))
                replacedWasInHand = true;
        }
        for (const NameString& replaced : sameSlot)
            UnEquipItem(replaced, true);
    }
    m_equippedItemsLive.Add(name);
    if (replacedWasInHand)
        CarryItem(definition->m_name, 0);
    m_equipmentContainer.NotifyListeners(kEquipmentChanged);
    return true;
}

void DravonItemEntity::UnEquipItem(const NameString& name, bool quiet)
{
    if (!ListHolds(m_equippedItemsLive, name))
        return;
    const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(name);
    DravonInventoryContainer& inventory = GetInventoryContainer();
    // The slots go while the item's own piece is still in use, so that the
    // pieces dropped for want of room are never the item itself.
    if (&inventory == &m_equipmentContainer && definition != nullptr && definition->m_addSlotsToContainer != 0)
        m_equipmentContainer.AddSlots(-definition->m_addSlotsToContainer);
    if (DravonInventoryElement* stack = FindStack(inventory, name))
        stack->UnequipOne();
    if (definition != nullptr)
    {
        DravonCarriedItemQuery carried;
        SendGameEvent(DRAVON_EVENT_GETCARRIEDITEM, &carried, true);
        if (IsInHand(carried, *definition))
            CarryItem(NameString(), static_cast<i32>(definition->m_slot));
        for (const DravonEquipmentPassiveMultiplierEntry& multiplier : definition->m_passiveMultipliers)
            DivideByMultiplier(*this, *definition, multiplier);
        for (const DravonEquipmentPassiveAddModifierEntry& modifier : definition->m_passiveAddModifiers)
            WriteParameterValue(modifier.m_parameterName,
                                GetParameterValue(modifier.m_parameterName) - modifier.m_modifierValue);
    }
    RemoveFromList(m_equippedItemsLive, name);
    if (!quiet)
        m_equipmentContainer.NotifyListeners(kEquipmentChanged);
}

bool DravonItemEntity::CanEquipTool(const NameString& name)
{
    const DravonInventoryElement* stack = FindStack(GetInventoryContainer(), name);
    const bool existenceKnown = GetDravonGameDelegate().IsScavenge() && ListHolds(m_equippedItemsLive, name);
    if (!existenceKnown && (stack == nullptr || stack->GetCount() == 0))
        return false;
    return stack != nullptr && stack->GetCount() > stack->GetEquippedCount();
}

bool DravonItemEntity::EquipTool(const NameString& name)
{
    if (!CanEquipItem(name))
        return false;
    DravonInventoryElement* stack = FindStack(GetInventoryContainer(), name);
    if (stack == nullptr || stack->GetCount() <= stack->GetEquippedCount())
        return false;
    DravonCombatModeRequest combat;
    combat.combatMode = false;
    combat.secondFlag = true;
    SendGameEvent(DRAVON_EVENT_SETCOMBATMODE, &combat, true);
    // The combat component's answer may have changed the inventory.
    stack = FindStack(GetInventoryContainer(), name);
    if (stack != nullptr)
        stack->EquipOne();
    if (const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(name))
    {
        for (const DravonEquipmentPassiveMultiplierEntry& multiplier : definition->m_passiveToolMultipliers)
            SetParameterValue(multiplier.m_parameterName,
                              GetParameterValueAsMultiplier(multiplier.m_parameterName) *
                                  multiplier.m_multiplierValue);
    }
    m_equippedToolsLive.Add(name);
    return true;
}

void DravonItemEntity::UnEquipTool(const NameString& name)
{
    if (!IsEquipped(name) || !ListHolds(m_equippedToolsLive, name))
        return;
    TakeOffTool(*this, GetInventoryContainer(), name);
}

void DravonItemEntity::UnEquipItemsInSlot(u32 slot)
{
    DynarraySafe<NameString> inSlot;
    for (const NameString& equipped : m_equippedItemsLive)
    {
        const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(equipped);
        if (definition != nullptr && definition->m_slot == slot)
            inSlot.Add(equipped);
    }
    for (const NameString& name : inSlot)
        UnEquipItem(name, false);
}

void DravonItemEntity::UnEquipAllItems()
{
    for (u32 slot = DravonItemElementConfig::kSlotNone; slot <= DravonItemElementConfig::kSlotBag; ++slot)
        UnEquipItemsInSlot(slot);
}

bool DravonItemEntity::HasEquippedItemOrTool(const char* name) const
{
    return name != nullptr && IsEquipped(NameString(name));
}

bool DravonItemEntity::IsEquipped(const NameString& name) const
{
    return ListHolds(m_equippedItemsLive, name) || ListHolds(m_equippedToolsLive, name);
}

bool DravonItemEntity::IsToolEquipped(const NameString& name) const
{
    return ListHolds(m_equippedToolsLive, name);
}

NameString DravonItemEntity::GetEquippedItemInSlot(u32 slot) const
{
    for (const NameString& equipped : m_equippedItemsLive)
    {
        const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(equipped);
        if (definition != nullptr && definition->m_slot == slot)
            return equipped;
    }
    return NameString();
}

DravonInventoryContainer* DravonItemEntity::FindInEquipment(const NameString& name)
{
    const DravonInventoryElement* stack = FindStack(m_equipmentContainer, name);
    return stack != nullptr && stack->GetCount() > 0 ? &m_equipmentContainer : nullptr;
}

void DravonItemEntity::OnEquippedItemUsed(const NameString& name)
{
    if (!IsEquipped(name))
        return;
    const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(name);
    if (definition != nullptr && definition->m_damageOnUsage)
        DamageEquippedItem(name, 1.0f);
}

void DravonItemEntity::DamageEquippedItem(const NameString& name, float amount)
{
    DravonInventoryContainer& inventory = GetInventoryContainer();
    DravonInventoryElement* stack = FindStack(inventory, name);
    if (stack == nullptr || stack->GetCount() == 0)
        return;
    i32 pieceIndex = -1;
    for (i32 i = 0; i < stack->GetCount(); ++i)
    {
        if (stack->GetEntries()[i].m_isEquipped)
        {
            pieceIndex = i;
            break;
        }
    }
    if (pieceIndex < 0)
        return;
    const DravonItemElementConfig* definition = stack->GetDefinition();
    const u32 slot = definition != nullptr ? definition->m_slot : DravonItemElementConfig::kSlotNone;
    const float hp = stack->GetEntries()[pieceIndex].m_hp;
    // The breaking item leaves the hand before it goes.
    if (hp > 0.0f && amount >= hp)
        CarryItem(NameString(), static_cast<i32>(slot));
    // The hand-over may have changed the inventory: the stack is found again.
    stack = FindStack(inventory, name);
    if (stack == nullptr || pieceIndex >= stack->GetCount() || !stack->DamageEntry(pieceIndex, amount))
        return;

    inventory.NotifyListeners(kDravonInventoryChanged);
    if (definition != nullptr)
    {
        if (!definition->m_brokenItemName.IsEmpty())
            inventory.AddItems(definition->m_brokenItemName, 1);
        if (!definition->m_speakOnBrokenItem.IsEmpty())
            Speak(definition->m_speakOnBrokenItem, nullptr);
    }
    // The in-game screen's notice of the broken item is not shown: there is
    // no in-game screen yet.
    if (IsInGroups(DRAVON_GROUP_DWELLER) && !GetDravonGameDelegate().IsScavenge() && IsToolEquipped(name))
        TakeOffTool(*this, inventory, name);
    inventory.RemoveElementIfEmpty(inventory.FindOrAddElement(name, false));
}

void DravonItemEntity::CarryItem(const NameString& name, i32 value)
{
    DravonCarryItemRequest request;
    request.itemName = name;
    request.value = value;
    SendGameEvent(DRAVON_EVENT_CARRYITEM, &request, true);
}
