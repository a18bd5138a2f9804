#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

// The day windows a custom war places its crime season and its location
// blocking in: the maximal runs of allowed days, scanning `firstDay` to the
// war's last day `warDuration`, that are at least `minLength` days long.
// The run that reaches the war's last day counts only when
// warDuration - its start >= minLength, so a period placed in it can never
// end on the last day. The ends are kept as floats, as the placement
// computes with them.
struct ScenarioDayWindow
{
    float m_start = 0.0f;
    float m_end = 0.0f;
};

template <class IsAllowed>
void FindScenarioDayWindows(u32 firstDay, u32 warDuration, i32 minLength, IsAllowed isAllowed,
                            Dynarray<ScenarioDayWindow>& windows)
{
    windows.Free();
    const i64 needed = minLength;
    i64 runStart = -1;
    for (i64 day = firstDay; day <= warDuration; ++day)
    {
        if (isAllowed(static_cast<u32>(day)))
        {
            if (runStart < 0)
                runStart = day;
            continue;
        }
        if (runStart >= 0 && day - runStart >= needed)
            windows.Add(ScenarioDayWindow{static_cast<float>(runStart), static_cast<float>(day - 1)});
        runStart = -1;
    }
    if (runStart >= 0 && static_cast<i64>(warDuration) - runStart >= needed)
        windows.Add(ScenarioDayWindow{static_cast<float>(runStart), static_cast<float>(warDuration)});
}

// Whether `day` lies in [first, last] compared unsigned, as the freezing
// days are: a first day of -1 (no freezing day) holds no day.
inline bool IsScenarioDayBetweenUnsigned(i32 first, i32 last, u32 day)
{
    return static_cast<u32>(first) <= day && day <= static_cast<u32>(last);
}
