// The dweller controller's weapons: the close-combat range, the usable
// weapons of "DwellerWeapons", cycling and taking them, and the weapon
// menu's list.
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonDwellerWeaponRules.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonDwellerWeaponsRequest.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonCoverInfo.h"

namespace DravonDwellerControllerWeapons
{
const NameString& KnifeName()
{
    static const NameString s_name("Knife");
    return s_name;
}

// The empty hand in the weapon menu and in DRAVON_EVENT_DWELLERTAKEWEAPON:
// a name, not an item.
const NameString& FistsName()
{
    static const NameString s_name("Fists");
    return s_name;
}

i32 IndexInDwellerWeapons(const NameString& name)
{
    const DynarraySafe<NameString>& weapons = GetDravonMainParams().m_dwellerWeapons;
    for (i32 i = 0; i < weapons.Size(); ++i)
    {
        if (weapons[i] == name)
            return i;
    }
    return -1;
}
} // namespace DravonDwellerControllerWeapons

float DravonDwellerControllerComponent::GetCloseCombatRange()
{
    using namespace DravonDwellerWeaponRules;
    const DravonMainParams& params = GetDravonMainParams();
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return params.m_dwellerCloseCombatRange;
    DravonCoverInfo cover;
    RaiseOnSelf(DRAVON_EVENT_ISINCOVER, &cover);
    if (cover.InCover)
        return params.m_dwellerCloseCombatRangeInCover;
    const DravonItemElementConfig* carried = GetCarriedDefinition(*entity);
    if (carried == nullptr)
        return params.m_dwellerCloseCombatRange;
    if (m_knifeRange && carried->m_name != DravonDwellerControllerWeapons::KnifeName())
    {
        const DravonItemElementConfig* knife = FindDefinition(DravonDwellerControllerWeapons::KnifeName());
        return knife != nullptr ? knife->m_weaponDwellerCloseCombatRange : params.m_dwellerCloseCombatRange;
    }
    return carried->m_weaponDwellerCloseCombatRange;
}

i32 DravonDwellerControllerComponent::CountUsableWeapons(bool* hasMelee, bool* hasGun) const
{
    using namespace DravonDwellerWeaponRules;
    bool melee = false;
    bool gun = false;
    i32 count = 0;
    if (const DravonItemEntity* item = GetItemEntity())
    {
        for (const NameString& name : GetDravonMainParams().m_dwellerWeapons)
        {
            if (!item->IsEquipped(name))
                continue;
            const DravonItemElementConfig* definition = FindDefinition(name);
            if (IsMelee(definition))
            {
                ++count;
                melee = true;
            }
            else if (m_gunsUsable)
            {
                ++count;
                if (definition != nullptr && definition->m_slot == DravonItemElementConfig::kSlotGun)
                    gun = true;
            }
        }
    }
    if (hasMelee != nullptr)
        *hasMelee = melee;
    if (hasGun != nullptr)
        *hasGun = gun;
    return count;
}

bool DravonDwellerControllerComponent::CycleWeapon(i32 step)
{
    using namespace DravonDwellerWeaponRules;
    const DynarraySafe<NameString>& weapons = GetDravonMainParams().m_dwellerWeapons;
    const i32 count = weapons.Size();
    DravonItemEntity* item = GetItemEntity();
    bool hasMelee = false;
    if (count == 0 || item == nullptr || CountUsableWeapons(&hasMelee) <= 0)
    {
        m_selectedWeapon = -1;
    }
    else
    {
        const i32 direction = step < 0 ? -1 : 1;
        // A selection the list no longer holds (a reloaded configuration)
        // starts again from the empty hand, so that the walk comes back.
        const i32 start = m_selectedWeapon >= -1 && m_selectedWeapon < count ? m_selectedWeapon : -1;
        i32 index = start;
        // The walk visits -1 .. count once at most before it is back at the
        // start; the bound only guards that promise.
        for (i32 visited = 0; visited <= count + 1; ++visited)
        {
            index += direction;
            bool accepted = false;
            if (index >= count)
            {
                index = -1;
                accepted = !hasMelee;
            }
            else if (index < -1)
            {
                // The next step down reaches the last entry.
                index = count;
            }
            else if (index == -1)
            {
                accepted = !hasMelee;
            }
            else
            {
                accepted = item->IsEquipped(weapons[index]) &&
                           (m_gunsUsable || IsMelee(FindDefinition(weapons[index])));
            }
            if (accepted || index == start)
                break;
        }
        m_selectedWeapon = index >= -1 && index < count ? index : -1;
    }

    m_knifeRange = false;
    DravonGameEntity* entity = GetEntity();
    if (m_combatMode && entity != nullptr && item != nullptr)
    {
        // Put away by its own slot: carrying "nothing" for slot 0 would
        // leave a gun in the hand that the blackboard says is empty.
        const i32 previousSlot = GetCarriedSlot(*entity);
        const DravonItemElementConfig* selected =
            m_selectedWeapon >= 0 ? FindDefinition(weapons[m_selectedWeapon]) : nullptr;
        if (DravonCarriedItem* carried = GetCarriedItemVariable(entity->GetAIBlackboard()))
            carried->item = selected;
        m_knifeRange = KnifeRangeApplies(*item, selected);
        if (m_selectedWeapon >= 0)
            item->CarryItem(weapons[m_selectedWeapon], 0);
        else
            item->CarryItem(NameString(), previousSlot);
    }

    if (m_focused)
        RefreshWeaponButton(entity);
    RefreshAllTargetIcons();
    return m_selectedWeapon >= 0;
}

void DravonDwellerControllerComponent::TakeWeapon(const NameString& name)
{
    using namespace DravonDwellerWeaponRules;
    m_knifeRange = false;
    DravonGameEntity* entity = GetEntity();
    DravonItemEntity* item = GetItemEntity();
    if (entity != nullptr && item != nullptr)
    {
        if (name == DravonDwellerControllerWeapons::FistsName())
        {
            item->CarryItem(NameString(), GetCarriedSlot(*entity));
            m_selectedWeapon = -1;
        }
        else
        {
            item->CarryItem(name, 0);
            const i32 index = DravonDwellerControllerWeapons::IndexInDwellerWeapons(name);
            if (index >= 0)
                m_selectedWeapon = index;
            m_knifeRange = m_combatMode && KnifeRangeApplies(*item, FindDefinition(name));
        }
    }
    RefreshWeaponButton(entity);
    RefreshAllTargetIcons();
}

void DravonDwellerControllerComponent::GetDwellerWeapons(DravonDwellerWeaponsRequest& list)
{
    using namespace DravonDwellerWeaponRules;
    list.activeIndex = -1;
    list.weapons.Clear();
    DravonGameEntity* entity = GetEntity();
    const DravonItemEntity* item = GetItemEntity();
    if (entity == nullptr || item == nullptr)
        return;

    const DravonItemElementConfig* carried = GetCarriedDefinition(*entity);
    const DravonItemElementConfig* melee = nullptr;
    for (const NameString& name : GetDravonMainParams().m_dwellerWeapons)
    {
        if (!item->IsEquipped(name))
            continue;
        const DravonItemElementConfig* definition = FindDefinition(name);
        if (definition == nullptr)
            continue;
        if (IsMelee(definition))
        {
            if (melee == nullptr)
                melee = definition;
        }
        else if (!m_gunsUsable)
        {
            continue;
        }
        DravonDwellerWeaponEntry entry;
        entry.weaponName = name;
        list.weapons.Add(entry);
        if (carried != nullptr && carried->m_name == name)
            list.activeIndex = list.weapons.Size() - 1;
    }

    if (melee != nullptr)
    {
        // The melee weapon goes with every gun; the empty hand is not
        // offered while one is equipped.
        for (DravonDwellerWeaponEntry& entry : list.weapons)
        {
            if (entry.weaponName == melee->m_name)
                continue;
            entry.secondItemName = melee->m_name;
            entry.iconOffset = melee->m_weaponImageIndex;
        }
    }
    else
    {
        DravonDwellerWeaponEntry fists;
        fists.weaponName = DravonDwellerControllerWeapons::FistsName();
        list.weapons.Add(fists);
        if (list.activeIndex < 0 && m_combatMode)
            list.activeIndex = list.weapons.Size() - 1;
    }
    if (!m_combatMode)
        list.activeIndex = -1;
}
