#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

class DravonGameEntity;
class DravonItemElementConfig;
class DravonItemEntity;

// What the dweller controller's weapon rules read of a character and of the
// item definitions, shared by its weapon and combat-mode files.
namespace DravonDwellerWeaponRules
{
// The definition named `name`, or null. Silent: a weapon listed in the
// main configuration without a definition is simply skipped, and the
// close-combat range asks for the knife on every update.
const DravonItemElementConfig* FindDefinition(const NameString& name);
bool IsMelee(const DravonItemElementConfig* definition);
// The definition in the character's "CarriedItem"; null when nothing is
// carried (or the variable has another type, which the accessor logs).
const DravonItemElementConfig* GetCarriedDefinition(DravonGameEntity& character);
// The slot of what the character carries, 0 when nothing: the flag that
// puts it away when the character is told to carry nothing.
i32 GetCarriedSlot(DravonGameEntity& character);
// The knife rule: holding `held`, a weapon that is not a melee weapon (a
// gun), while a melee item is equipped, close combat is fought at the
// knife's range. The caller decides whether combat mode lets the rule apply.
bool KnifeRangeApplies(const DravonItemEntity& character, const DravonItemElementConfig* held);
// The HUD weapon button shows `character` again; nothing outside the
// in-game state.
void RefreshWeaponButton(DravonGameEntity* character);
} // namespace DravonDwellerWeaponRules
