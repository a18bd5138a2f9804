#include "core/clock/SimulationClock.h"

#include <algorithm>

void SimulationClock::Update(i32 steps, float multiplier, i64 localUs)
{
    m_localUs = localUs;
    const i64 target = localUs + kNetworkStateLagUs;
    if (steps < 0)
    {
        m_currentUs = target;
        return;
    }
    // No steps (or a stopped game speed) add nothing: the quotient would not be
    // a number.
    if (steps > 0 && multiplier > 0.0f)
        m_steppedUs += static_cast<i64>(static_cast<float>(steps) * 66666.0f / multiplier);
    // Tested unsigned: a stepped time ahead of the target resets as well.
    if (static_cast<u64>(target - m_steppedUs) > static_cast<u64>(kNetworkTickPeriodUs))
        m_steppedUs = target;
    m_currentUs = m_steppedUs;
}

i64 AdvanceNetworkTickBase(i64& baseUs, i64 nowUs, i32 fixedSteps)
{
    i64 base = std::min(baseUs, nowUs);
    const i64 backlog = nowUs - base;
    i64 periods = 0;
    if (fixedSteps > 0)
    {
        periods = std::min<i64>(fixedSteps, backlog / kNetworkTickPeriodUs);
        base += periods * kNetworkTickPeriodUs;
        const i64 rest = backlog - periods * kNetworkTickPeriodUs;
        if (rest > 3 * kNetworkTickPeriodUs - 1)
        {
            const i64 dropped = rest / kNetworkTickPeriodUs;
            base += dropped * kNetworkTickPeriodUs;
            periods += dropped;
        }
    }
    baseUs = base;
    return periods;
}

SimulationClock& GetSimulationClock()
{
    static SimulationClock clock;
    return clock;
}
