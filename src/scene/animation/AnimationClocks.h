#pragma once
#include "core/time/Time.h"
#include "platform/Types.h"

class GameTimer;

// The timers running animations read. The program hands them in once at
// start-up; tests hand in timers they tick themselves. A null timer reads as
// time 0, step 0 and frame 0, so the scene runs (frozen) before the program
// has wired its clocks.
struct AnimationClockSet
{
    const GameTimer* game = nullptr;
    const GameTimer* gameplay = nullptr;
    const GameTimer* smoothGame = nullptr;
    const GameTimer* smoothGameplay = nullptr;
    // The engine's own clock, ticked with every engine step.
    const GameTimer* system = nullptr;
};

// Which timer an animation runs on.
enum class AnimationClock : u8
{
    Game,
    Gameplay,
    System,
    SmoothGameplay,
    SmoothGame,
};

// The process-wide clock set of the scene's animations. Main thread.
class AnimationClocks
{
public:
    // Replaces the whole set (any pointer may be null). The timers must
    // outlive their use or be replaced first.
    static void Set(const AnimationClockSet& clocks);
    static const AnimationClockSet& Get();
    // The game's four timers, keeping the system timer; and the reverse. The
    // game and the engine core each hand in theirs at start-up.
    static void SetGameTimers(const GameTimer* game, const GameTimer* gameplay, const GameTimer* smoothGame,
                              const GameTimer* smoothGameplay);
    static void SetSystemTimer(const GameTimer* system);

    // The clock chosen by the clock bits (0xF0) of animation flags: one of
    // the four single bits, else the game timer.
    static AnimationClock FromFlags(u32 flags);

    static const GameTimer* GetTimer(AnimationClock clock);
    static Time GetTime(AnimationClock clock);
    // Seconds of the timer's last step (0 while it is paused).
    static float GetStep(AnimationClock clock);
    static u32 GetFrame(AnimationClock clock);

    // The two frame counters that together name one rendered frame; skeleton
    // evaluation runs at most once per pair.
    static u32 GetEngineFrame() { return GetFrame(AnimationClock::System); }
    static u32 GetGameFrame() { return GetFrame(AnimationClock::Game); }
};

// Installs a clock set for a scope and puts the previous one back after it
// (tests, tools).
class ScopedAnimationClocks
{
public:
    explicit ScopedAnimationClocks(const AnimationClockSet& clocks) : m_previous(AnimationClocks::Get())
    {
        AnimationClocks::Set(clocks);
    }
    ~ScopedAnimationClocks() { AnimationClocks::Set(m_previous); }
    ScopedAnimationClocks(const ScopedAnimationClocks&) = delete;
    ScopedAnimationClocks& operator=(const ScopedAnimationClocks&) = delete;

private:
    AnimationClockSet m_previous;
};
