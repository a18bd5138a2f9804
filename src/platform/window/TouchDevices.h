#pragma once
#include "platform/Types.h"

namespace platform
{
// The number of touch devices the system reports (touch screens and touch
// pads); 0 when the window system cannot start. Main thread only.
u32 CountTouchDevices();
} // namespace platform
