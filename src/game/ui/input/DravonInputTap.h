#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

// One active tap as the input controllers keep it. Positions are
// normalised over the window with y measured from the bottom (1 - the
// device's y).
struct DravonInputTap
{
    // Pointer ids of mouse-emulated taps: 65536 + button.
    static constexpr u32 kPointerMouseLeft = 65536;
    static constexpr u32 kPointerMouseRight = 65537;
    static constexpr u32 kPointerMouseMiddle = 65538;

    Vector start;
    Vector current;
    Vector previous;
    u32 tapId = 0;
    // The touch id, or 65536 + button for a mouse-emulated tap.
    u32 pointerId = 0;
    // Seconds held, on the game clock.
    float timeHeld = 0.0f;
    // The seconds the tap source reports.
    float duration = 0.0f;
    // How far the source reports the tap has moved beyond its dead zone:
    // above 0 once the tap has been dragged.
    float moved = 0.0f;
};
