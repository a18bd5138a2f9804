#pragma once
#include "platform/Types.h"

// What one movement listener answers to DRAVON_EVENT_ISDURINGMOVEMENT: one
// record per listener, collected by DravonComponentHost::SendGameEventWithResults.
// The host appends records holding these defaults; a walker overwrites
// its own.
struct DravonMovementStateInfo
{
    // The character is moving.
    bool DuringMovement = false;
    // How it moves: 0 walk, 1 run, 2 slow walk.
    i32 GoToMode = 0;
    // False while a link is being traversed or a special link stood on: true
    // means a plain walk.
    bool NotOnLink = true;
    // On a link that climbs up.
    bool ClimbingUp = false;
    // The current or the previous link is stairs.
    bool OnStairs = false;
    // Waiting to enter a link.
    bool WaitingForLink = false;
    // Distance walked since the last footstep.
    float FootstepDistance = 0.0f;
    // The walk was asked for with a gamepad.
    bool GamepadRequest = false;
};
