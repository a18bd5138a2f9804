#include "core/memory/Memory.h"

#include "platform/MessageBox.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

// glibc's malloc and realloc already give 16-byte alignment on this target, so
// the engine adds no header of its own to each block.
static_assert(alignof(std::max_align_t) >= 16, "the heap must align blocks to 16 bytes");

namespace
{
// Counters updated from every thread with relaxed atomics: no ordering is
// needed, only freedom from data races; a frame boundary that splits a
// concurrent update merely moves it to the next frame's figure.
std::atomic<u32> g_allocCount{0};
std::atomic<u32> g_allocBytes{0};
std::atomic<u32> g_lastAllocCount{0};
std::atomic<u32> g_lastAllocBytes{0};
// Any thread may fail an allocation; the exchange lets exactly one of them
// show the box.
std::atomic<bool> g_reportOutOfMemory{false};

void Count(size_t size)
{
    g_allocCount.fetch_add(1, std::memory_order_relaxed);
    g_allocBytes.fetch_add(static_cast<u32>(size), std::memory_order_relaxed);
}

void ReportFailure()
{
    if (!g_reportOutOfMemory.exchange(false, std::memory_order_relaxed))
        return;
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
    return static_cast<u64>(g_lastAllocCount.load(std::memory_order_relaxed)) |
           (static_cast<u64>(g_lastAllocBytes.load(std::memory_order_relaxed)) << 32);
}

void MemResetFrameStats()
{
    g_lastAllocCount.store(g_allocCount.exchange(0, std::memory_order_relaxed), std::memory_order_relaxed);
    g_lastAllocBytes.store(g_allocBytes.exchange(0, std::memory_order_relaxed), std::memory_order_relaxed);
}

void MemSetReportOutOfMemory(bool report)
{
    g_reportOutOfMemory.store(report, std::memory_order_relaxed);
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

char* MemCopyText(const char* text)
{
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    if (length == 0)
        return nullptr;
    auto* copy = static_cast<char*>(MemAlloc(length + 1));
    if (copy != nullptr)
        std::memcpy(copy, text, length + 1);
    return copy;
}

void MemReplaceText(char*& slot, const char* text)
{
    char* copy = MemCopyText(text);
    MemFree(slot);
    slot = copy;
}
