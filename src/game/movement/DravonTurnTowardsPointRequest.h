#pragma once
#include "core/math/Vector.h"

// The payload of DRAVON_EVENT_TURNTOWARDSPOINT: the character turns towards
// Point; with AlwaysTurn also in states other than standing and walking.
struct DravonTurnTowardsPointRequest
{
    Vector Point;
    bool AlwaysTurn = false;
};
