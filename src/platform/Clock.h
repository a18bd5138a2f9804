#pragma once
#include "platform/Types.h"

namespace platform
{
// The monotonic clock in 100 ns ticks. A 10 MHz rate keeps tick-to-microsecond
// products exact for about ten days, where nanosecond ticks overflow in hours.
inline constexpr i64 kClockFrequency = 10'000'000;

// Ticks since an arbitrary fixed point; never goes backwards.
i64 ReadMonotonicClock();
} // namespace platform
