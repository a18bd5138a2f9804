#pragma once
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class DravonGameEntity;

// One character that stands too close to another on a walking node and has
// to step aside (Dravon::ResolvePositionConflicts' answer): who moves, the
// node the two contest, and the free node found for the mover with its
// position.
struct PositionConflict
{
    SafePointer<DravonGameEntity> Character;
    i32 ContestedNode = -1;
    // -1 and the zero vector until a free node is found.
    i32 ChosenNode = -1;
    Vector ChosenPosition;
};
