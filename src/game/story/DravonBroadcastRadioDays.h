#pragma once
#include "platform/Types.h"

// Whether `day` (the war's day) lies in the window an announcement or a
// feedback message gives: from `reqDay` on and before `endDay`, a bound of 0
// or less being no bound. Days compare unsigned.
inline bool IsBroadcastRadioDayInWindow(i32 reqDay, i32 endDay, u32 day)
{
    if (reqDay > 0 && day < static_cast<u32>(reqDay))
        return false;
    return endDay <= 0 || day < static_cast<u32>(endDay);
}
