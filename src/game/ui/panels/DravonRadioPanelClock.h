#pragma once
#include "core/time/Time.h"

// Where the radio panel reads time: the hardware clock for how long the dial
// has rested (in counter ticks) and the frame's length for the pad stick.
// The defaults are the engine's; tests script both.
struct DravonRadioPanelClock
{
    // Null: Time::Now.
    Time (*now)() = nullptr;
    // Null: the game's frame time.
    float (*frameSeconds)() = nullptr;

    Time Now() const;
    float FrameSeconds() const;
};
