#include "core/sync/CriticalSection.h"

#include "platform/Thread.h"

namespace
{
// Looks at the held lock before sleeping. Every look reads the lock's cache
// line without claiming it, so the spinners do not slow the holder down; the
// pauses between looks grow so that a crowd of waiters thins out.
constexpr u32 kSpinLooks = 200;
constexpr u32 kMaxPausesPerLook = 32;
} // namespace

const void* CriticalSection::ThreadTag()
{
    static thread_local const char tag = 0;
    return &tag;
}

void CriticalSection::AcquireContended()
{
    u32 pauses = 1;
    for (u32 look = 0; look < kSpinLooks; ++look)
    {
        for (u32 p = 0; p < pauses; ++p)
            platform::CpuRelax();
        if (TryAcquire())
            return;
        if (pauses < kMaxPausesPerLook)
            pauses *= 2;
    }
    // Marks the lock as having a sleeper before sleeping, so that the holder's
    // Leave wakes one. A thread that gets in this way keeps the mark: at worst
    // its own Leave wakes a thread that finds nobody waiting.
    while (m_state.exchange(kHeldWithSleepers, std::memory_order_acquire) != kFree)
        m_state.wait(kHeldWithSleepers, std::memory_order_relaxed);
}
