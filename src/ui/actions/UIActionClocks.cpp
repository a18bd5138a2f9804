/*
 * Holds two sets of clocks: pointers to live timers, read on the main thread, and copies of one
 * frame's times for the render thread. Nothing here links the two. A caller hands the values to
 * _SetFrameClocks, and _Read then returns those same times until the next call.
 */
#include "ui/actions/UIActionClocks.h"

#include "ui/UIFlags.h"

namespace
{
// Main thread.
const Time* s_uiGameClock = nullptr;
const Time* s_uiGameplayClock = nullptr;

// Render thread.
Time s_frameGameTime;
Time s_frameGameplayTime;
Time s_frameHardwareTime;
} // namespace

namespace UIActionClocks
{
void SetGameClocks(const Time* game, const Time* gameplay)
{
    s_uiGameClock = game;
    s_uiGameplayClock = gameplay;
}

const Time* GetGameClock()
{
    return s_uiGameClock;
}

Time ReadGameClock()
{
    return s_uiGameClock ? *s_uiGameClock : Time::ZERO;
}

Time ReadGameplayClock()
{
    return s_uiGameplayClock ? *s_uiGameplayClock : Time::ZERO;
}

void _SetFrameClocks(Time game, Time gameplay)
{
    _SetFrameClocks(game, gameplay, Time::Now());
}

void _SetFrameClocks(Time game, Time gameplay, Time hardware)
{
    s_frameGameTime = game;
    s_frameGameplayTime = gameplay;
    s_frameHardwareTime = hardware;
}

Time _Read(u32 actionFlags)
{
    // Both bits are masked together, so an action with both flags set matches neither case and
    // gets the game clock.
    switch (actionFlags & (UIACTIONFLAG_GAMEPLAYTIME | UIACTIONFLAG_SYSTEMTIME))
    {
    case UIACTIONFLAG_GAMEPLAYTIME:
        return s_frameGameplayTime;
    case UIACTIONFLAG_SYSTEMTIME:
        return s_frameHardwareTime;
    default:
        return s_frameGameTime;
    }
}
} // namespace UIActionClocks
