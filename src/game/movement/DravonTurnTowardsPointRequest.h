#pragma once
#include "core/math/Vector.h"

// The payload of DRAVON_EVENT_TURNTOWARDSPOINT: the entity turns towards
// Point.
struct DravonTurnTowardsPointRequest
{
    Vector Point;
    bool Flag = false;
};
