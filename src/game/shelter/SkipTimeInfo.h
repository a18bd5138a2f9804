#pragma once
#include "platform/Types.h"

// A jump of the game clock: how many game hours and how many real seconds of
// the day were skipped, and whether the skip happened during the day (true)
// or is the night's (false). What the day flow hands every game entity when
// game time is skipped (DRAVON_EVENT_SKIPTIME and the script hook
// "OnSkipTime", arguments seconds, hours, flag) and what the shelter burns
// its heaters over.
struct SkipTimeInfo
{
    bool flag = false;
    i32 hours = 0;
    float seconds = 0.0f;
};
