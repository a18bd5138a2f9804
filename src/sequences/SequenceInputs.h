#pragma once
#include "core/time/Time.h"
#include "platform/Types.h"

// The game's clocks and the frame's input tests, as the sequence system reads
// them. The shell implements it over the game object; without it the clocks
// stand at zero and nothing is pressed. Main thread.
class SequenceInputs
{
public:
    virtual ~SequenceInputs() = default;

    // The time value of the game clock, or of the gameplay clock.
    virtual Time GetClockTime(bool gameplayClock) const
    {
        (void)gameplayClock;
        return Time();
    }
    // The game clock's last step, in seconds.
    virtual float GetGameClockStep() const { return 0.0f; }

    // Keys by key code (1 = Escape), this frame.
    virtual bool IsKeyPressedForTheFirstTime(u32 code) const
    {
        (void)code;
        return false;
    }
    virtual bool IsKeyReleasedForTheFirstTime(u32 code) const
    {
        (void)code;
        return false;
    }
    // Pad buttons by button bits on `pad` (256: any enabled pad), this frame.
    virtual bool IsXControllerKeyPressedForTheFirstTime(u32 buttons, i32 pad) const
    {
        (void)buttons;
        (void)pad;
        return false;
    }
    virtual bool IsXControllerKeyReleasedForTheFirstTime(u32 buttons, i32 pad) const
    {
        (void)buttons;
        (void)pad;
        return false;
    }
};
