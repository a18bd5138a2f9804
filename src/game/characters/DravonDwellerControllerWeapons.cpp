// The dweller controller's weapons: the close-combat range, the usable
// weapons of "DwellerWeapons", cycling and taking them, and the weapon
// menu's list.
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/entities/DravonDwellerWeaponsRequest.h"

float DravonDwellerControllerComponent::GetCloseCombatRange()
{
    return 0.0f;
}

i32 DravonDwellerControllerComponent::CountUsableWeapons(bool* hasMelee, bool* hasGun) const
{
    if (hasMelee != nullptr)
        *hasMelee = false;
    if (hasGun != nullptr)
        *hasGun = false;
    return 0;
}

bool DravonDwellerControllerComponent::CycleWeapon(i32 step)
{
    (void)step;
    return false;
}

void DravonDwellerControllerComponent::TakeWeapon(const NameString& name)
{
    (void)name;
}

void DravonDwellerControllerComponent::GetDwellerWeapons(DravonDwellerWeaponsRequest& list)
{
    list.weapons.Clear();
    list.activeIndex = -1;
}
