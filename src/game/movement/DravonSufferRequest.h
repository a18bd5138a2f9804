#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

// The payload of DRAVON_EVENT_SUFFER: a character is asked to play a
// suffering animation. After the name and the time come six one-byte flags
// in record order (f1 to f6); f2 is the answer, which the handler sets when
// it takes the animation. The defaults are what a plain request sends: f1,
// f3 and f4 set, the answer clear.
struct DravonSufferRequest
{
    static constexpr i32 kFlagCount = 6;
    // The index of the answer among the flags.
    static constexpr i32 kAcceptedFlag = 1;

    NameString AnimationName;
    // Seconds the suffering lasts; negative leaves it to the handler.
    float Time = -1.0f;
    u8 Flags[kFlagCount] = {1, 0, 1, 1, 0, 0};

    bool IsAccepted() const { return Flags[kAcceptedFlag] != 0; }
};
