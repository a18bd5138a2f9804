/*
 * Picks a blend's time from the engine clock or from two borrowed pointers that the game sets,
 * which are read afresh on each call, so a replaced or cleared pointer takes effect with the next
 * read.
 */
#include "renderer/lighting/SceneParameterClocks.h"

#include "core/clock/EngineClock.h"

namespace
{
const Time* s_sceneParameterGameClock = nullptr;
const Time* s_sceneParameterGameplayClock = nullptr;

Time ReadSceneParameterClock(const Time* clock)
{
    return clock != nullptr ? *clock : Time::ZERO;
}
} // namespace

namespace SceneParameterClocks
{
void SetGameClocks(const Time* game, const Time* gameplay)
{
    s_sceneParameterGameClock = game;
    s_sceneParameterGameplayClock = gameplay;
}

const Time* GetGameClock()
{
    return s_sceneParameterGameClock;
}

Time Read(u32 flags)
{
    // Other flag bits are masked off first: flags 0x34 give 0x4, the gameplay clock.
    switch (flags & kClockMask)
    {
    case kGameplayClock:
        return ReadSceneParameterClock(s_sceneParameterGameplayClock);
    case kSystemClock:
        return GetEngineClock().GetTime();
    default:
        return ReadSceneParameterClock(s_sceneParameterGameClock);
    }
}
} // namespace SceneParameterClocks
