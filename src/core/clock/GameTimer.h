#pragma once
#include "core/time/Time.h"
#include "platform/Types.h"

// One of the game's clocks (game, gameplay and their smooth twins), known to
// scripts as "GameTimer". It advances only by Tick and stands still while
// paused. Main thread.
class GameTimer
{
public:
    GameTimer() { Reset(); }

    // Time back to the program start, counts and step 0, no pause.
    void Reset();
    // Time = `time`, step length 0; the frame counts are kept.
    void ResetTime(Time time);
    // One frame of `step` seconds: the frame count always grows; a paused
    // timer only sets its step length to 0.
    void Tick(float step);
    // Nested pauses: on adds one, off removes one (never below 0). Answers the
    // new count.
    u32 Pause(bool on);
    void DisablePause(bool disabled) { m_pauseDisabled = disabled; }
    bool IsPaused() const { return m_pauseCount > 0 && !m_pauseDisabled; }
    bool IsPauseDisabled() const { return m_pauseDisabled; }

    Time GetGameTime() const { return m_time; }
    // The current time where the timer keeps it: a reference that follows
    // the timer (scripts read it as a read-only view).
    const Time& GetGameTimeStorage() const { return m_time; }
    // The length of the last step in seconds (0 when it was paused).
    float GetElapsedGameTime() const { return m_lastStep; }
    u32 GetCurrentFrame() const { return m_frameCount; }
    u32 GetNonPausedFrame() const { return m_nonPausedFrameCount; }

private:
    Time m_time;
    float m_lastStep = 0.0f;
    u32 m_frameCount = 0;
    u32 m_nonPausedFrameCount = 0;
    bool m_pauseDisabled = false;
    u32 m_pauseCount = 0;
};
