#include "game/movement/DravonNewMovementComponent.h"

#include "game/entities/DravonGameEvents.h"

// Least event table until it is built: the set-up after the entity's
// initialisation and the update.

void DravonNewMovementComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                 void* result)
{
    (void)payload;
    (void)result;
    switch (eventId)
    {
    case DRAVON_EVENT_ONAFTERINIT:
        OnAfterInit(host);
        break;
    case DRAVON_EVENT_UPDATE:
        UpdateMovement(0.0f);
        break;
    default:
        break;
    }
}
