#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"

class DravonGameEntity;

// The walking graph's record of one room: its room entity and the entities
// that stand in it. An entity's current room points at one; the graph owns
// the records and keeps the occupant lists.
//
// Least form: the walking graph fills it when it is built; until then only
// code that makes rooms by hand (tests) does.
struct DravonWalkingRoom
{
    SafePointer<DravonGameEntity> RoomEntity;
    DynarraySafe<SafePointer<DravonGameEntity>> Occupants;
};
