#pragma once
#include "core/time/Time.h"
#include "platform/Types.h"

// The clocks UI actions run on.
//
// Main thread: the game hands in where its smoothed game and gameplay timers
// keep their times while it exists; a screen reads them when it posts its
// frame, so that the render side steps the frame's actions against the times
// of the frame the game thread posted.
//
// Render thread: the frame's three clocks (default = smoothed game time,
// gameplay = smoothed gameplay time, hardware = the hardware time when the
// frame state was set). An action measures its progress on the clock its
// flags choose: UIACTIONFLAG_GAMEPLAYTIME alone the gameplay clock,
// UIACTIONFLAG_SYSTEMTIME alone the hardware clock, otherwise (neither or
// both) the default clock.
namespace UIActionClocks
{
// Main thread. `game` and `gameplay` must stay valid until replaced; null
// for none (such a clock reads 0).
void SetGameClocks(const Time* game, const Time* gameplay);
const Time* GetGameClock();
Time ReadGameClock();
Time ReadGameplayClock();

// Render thread: the clocks of the frame whose actions are stepped next;
// the first form reads the hardware clock now.
void _SetFrameClocks(Time game, Time gameplay);
void _SetFrameClocks(Time game, Time gameplay, Time hardware);
// Render thread: the frame clock that `actionFlags` choose.
Time _Read(u32 actionFlags);
} // namespace UIActionClocks
