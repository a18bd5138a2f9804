#pragma once
#include "platform/Event.h"

// Waits up to `seconds` × 1000 milliseconds (truncated, so 0.0005 s polls) and
// answers whether the event was set.
inline bool WaitForSeconds(platform::Event& event, float seconds)
{
    return event.Wait(static_cast<i32>(seconds * 1000.0f));
}
