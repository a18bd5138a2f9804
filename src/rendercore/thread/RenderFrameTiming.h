#pragma once
#include "core/time/Time.h"
#include "platform/Types.h"

// The clocks one engine update hands the render thread (task 33): the
// system, game and gameplay clocks with their last steps.
struct RenderFrameTiming
{
    // Bit 0 of `flags`: the game is paused; paused clocks do not advance the
    // render-side particle and effect time.
    static constexpr u32 kPaused = 1;
    // What the task carries: three clocks of 8 bytes, each with a 4-byte
    // step, then the flags.
    static constexpr u32 kPayloadBytes = 40;

    Time systemClock;
    float systemStep = 0.0f;
    Time gameClock;
    float gameStep = 0.0f;
    Time gameplayClock;
    float gameplayStep = 0.0f;
    u32 flags = 0;

    // Derived on the render thread: the clocks in seconds, and the system
    // step clamped to at least 0.
    float systemSeconds = 0.0f;
    float gameSeconds = 0.0f;
    float gameplaySeconds = 0.0f;
    float frameDelta = 0.0f;

    bool IsPaused() const { return (flags & kPaused) != 0; }
};

// Render thread: told the clocks of every task 33. Listeners that advance
// simulated time (particles, effects) skip paused updates; the others (the
// scene-parameter blend, the UI's render-side time) hear every one.
using RenderFrameTimingListener = void (*)(void* owner, const RenderFrameTiming& timing);
