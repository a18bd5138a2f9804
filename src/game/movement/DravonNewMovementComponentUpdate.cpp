#include "game/movement/DravonNewMovementComponent.h"

// Least update until the time-sliced update is built: the stamina step for
// the frame. States do nothing yet.

void DravonNewMovementComponent::UpdateMovement(float extraTime)
{
    const float time = GetGameplayFrameTime() + extraTime;
    if (time > 0.001f)
        UpdateStamina(time - ExecuteState(time));
}

float DravonNewMovementComponent::ExecuteState(float slice)
{
    (void)slice;
    return 0.0f;
}
