#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

// The payload of DRAVON_EVENT_PLAYSIMPLEANIMATION, and what the movement
// keeps of the simple animation that plays and of the one queued after it:
// Name + "-enter", "-idle" and "-exit" played in place or on a pivot. An
// empty name ends the simple animation that runs (through its exit
// animation when there is one). A default-constructed request is the
// emptied one; a copy copies every field.
struct DravonSimpleAnimationRequest
{
    // Base name of the three animations.
    NameString Name;
    // The "-idle" part loops and the sequence is timed by Duration.
    u8 Loop = 0;
    // Above 0 the animation moves the character and needs free space in
    // front of it; 2 looks for that space behind it.
    i32 Pivot = 0;
    // Set by the handler when the request was played or queued.
    u8 Accepted = 0;
    // Seconds of the looped "-idle" part.
    float Duration = -1.0f;
    // Blend-in time; at most 1.1920929e-7 means 0.1.
    float BlendTime = 0.0f;
    // The animation drives the character's position and rotation.
    u8 Drive = 0;
    // When the simple animation ends the movement stops.
    u8 StopRouteAfter = 0;
    // Played even while movement is blocked and in any state.
    u8 Force = 0;
};
