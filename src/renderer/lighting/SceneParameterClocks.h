#pragma once
#include "core/time/Time.h"
#include "platform/Types.h"

// The main thread's view of the three clocks that scene-parameter blends run
// on. A blend's start is read here when it is posted and compared on the
// render thread with the clocks of the frame timing task, so these must be
// the same clocks the engine hands that task: the engine clock (system) and
// the game's smoothed game and gameplay timers.
//
// The renderer cannot reach the game, which owns the two game clocks: the
// game hands in where its timers keep their times while it exists. Main
// thread.
namespace SceneParameterClocks
{
// Blend flag bits that choose the clock: 4 gameplay, 8 system, anything else
// (0 and 0xC) game.
inline constexpr u32 kClockMask = 0xC;
inline constexpr u32 kGameplayClock = 0x4;
inline constexpr u32 kSystemClock = 0x8;

// `game` and `gameplay` point at the times of the game's smoothed timers and
// must stay valid until replaced; null for none (such a clock reads 0).
void SetGameClocks(const Time* game, const Time* gameplay);
const Time* GetGameClock();

// The time of the clock `flags` choose.
Time Read(u32 flags);
} // namespace SceneParameterClocks
