// The dweller controller's per-update fighting sequence.
#include "game/characters/DravonDwellerControllerComponent.h"

void DravonDwellerControllerComponent::UpdateTargetingUI() {}
