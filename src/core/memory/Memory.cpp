#include "core/memory/Memory.h"

#include "platform/MessageBox.h"

#include <cstdlib>
#include <new>

// glibc's malloc and realloc already give 16-byte alignment on this target, so
// the engine adds no header of its own to each block.
static_assert(alignof(std::max_align_t) >= 16, "the heap must align blocks to 16 bytes");

namespace
{
// Plain counters updated from every thread without synchronisation: a lost
// update only makes a statistic slightly low, and no decision depends on it.
u32 g_allocCount = 0;
u32 g_allocBytes = 0;
u32 g_lastAllocCount = 0;
u32 g_lastAllocBytes = 0;
bool g_reportOutOfMemory = false;

void Count(size_t size)
{
    g_allocCount += 1;
    g_allocBytes += static_cast<u32>(size);
}

void ReportFailure()
{
    if (!g_reportOutOfMemory)
        return;
    g_reportOutOfMemory = false;
    platform::ShowErrorBox("OUT OF MEMORY", "Memory allocation FAILED");
}
} // namespace

void* MemAlloc(size_t size)
{
    Count(size);
    void* block = std::malloc(size ? size : 1);
    if (!block)
        ReportFailure();
    return block;
}

void MemFree(void* block)
{
    std::free(block);
}

void* MemRealloc(void* block, size_t newSize, size_t /*oldSize*/)
{
    Count(newSize);
    void* moved = std::realloc(block, newSize ? newSize : 1);
    if (!moved)
        ReportFailure();
    return moved;
}

u64 MemGetLastFrameStats()
{
    return static_cast<u64>(g_lastAllocCount) | (static_cast<u64>(g_lastAllocBytes) << 32);
}

void MemResetFrameStats()
{
    g_lastAllocCount = g_allocCount;
    g_lastAllocBytes = g_allocBytes;
    g_allocCount = 0;
    g_allocBytes = 0;
}

void MemSetReportOutOfMemory(bool report)
{
    g_reportOutOfMemory = report;
}

// The global allocation operators. They return null on failure (the build
// uses -fcheck-new so new-expressions test for it); the array forms behave
// like the single-object forms.
void* operator new(size_t size)
{
    return MemAlloc(size);
}
void* operator new[](size_t size)
{
    return MemAlloc(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return MemAlloc(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return MemAlloc(size);
}
void operator delete(void* block) noexcept
{
    MemFree(block);
}
void operator delete[](void* block) noexcept
{
    MemFree(block);
}
void operator delete(void* block, size_t) noexcept
{
    MemFree(block);
}
void operator delete[](void* block, size_t) noexcept
{
    MemFree(block);
}
