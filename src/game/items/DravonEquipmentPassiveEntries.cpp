/*
 * Registers the two passive equipment records with the reflection system, each as a parameter name
 * and a number. They stay separate classes because their neutral values differ: an untouched
 * multiplier is 1, an untouched added modifier 0.
 */
#include "game/items/DravonEquipmentPassiveEntries.h"

static const RTTIRegistration<DravonEquipmentPassiveMultiplierEntry> s_passiveMultiplierRegistration;
static const RTTIRegistration<DravonEquipmentPassiveAddModifierEntry> s_passiveAddModifierRegistration;

void DravonEquipmentPassiveMultiplierEntry::RegisterRTTI(
    RTTIClassBuilder<DravonEquipmentPassiveMultiplierEntry>& builder)
{
    builder.Add("ParameterName", &DravonEquipmentPassiveMultiplierEntry::m_parameterName);
    builder.Add("MultiplierValue", &DravonEquipmentPassiveMultiplierEntry::m_multiplierValue);
}

void DravonEquipmentPassiveAddModifierEntry::RegisterRTTI(
    RTTIClassBuilder<DravonEquipmentPassiveAddModifierEntry>& builder)
{
    builder.Add("ParameterName", &DravonEquipmentPassiveAddModifierEntry::m_parameterName);
    builder.Add("ModifierValue", &DravonEquipmentPassiveAddModifierEntry::m_modifierValue);
}
