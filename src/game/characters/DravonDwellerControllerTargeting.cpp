// The paired counters that show and enable the dweller's crosshairs.
#include "game/characters/DravonDwellerControllerComponent.h"

void DravonDwellerControllerComponent::ShowTargeting() {}
void DravonDwellerControllerComponent::HideTargeting() {}
void DravonDwellerControllerComponent::EnableTargeting() {}
void DravonDwellerControllerComponent::DisableTargeting() {}
