#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

// The payload of DRAVON_EVENT_PLAYSIMPLEANIMATION: a name plays that
// animation on the entity, an empty name ends the simple animation that runs
// (through its exit animation when there is one). The handler sets Result.
struct DravonSimpleAnimationRequest
{
    NameString AnimationName;
    bool Loop = false;
    // Whether the animation drives the entity's pivot (0: it does not).
    i32 PivotDrive = 0;
    // Set by the handler: non-zero when the animation was taken.
    u8 Result = 0;
    // -1 leaves the blend to the animation's own setting.
    float BlendTime = -1.0f;
    // Not set by any sender.
    float Reserved = 0.0f;
    u8 Flags[3] = {0, 0, 0};
};
