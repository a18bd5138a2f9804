#pragma once
#include "platform/Types.h"

class DravonGameEntity;

// The payload of DRAVON_EVENT_STOPMOVEMENT and
// DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE. A plain stop order is all zero but
// its last flag.
//
// How a stop when possible reads it: a walker on stairs or a ladder walks
// on or back to the nearer place where it may stand; nearer to Target when
// PushToTarget is set (and Target is given), else nearer to itself.
struct DravonStopMovementRecord
{
    u32 First = 0;
    u32 Second = 0;
    // Stop by pushing on up to Target instead of at the nearest free place:
    // of two stop points, the one nearer to Target.
    bool PushToTarget = false;
    // Answer: the walker has stopped (true) or will still move, to a stop
    // point or out of its action (false).
    bool Stopped = false;
    DravonGameEntity* Target = nullptr;
    // Stop on a place that nobody has reserved, minding ReservationTarget's
    // view when one is given; the moves the stop issues do the same.
    bool RespectReservations = false;
    // On a ladder, always climb to its end.
    bool FinishClimb = false;
    DravonGameEntity* ReservationTarget = nullptr;
    // Set by every stop order the game entity sends: the walker's yaw is
    // set to where it faces when it stops.
    bool StopOrder = true;
};
