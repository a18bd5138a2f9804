#include "resources/ResourceLoadSignal.h"

#include <chrono>

void ResourceLoadSignal::NotifyLoaded()
{
    bool anyWaiter = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        anyWaiter = m_waiters != 0;
    }
    if (anyWaiter)
        m_finished.notify_all();
}

bool ResourceLoadSignal::WaitWhile(const std::atomic<u32>& state, u32 loadingState, u32 milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    const auto changed = [&] { return state.load(std::memory_order_acquire) != loadingState; };
    std::unique_lock<std::mutex> lock(m_mutex);
    if (changed())
        return true;
    ++m_waiters;
    // Other loads finishing wake this waiter too: it waits on until its own
    // state changes or the poll's time is up. A poll whose time is up counts
    // as run out even when the load finished meanwhile: nobody woke it.
    bool result = true;
    while (!changed())
    {
        if (m_finished.wait_until(lock, deadline) == std::cv_status::timeout)
        {
            m_timedOutPolls.fetch_add(1, std::memory_order_relaxed);
            result = changed();
            break;
        }
    }
    --m_waiters;
    return result;
}
