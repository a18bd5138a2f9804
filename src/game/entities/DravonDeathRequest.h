#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

// The payload of DRAVON_EVENT_DIE: what Die was called with, passed on
// unchanged. The dweller controller reads the cause for the diary; the
// movement component reads the other three as the death to play.
struct DravonDeathRequest
{
    // Values of `kind`: killed from behind with a backstab, killed from
    // behind, killed in close combat; any other value is an ordinary death.
    static constexpr i32 kKilledByBackstab = 2;
    static constexpr i32 kKilledFromBehind = 3;
    static constexpr i32 kKilledInCloseCombat = 4;

    NameString cause;
    i32 kind = 0;
    // Set: the body lies along `yaw` (degrees) before it turns to the
    // nearest of 0 and 180; clear: it takes the nearest of its own yaw.
    u8 keepYaw = 0;
    float yaw = 0.0f;
};
