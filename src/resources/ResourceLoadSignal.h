#pragma once
#include "platform/Types.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

// Wakes the threads that wait for resource loads when a load finishes.
//
// A blocking load polls its resource's state with a bounded wait per poll
// (the poll count paces its delay warnings); the wait ends early when any
// load finishes, and the waiter then looks at its own resource again. One
// signal serves every resource: waiters are few (the main thread, a template
// load), loads many, so a finished load costs one uncontended lock and a
// wake-up only when somebody waits.
//
// The waiter registers and checks the state under the mutex, and a finished
// load takes the mutex after storing the state: a wake-up cannot fall between
// a waiter's check and its sleep.
class ResourceLoadSignal
{
public:
    // Any thread, after a resource's state left "loading".
    void NotifyLoaded();

    // Waits up to `milliseconds` while `state` still reads `loadingState`.
    // Answers true when the state changed (at once or within the wait), false
    // when the time ran out first.
    bool WaitWhile(const std::atomic<u32>& state, u32 loadingState, u32 milliseconds);

    // Statistics, for tests: polls begun by blocking loads, and the polls
    // whose wait ran out before the load finished.
    u64 Polls() const { return m_polls.load(std::memory_order_relaxed); }
    u64 TimedOutPolls() const { return m_timedOutPolls.load(std::memory_order_relaxed); }
    void CountPoll() { m_polls.fetch_add(1, std::memory_order_relaxed); }

private:
    std::mutex m_mutex;
    std::condition_variable m_finished;
    u32 m_waiters = 0; // under m_mutex
    std::atomic<u64> m_polls{0};
    std::atomic<u64> m_timedOutPolls{0};
};
