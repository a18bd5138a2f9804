#include "core/clock/GameTimer.h"

void GameTimer::Reset()
{
    m_time = Time::ZERO;
    m_lastStep = 0.0f;
    m_frameCount = 0;
    m_nonPausedFrameCount = 0;
    m_pauseDisabled = false;
    m_pauseCount = 0;
}

void GameTimer::ResetTime(Time time)
{
    m_time = time;
    m_lastStep = 0.0f;
}

void GameTimer::Tick(float step)
{
    ++m_frameCount;
    if (IsPaused())
    {
        m_lastStep = 0.0f;
        return;
    }
    m_time += Time::FromSeconds(static_cast<double>(step));
    ++m_nonPausedFrameCount;
    m_lastStep = step;
}

u32 GameTimer::Pause(bool on)
{
    if (on)
        ++m_pauseCount;
    else if (m_pauseCount > 0)
        --m_pauseCount;
    return m_pauseCount;
}
