#pragma once
#include "platform/Types.h"

// The game's network tick period (15 ticks per second) and the lead of the
// network clock over the hardware clock (STATE_UPDATE_LAG_S), in µs.
inline constexpr i64 kNetworkTickPeriodUs = 66666;
inline constexpr i64 kNetworkStateLagUs = 200000;

// The network clock, in microseconds. Updated once per frame by the frame
// update; read by replication and the network tick. Main thread.
class SimulationClock
{
public:
    // `localUs` is the hardware time of the frame. `steps` is the frame's
    // number of fixed steps, or negative in sub-step mode; `multiplier` the
    // game-speed multiplier. Fixed steps advance the stepped time by whole
    // network periods scaled by the multiplier, kept within one period behind
    // the target (local + lag) and never ahead of it; sub-steps run on the
    // target itself.
    void Update(i32 steps, float multiplier, i64 localUs);

    i64 GetCurrentTime() const { return m_currentUs; }
    i64 GetLocalTime() const { return m_localUs; }
    i64 GetSteppedTime() const { return m_steppedUs; }

private:
    i64 m_currentUs = 0;
    i64 m_localUs = 0;
    i64 m_steppedUs = 0;
};

// Advances the network tick base for a frame with `fixedSteps` steps at network
// time `nowUs`: at most one period per step is consumed, and a backlog beyond
// three periods is dropped. Answers the number of periods the base moved (a
// network tick runs when it is above 0).
i64 AdvanceNetworkTickBase(i64& baseUs, i64 nowUs, i32 fixedSteps);

// The program's network clock; the game object updates it.
SimulationClock& GetSimulationClock();
