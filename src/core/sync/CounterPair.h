#pragma once
#include "platform/Types.h"

#include <atomic>

// A one-slot mailbox handshake between exactly one producer and one consumer:
//
//     producer                              consumer
//     if (!pair.IsFull())                   if (pair.IsFull())
//     {                                     {
//         slot = item;                          use(slot);
//         pair.IncrementProduced();             pair.IncrementConsumed();
//     }                                     }
//
// Each side writes one counter only. An increment publishes (release) what
// its side did to the slot before it; IsFull reads both counters with
// acquire, so the consumer that sees the pair full also sees the slot's
// contents, and the producer that sees it empty again knows the consumer has
// finished reading before it writes the slot anew.
class CounterPair
{
public:
    // Neither side may be using the pair.
    void Reset()
    {
        m_produced.store(0, std::memory_order_relaxed);
        m_consumed.store(0, std::memory_order_relaxed);
    }
    // Producer only, after filling the slot. Answers the new count.
    u32 IncrementProduced() { return Increment(m_produced); }
    // Consumer only, after reading the slot. Answers the new count.
    u32 IncrementConsumed() { return Increment(m_consumed); }
    // Either side: true while an item was produced and not yet consumed.
    bool IsFull() const
    {
        return m_produced.load(std::memory_order_acquire) != m_consumed.load(std::memory_order_acquire);
    }

private:
    static u32 Increment(std::atomic<u32>& counter)
    {
        // The counter's one writer is the calling thread, so reading it back
        // needs no ordering; the store releases the slot work before it.
        const u32 value = counter.load(std::memory_order_relaxed) + 1;
        counter.store(value, std::memory_order_release);
        return value;
    }

    std::atomic<u32> m_produced{0};
    std::atomic<u32> m_consumed{0};
};
