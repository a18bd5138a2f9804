#include "platform/SystemInfo.h"

#include <unistd.h>

namespace platform
{
u64 PhysicalMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<u64>(pages) * static_cast<u64>(pageSize);
}
} // namespace platform
