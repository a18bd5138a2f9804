// The dweller controller's combat mode, and its answers to the combat and
// targeting events.
#include "game/characters/DravonDwellerControllerComponent.h"

void DravonDwellerControllerComponent::EnterCombatMode() {}

void DravonDwellerControllerComponent::LeaveCombatMode() {}

void DravonDwellerControllerComponent::HandleWeaponsEvent(i32 eventId, void* payload)
{
    (void)eventId;
    (void)payload;
}
