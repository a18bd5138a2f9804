#pragma once
#include "platform/Types.h"

#include <atomic>

// A one-slot mailbox handshake between exactly one producer and one consumer.
// The producer fills the slot, then increments the first counter; the consumer
// sees the counters differ, reads the slot, then increments the second. Each
// side writes one counter only; the fences order the slot against them.
class CounterPair
{
public:
    void Reset()
    {
        m_produced.store(0, std::memory_order_relaxed);
        m_consumed.store(0, std::memory_order_relaxed);
    }
    u32 IncrementProduced() { return Increment(m_produced); }
    u32 IncrementConsumed() { return Increment(m_consumed); }
    // True while an item was produced and not yet consumed.
    bool IsFull() const
    {
        std::atomic_thread_fence(std::memory_order_seq_cst);
        return m_produced.load(std::memory_order_relaxed) != m_consumed.load(std::memory_order_relaxed);
    }

private:
    static u32 Increment(std::atomic<u32>& counter)
    {
        std::atomic_thread_fence(std::memory_order_seq_cst);
        const u32 value = counter.load(std::memory_order_relaxed) + 1;
        counter.store(value, std::memory_order_relaxed);
        return value;
    }

    std::atomic<u32> m_produced{0};
    std::atomic<u32> m_consumed{0};
};
