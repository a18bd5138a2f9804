#pragma once
#include "platform/Types.h"

#include <atomic>

// A lock that its owner thread may enter again (re-entrant), as every lock of
// the engine is.
//
// Built for short sections entered by several threads at once (the workers'
// producer locks): a thread that finds the lock held first spins reading it,
// without writing to its cache line, and sleeps in the kernel only when the
// holder keeps it longer than the spin. Leaving costs a system call only when
// someone sleeps on the lock.
class CriticalSection
{
public:
    CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    // Blocking entry always answers true; with `blocking` false it only tries
    // and answers whether it got in.
    bool Enter(bool blocking = true)
    {
        const void* self = ThreadTag();
        // Only this thread ever stores its own tag, so a relaxed look is exact
        // for the question "do I hold it?".
        if (m_owner.load(std::memory_order_relaxed) == self)
        {
            ++m_depth;
            return true;
        }
        if (!TryAcquire())
        {
            if (!blocking)
                return false;
            AcquireContended();
        }
        m_owner.store(self, std::memory_order_relaxed);
        m_depth = 1;
        return true;
    }

    // Leaves once; the lock is free when every Enter of its owner is matched.
    void Leave()
    {
        if (--m_depth)
            return;
        m_owner.store(nullptr, std::memory_order_relaxed);
        if (m_state.exchange(kFree, std::memory_order_release) == kHeldWithSleepers)
            m_state.notify_one();
    }

private:
    enum : u32
    {
        kFree = 0,
        kHeld = 1,
        kHeldWithSleepers = 2,
    };

    bool TryAcquire()
    {
        u32 expected = kFree;
        return m_state.load(std::memory_order_relaxed) == kFree &&
               m_state.compare_exchange_strong(expected, kHeld, std::memory_order_acquire,
                                               std::memory_order_relaxed);
    }
    void AcquireContended();
    // An address unique to the calling thread while it lives.
    static const void* ThreadTag();

    std::atomic<u32> m_state{kFree};
    std::atomic<const void*> m_owner{nullptr};
    u32 m_depth = 0; // owner only
};

// Holds a section (or nothing, for a null one) for its own lifetime.
class ScopedLock
{
public:
    explicit ScopedLock(CriticalSection* section) : m_section(section)
    {
        if (m_section)
            m_section->Enter(true);
    }
    ~ScopedLock()
    {
        if (m_section)
            m_section->Leave();
    }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    CriticalSection* m_section;
};
