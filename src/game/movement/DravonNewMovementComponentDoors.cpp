#include "game/movement/DravonNewMovementComponent.h"

// Doors met on the route: approaching, opening, unlocking and kicking them.

float DravonNewMovementComponent::ExecuteDoorState(float slice)
{
    (void)slice;
    return 0.0f;
}
