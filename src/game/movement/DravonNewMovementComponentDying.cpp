#include "game/movement/DravonNewMovementComponent.h"

// A character's death: the floor it falls to, its death animation and the
// container a dweller killed while scavenging leaves behind.

void DravonNewMovementComponent::Die(const DravonDeathRequest* request)
{
    (void)request;
    ++m_pendingOperationCalls[kPendingDie];
}
