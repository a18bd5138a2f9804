#pragma once
#include "core/time/Time.h"

// Clock bits of the camera's blend and shake flags: flags & 48 equal to 16
// reads the smooth gameplay clock, 32 the system clock, anything else the
// smooth game clock.
inline constexpr i32 GCCF_GAMEPLAYTIME = 16;
inline constexpr i32 GCCF_SYSTEMTIME = 32;
// Shake flag: full amplitude for the whole shake, no rise and fall.
inline constexpr i32 kShakeNoEnvelope = 8;

// Interpolation kinds of a blend (bits 0..2 of the blend flags); 4 is the sine
// of the squared fraction.
inline constexpr i32 GCCF_LINEAR = 0;
inline constexpr i32 GCCF_HALFSINE = 1;
inline constexpr i32 GCCF_INVHALFSINE = 2;
inline constexpr i32 GCCF_SINE = 3;

// What the camera controller and its subcontrollers read of the game object:
// its clocks and frame steps, and the pads they shake. The game object
// implements it; tests drive it by hand. Main thread.
class GameCameraContext
{
public:
    virtual ~GameCameraContext() = default;
    // The time of the clock that `flags` choose (see above).
    virtual Time GetClockTime(i32 flags) const = 0;
    // Length in seconds of the last step of the system clock and of the
    // smooth game clock.
    virtual float GetSystemStepSeconds() const = 0;
    virtual float GetSmoothGameStepSeconds() const = 0;
    // The game-speed multiplier (1 at normal speed).
    virtual float GetTimeMultiplier() const = 0;
    // 0 for the first update step of a frame.
    virtual u32 GetSubStepIndex() const = 0;
    virtual bool IsGameplayPaused() const = 0;
    // Vibration of every enabled pad, when the settings allow it.
    virtual void SetGamepadVibration(float left, float right) = 0;
};

// Elapsed seconds since `start` on the clock of `flags`.
inline float ElapsedSeconds(const GameCameraContext& context, i32 flags, Time start)
{
    return Time::ToSeconds(context.GetClockTime(flags) - start);
}

// The shaped blend fraction of kind `kind` (1 half sine, 2 inverse half sine,
// 3 sine, 4 sine of the square; others linear).
float ShapeBlendFraction(float f, i32 kind);
