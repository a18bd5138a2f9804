#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

// The payload of DRAVON_EVENT_GETPOTENTIALSTOPPOSITION: the walker replaces
// `position` by where it would stop, given the walking-link index the asker
// stands on (-1: none). Without a walker the position stays.
struct DravonStopPositionQuery
{
    Vector position = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    i32 linkIndex = -1;
};
