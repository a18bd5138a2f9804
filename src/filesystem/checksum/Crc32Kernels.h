#pragma once
#include "platform/Types.h"

#include <cstddef>

// The two ways of folding bytes into the engine's CRC-32 for the default
// polynomial. CRC32::Update picks the folded kernel when the machine has one
// and the table kernel otherwise; both give the same value for every input,
// which the tests hold them to.
namespace crc32_kernels
{
// Slicing-by-eight over tables built once from the default polynomial.
u32 UpdateWithTables(u32 crc, const u8* bytes, size_t size);

// True when the build has a carry-less-multiply kernel (chosen by the library
// at run time for this CPU).
bool HasFolding();
// The folded kernel; only valid when HasFolding() is true.
u32 UpdateFolded(u32 crc, const u8* bytes, size_t size);
} // namespace crc32_kernels
