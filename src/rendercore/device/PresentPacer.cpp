#include "rendercore/device/PresentPacer.h"

#include "platform/Clock.h"
#include "platform/Thread.h"

i64 PresentPacer::NextPresentTime(i64 now, u32 refreshRate, bool paced)
{
    if (!paced)
    {
        m_hasLastPresent = false;
        return now;
    }
    const u32 rate = refreshRate != 0 ? refreshRate : kDefaultRefreshRate;
    const i64 interval = platform::kClockFrequency / static_cast<i64>(rate);
    // Within one refresh of the last present: wait for the next one. Past
    // it, the frame was long (or the swap waited) and the count starts
    // again from now.
    i64 due = now;
    if (m_hasLastPresent && now < m_lastPresent + interval)
        due = m_lastPresent + interval;
    m_lastPresent = due;
    m_hasLastPresent = true;
    return due;
}

void PresentPacer::Pace(u32 refreshRate, bool paced)
{
    const i64 now = platform::ReadMonotonicClock();
    const i64 due = NextPresentTime(now, refreshRate, paced);
    if (due <= now)
        return;
    const i64 ticksPerMillisecond = platform::kClockFrequency / 1000;
    const i64 milliseconds = ticksPerMillisecond > 0 ? (due - now) / ticksPerMillisecond : 0;
    if (milliseconds > 0)
        platform::SleepMilliseconds(static_cast<u32>(milliseconds));
}
