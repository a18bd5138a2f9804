#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

// One weapon a character can take up: the weapon item, the second item it
// goes with (the melee weapon carried beside a gun; empty for none) and the
// second item's image index, the offset of the icon tile shown while the
// second item is named.
struct DravonDwellerWeaponEntry
{
    NameString weaponName;
    NameString secondItemName;
    u32 iconOffset = 0;
};

// The payload of DRAVON_EVENT_GETDWELLERWEAPONS: the asker hands an empty
// list and -1; the character's components append its weapons in menu order
// and set the index of the one in hand (-1: none).
struct DravonDwellerWeaponsRequest
{
    DynarraySafe<DravonDwellerWeaponEntry> weapons;
    i32 activeIndex = -1;
};
