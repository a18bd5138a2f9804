#include "platform/Clock.h"

#include <time.h>

namespace platform
{
i64 ReadMonotonicClock()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<i64>(now.tv_sec) * kClockFrequency + now.tv_nsec / 100;
}
} // namespace platform
