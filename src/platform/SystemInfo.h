#pragma once
#include "platform/Types.h"

namespace platform
{
// Total physical memory in bytes; 0 when the system does not say.
u64 PhysicalMemoryBytes();
} // namespace platform
