#pragma once
#include "game/config/DravonMainParams.h"
#include "platform/Types.h"

// A test's day: the main configuration's day set to the 14 hours from 7 to
// 21 in 700 seconds of gameplay (50 seconds a game hour), and put back as it
// was when the test ends. A test may change the day further in between.
class TestDayLength
{
public:
    void Set()
    {
        DravonMainParams& params = GetDravonMainParams();
        m_savedDayLength = params.m_dayDurationInSeconds;
        m_savedBegin = params.m_dayBeginHour;
        m_savedEnd = params.m_dayEndHour;
        params.m_dayDurationInSeconds = 700.0f;
        params.m_dayBeginHour = 7;
        params.m_dayEndHour = 21;
    }
    void Restore() const
    {
        DravonMainParams& params = GetDravonMainParams();
        params.m_dayDurationInSeconds = m_savedDayLength;
        params.m_dayBeginHour = m_savedBegin;
        params.m_dayEndHour = m_savedEnd;
    }

private:
    float m_savedDayLength = 0.0f;
    u32 m_savedBegin = 0;
    u32 m_savedEnd = 0;
};
