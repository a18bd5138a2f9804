#include "platform/Event.h"

#include <chrono>

namespace platform
{
void Event::Set()
{
    // Notified under the lock: a waiter may destroy the event as soon as its
    // Wait returns (completion events live on the waiter's stack), so Set must
    // not touch the event once the lock is released.
    std::lock_guard lock(m_mutex);
    m_set = true;
    if (m_mode == ResetMode::Auto)
        m_condition.notify_one();
    else
        m_condition.notify_all();
}

void Event::Clear()
{
    std::lock_guard lock(m_mutex);
    m_set = false;
}

bool Event::Wait(i32 timeoutMs)
{
    std::unique_lock lock(m_mutex);
    const auto isSet = [this] { return m_set; };
    bool signalled;
    if (timeoutMs < 0)
    {
        m_condition.wait(lock, isSet);
        signalled = true;
    }
    else
    {
        signalled = m_condition.wait_for(lock, std::chrono::milliseconds(timeoutMs), isSet);
    }
    if (signalled && m_mode == ResetMode::Auto)
        m_set = false;
    return signalled;
}
} // namespace platform
