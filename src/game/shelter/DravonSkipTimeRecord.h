#pragma once
#include "platform/Types.h"

// What the day flow hands every game entity when game time is skipped
// (DRAVON_EVENT_SKIPTIME and the script hook "OnSkipTime"), filled by the
// shelter's time skip.
struct DravonSkipTimeRecord
{
    bool flag = false;
    u32 count = 0;
    float value = 0.0f;
};
