/*
 * Keeps one shared set of timer pointers and answers time, step and frame queries from it. A start
 * request's flags go through FromFlags to a clock, and GetTimer maps that clock to a pointer on
 * every query, so a replaced timer takes effect at the next read. The timers are only read here,
 * never ticked or owned.
 */
#include "scene/animation/AnimationClocks.h"

#include "core/clock/GameTimer.h"
#include "scene/animation/AnimationParams.h"

namespace
{
AnimationClockSet s_clocks;
}

void AnimationClocks::Set(const AnimationClockSet& clocks)
{
    s_clocks = clocks;
}

const AnimationClockSet& AnimationClocks::Get()
{
    // This refers to the live set, so a caller that wants to restore it later must take a copy, as
    // ScopedAnimationClocks does.
    return s_clocks;
}

void AnimationClocks::SetGameTimers(const GameTimer* game, const GameTimer* gameplay,
                                    const GameTimer* smoothGame, const GameTimer* smoothGameplay)
{
    s_clocks.game = game;
    s_clocks.gameplay = gameplay;
    s_clocks.smoothGame = smoothGame;
    s_clocks.smoothGameplay = smoothGameplay;
}

void AnimationClocks::SetSystemTimer(const GameTimer* system)
{
    s_clocks.system = system;
}

AnimationClock AnimationClocks::FromFlags(u32 flags)
{
    // Flags 0x4010 leave 0x10 and choose Gameplay; 0x30 has two clock bits set, matches no case
    // and falls to Game.
    switch (AnimationParams::ClockBits(flags))
    {
    case ANIMFLAG_GAMEPLAYTIME:
        return AnimationClock::Gameplay;
    case ANIMFLAG_SYSTEMTIME:
        return AnimationClock::System;
    case ANIMFLAG_SMOOTHGAMEPLAYTIME:
        return AnimationClock::SmoothGameplay;
    case ANIMFLAG_SMOOTHGAMETIME:
        return AnimationClock::SmoothGame;
    default:
        return AnimationClock::Game;
    }
}

const GameTimer* AnimationClocks::GetTimer(AnimationClock clock)
{
    switch (clock)
    {
    case AnimationClock::Gameplay:
        return s_clocks.gameplay;
    case AnimationClock::System:
        return s_clocks.system;
    case AnimationClock::SmoothGameplay:
        return s_clocks.smoothGameplay;
    case AnimationClock::SmoothGame:
        return s_clocks.smoothGame;
    case AnimationClock::Game:
        // Leaves the switch for the shared return below, which also serves a value outside the
        // enumeration.
        break;
    }
    return s_clocks.game;
}

Time AnimationClocks::GetTime(AnimationClock clock)
{
    const GameTimer* timer = GetTimer(clock);
    return timer ? timer->GetGameTime() : Time::ZERO;
}

float AnimationClocks::GetStep(AnimationClock clock)
{
    const GameTimer* timer = GetTimer(clock);
    return timer ? timer->GetElapsedGameTime() : 0.0f;
}

u32 AnimationClocks::GetFrame(AnimationClock clock)
{
    const GameTimer* timer = GetTimer(clock);
    return timer ? timer->GetCurrentFrame() : 0;
}
