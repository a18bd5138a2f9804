#pragma once
#include "platform/Types.h"

class DravonGameEntity;

// The payload of DRAVON_EVENT_STOPMOVEMENT and
// DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE. A plain stop order is all zero but
// its last flag.
struct DravonStopMovementRecord
{
    u32 First = 0;
    u32 Second = 0;
    // Stop by pushing on up to Target instead of at the nearest free place.
    bool PushToTarget = false;
    // Answer: the walker has stopped or will stop.
    bool Stopped = false;
    DravonGameEntity* Target = nullptr;
    // Stop on a place that nobody has reserved, minding ReservationTarget's
    // view when one is given.
    bool RespectReservations = false;
    DravonGameEntity* ReservationTarget = nullptr;
    // Set by every stop order the game entity sends.
    bool StopOrder = true;
};
