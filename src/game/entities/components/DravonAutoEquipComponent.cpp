#include "game/entities/components/DravonAutoEquipComponent.h"

#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonDamageEvent.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonCarriedItemQuery.h"

static const RTTIRegistration<DravonAutoEquipComponentConfig> s_autoEquipConfigRegistration;
static const RTTIRegistration<DravonAutoEquipComponent> s_autoEquipComponentRegistration;

namespace
{
using AutoEquipSlot = DravonItemElementConfig;

// Armour and bag, filled from the first suitable stack, in this order.
constexpr u32 kAutoEquipWornSlots[] = {AutoEquipSlot::kSlotTorso, AutoEquipSlot::kSlotHead,
                                       AutoEquipSlot::kSlotBag};
// Weapons, filled by preference, in this order.
constexpr u32 kAutoEquipWeaponSlots[] = {AutoEquipSlot::kSlotMeelee, AutoEquipSlot::kSlotGun};
// The carried items that gunshots wear and the night's end puts away.
constexpr u32 kAutoEquipArmourSlots[] = {AutoEquipSlot::kSlotTorso, AutoEquipSlot::kSlotHead};
// How much one shot wears each carried armour item.
constexpr float kAutoEquipShotWear = 1.0f;

bool IsAutoEquipArmourSlot(u32 slot)
{
    return slot == AutoEquipSlot::kSlotTorso || slot == AutoEquipSlot::kSlotHead;
}

// Whether `stack` holds a piece of an item for `slot`.
bool StackHoldsItemForSlot(const DravonInventoryElement& stack, u32 slot)
{
    return stack.GetCount() > 0 && stack.GetDefinition() != nullptr && stack.GetDefinition()->m_slot == slot;
}

// The index of `name` in the preferred weapons, or -1 when it is not listed.
i32 DwellerWeaponPreference(const DynarraySafe<NameString>& preferred, const NameString& name)
{
    for (i32 i = 0; i < preferred.Size(); ++i)
    {
        if (preferred[i] == name)
            return i;
    }
    return -1;
}

// The first suitable stack's item for a worn slot; empty when none.
NameString FirstWornItemForSlot(const DravonInventoryContainer& inventory, u32 slot)
{
    for (const DravonInventoryElement& stack : inventory.GetElements())
    {
        if (StackHoldsItemForSlot(stack, slot))
            return stack.GetName();
    }
    return NameString();
}

// The most preferred weapon of the inventory for `slot`; empty when no
// stack holds a listed one.
NameString PreferredWeaponForSlot(const DravonInventoryContainer& inventory, u32 slot)
{
    const DynarraySafe<NameString>& preferred = GetDravonMainParams().m_dwellerWeapons;
    NameString chosen;
    i32 chosenRank = -1;
    for (const DravonInventoryElement& stack : inventory.GetElements())
    {
        if (!StackHoldsItemForSlot(stack, slot))
            continue;
        const i32 rank = DwellerWeaponPreference(preferred, stack.GetName());
        if (rank >= 0 && (chosenRank < 0 || rank < chosenRank))
        {
            chosen = stack.GetName();
            chosenRank = rank;
        }
    }
    return chosen;
}

void AutoEquipOnInventoryChange(DravonComponent& component, i32 changeCode)
{
    static_cast<DravonAutoEquipComponent&>(component).AutoEquip(changeCode);
}
} // namespace

DravonComponent* DravonAutoEquipComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonAutoEquipComponent(this);
}

DravonAutoEquipComponent::DravonAutoEquipComponent(DravonAutoEquipComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    SubscribeTo(DRAVON_EVENT_UPDATE);
    SubscribeTo(DRAVON_EVENT_ONAFTERINIT);
    SubscribeTo(DRAVON_EVENT_REDUCEHP);
    SubscribeTo(DRAVON_EVENT_ONENDDAYORNIGHT);
}

DravonItemEntity* DravonAutoEquipComponent::GetItemEntity() const
{
    return dynamic_cast<DravonItemEntity*>(GetHost());
}

void DravonAutoEquipComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    if (!GetDravonGameDelegate().IsScavenge())
        return;
    DravonItemEntity* character = GetItemEntity();
    if (character == nullptr)
        return;
    character->GetInventoryContainer().AddListener(this, &AutoEquipOnInventoryChange);
    AutoEquip(kDravonInventoryChanged);
}

void DravonAutoEquipComponent::AutoEquip(i32 changeCode)
{
    DravonItemEntity* character = GetItemEntity();
    if (changeCode != kDravonInventoryChanged || character == nullptr || character->IsDead())
        return;
    // Each look-up reads the inventory afresh: equipping may change it.
    for (const u32 slot : kAutoEquipWornSlots)
    {
        if (!character->GetEquippedItemInSlot(slot).IsEmpty())
            continue;
        const NameString item = FirstWornItemForSlot(character->GetInventoryContainer(), slot);
        if (!item.IsEmpty())
            character->EquipItem(item);
    }
    for (const u32 slot : kAutoEquipWeaponSlots)
    {
        if (!character->GetEquippedItemInSlot(slot).IsEmpty())
            continue;
        const NameString weapon = PreferredWeaponForSlot(character->GetInventoryContainer(), slot);
        if (!weapon.IsEmpty())
            character->EquipItem(weapon);
    }
    // The HUD's weapon button of a focused scavenger is not refreshed here:
    // there is no HUD yet.
}

void DravonAutoEquipComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                               void* result)
{
    (void)result;
    if (!GetDravonGameDelegate().IsScavenge())
        return;
    DravonItemEntity* character = GetItemEntity();
    if (character == nullptr)
        return;
    if (eventId == DRAVON_EVENT_REDUCEHP)
    {
        const auto* hit = static_cast<const DravonDamageEvent*>(payload);
        if (hit == nullptr || hit->HitKind != DRAVON_HIT_SHOT)
            return;
        DravonCarriedItemQuery carried;
        host.SendGameEvent(DRAVON_EVENT_GETCARRIEDITEM, &carried, true);
        for (const u32 slot : kAutoEquipArmourSlots)
        {
            if (const DravonItemElementConfig* worn = carried.slotItems[slot])
                character->DamageEquippedItem(worn->m_name, kAutoEquipShotWear);
        }
    }
    else if (eventId == DRAVON_EVENT_ONENDDAYORNIGHT)
    {
        DravonCarriedItemQuery carried;
        host.SendGameEvent(DRAVON_EVENT_GETCARRIEDITEM, &carried, true);
        for (u32 slot = AutoEquipSlot::kSlotNone; slot <= AutoEquipSlot::kSlotBag; ++slot)
        {
            if (IsAutoEquipArmourSlot(slot) && carried.slotItems[slot] != nullptr)
                character->CarryItem(NameString(), static_cast<i32>(slot));
            character->UnEquipItemsInSlot(slot);
        }
    }
}
