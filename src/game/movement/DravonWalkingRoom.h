#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"

class DravonGameEntity;

// A room of the walking graph as the characters standing in it see it: the
// room entity and the characters inside, in the order they came in.
//
// Least record until the walking graph exists: it holds only what leaving a
// room needs. Main thread only.
struct DravonWalkingRoom
{
    SafePointer<DravonGameEntity> roomEntity;
    DynarraySafe<SafePointer<DravonGameEntity>> occupants;

    // `leaver` leaves the room: it is taken out of the occupants (every
    // occurrence, the others keeping their order), then every remaining live
    // occupant and the room entity hear DRAVON_EVENT_DWELLERLEAVESROOM with
    // the leaver as payload, without recursion.
    void Leave(DravonGameEntity& leaver);
};
