#pragma once
#include "platform/Types.h"

class Entity;

// The payload of DRAVON_EVENT_SINGLESHOT: one shot of the character at
// Target (null clears the character's target). The walker answers Result;
// senders preset it to kNothingDone, which a character without a walker
// leaves standing.
struct DravonSingleShotRecord
{
    // The shot is taken: a plain attack starts, or the attack states of the
    // current action take it over.
    static constexpr i32 kShotTaken = 0;
    // The character is entering or starting an action and faces the target:
    // nothing is done (the action's own attack follows).
    static constexpr i32 kEnteringAction = 2;
    // The current action is being left, or a simple animation was ended: no
    // shot is taken now.
    static constexpr i32 kLeavingAction = 3;
    static constexpr i32 kNothingDone = 4;

    i32 Result = kNothingDone;
    Entity* Target = nullptr;
};
