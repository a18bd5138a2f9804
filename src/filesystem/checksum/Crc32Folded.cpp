#include "filesystem/checksum/Crc32Kernels.h"

#if VX_HAVE_ISAL
#include <isa-l/crc.h>
#endif

namespace crc32_kernels
{
#if VX_HAVE_ISAL
bool HasFolding()
{
    return true;
}

// The library's IEEE CRC uses the same polynomial and bit order but inverts
// its value on entry and exit; inverting around the call cancels both, which
// leaves the engine's initial-0, no-final-XOR CRC and keeps chaining exact.
// The library picks its carry-less-multiply code for this CPU at run time
// and falls back to its own tables where the instructions are missing.
u32 UpdateFolded(u32 crc, const u8* bytes, size_t size)
{
    u32 folded = ~crc;
    // The library takes 64-bit lengths: no splitting needed.
    folded = crc32_ieee(folded, bytes, static_cast<uint64_t>(size));
    return ~folded;
}
#else
bool HasFolding()
{
    return false;
}

u32 UpdateFolded(u32 crc, const u8* bytes, size_t size)
{
    return UpdateWithTables(crc, bytes, size);
}
#endif
} // namespace crc32_kernels
