#include "game/movement/DravonNewMovementComponent.h"

// Least targeting until it is built.

void DravonNewMovementComponent::UpdateTargetPoint() {}

void DravonNewMovementComponent::SetMeshShaderPreset(const NameString& presetName)
{
    (void)presetName;
}
