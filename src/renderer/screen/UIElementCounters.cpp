#include "renderer/screen/UIElementCounters.h"

#include <atomic>

namespace
{
std::atomic<u32> g_overlayElementsConstructed{0};
std::atomic<u32> g_overlayElementsDestroyed{0};
} // namespace

void UIElementCounters::NoteConstructed()
{
    g_overlayElementsConstructed.fetch_add(1, std::memory_order_relaxed);
}

void UIElementCounters::NoteDestroyed()
{
    g_overlayElementsDestroyed.fetch_add(1, std::memory_order_relaxed);
}

u32 UIElementCounters::GetConstructed()
{
    return g_overlayElementsConstructed.load(std::memory_order_relaxed);
}

u32 UIElementCounters::GetDestroyed()
{
    return g_overlayElementsDestroyed.load(std::memory_order_relaxed);
}

u32 UIElementCounters::GetLiveCount()
{
    // Read in this order so that an element destroyed between the two reads
    // can never make the difference wrap below zero.
    const u32 destroyed = GetDestroyed();
    return GetConstructed() - destroyed;
}
