/*
 * Stands in for the game's clocks, step lengths, pause state and gamepads, so a camera test
 * decides what time it is and can read back the vibration it caused.
 */
#pragma once
#include "app/camera/GameCameraContext.h"

#include <vector>

// Clocks and pads of the camera tests, set by hand.
class FakeCameraContext : public GameCameraContext
{
public:
    Time GetClockTime(i32 flags) const override
    {
        // Bits 16 and 32 select the clock; other flag bits are ignored, and a selection that
        // matches neither named clock falls back to game time.
        const i32 clock = flags & 48;
        return clock == GCCF_GAMEPLAYTIME ? gameplay : clock == GCCF_SYSTEMTIME ? system : game;
    }
    float GetSystemStepSeconds() const override { return systemStep; }
    float GetSmoothGameStepSeconds() const override { return gameStep; }
    float GetTimeMultiplier() const override { return multiplier; }
    u32 GetSubStepIndex() const override { return subStep; }
    bool IsGameplayPaused() const override { return paused; }
    void SetGamepadVibration(float left, float right) override
    {
        // Each call appends two entries, so call n (from 0) is at 2n and 2n + 1.
        vibrations.push_back(left);
        vibrations.push_back(right);
    }

    // Moves every clock on by `seconds`.
    void Advance(double seconds)
    {
        // The step lengths and the multiplier stay as they are; a test that needs them to match
        // `seconds` sets them itself.
        const Time step = Time::FromSeconds(seconds);
        game += step;
        gameplay += step;
        system += step;
    }

    Time game = Time::FromSeconds(100.0);
    Time gameplay = Time::FromSeconds(50.0);
    Time system = Time::FromSeconds(500.0);
    float systemStep = 1.0f / 60.0f;
    float gameStep = 1.0f / 60.0f;
    float multiplier = 1.0f;
    u32 subStep = 0;
    bool paused = false;
    std::vector<float> vibrations;
};
