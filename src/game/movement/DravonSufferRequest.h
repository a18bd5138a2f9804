#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

// The payload of DRAVON_EVENT_SUFFER: a character is asked to play a
// suffering animation. The handler sets Result.
struct DravonSufferRequest
{
    NameString AnimationName;
    // -1 leaves the blend to the animation's own setting.
    float BlendTime = -1.0f;
    bool Flags[3] = {true, true, true};
    // Set by the handler: non-zero when the animation was taken.
    u8 Result = 0;
};
