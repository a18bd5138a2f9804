#pragma once
#include "platform/Types.h"

// The payload of DRAVON_EVENT_STOPMOVEMENT and
// DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE. A plain stop order is all zero but
// its last flag.
struct DravonStopMovementRecord
{
    u32 First = 0;
    u32 Second = 0;
    // Set by every stop order the game entity sends.
    bool StopOrder = true;
};
