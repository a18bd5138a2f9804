#include "game/movement/DravonNewMovementComponent.h"

// The item-action choreography: taking an action over at the end of a
// route, its enter, idle, attack and exit animations.

float DravonNewMovementComponent::ExecuteChoreographyState(float slice)
{
    if (m_movementState == DravonMovementState::ActionApproach)
        return ExecuteActionApproach(slice);
    return 0.0f;
}
