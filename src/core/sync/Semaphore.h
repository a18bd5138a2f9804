#pragma once
#include "platform/Types.h"

#include <chrono>
#include <semaphore>

// A counting semaphore with the maximum count 0x7FFFFFFF.
class Semaphore
{
public:
    explicit Semaphore(i32 initialCount) : m_semaphore(initialCount) {}
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void Wait() { m_semaphore.acquire(); }
    bool TryWait() { return m_semaphore.try_acquire(); }
    // Waits at most `seconds` (0 or less: only tries).
    bool TryWaitFor(float seconds)
    {
        if (seconds <= 0.0f)
            return m_semaphore.try_acquire();
        return m_semaphore.try_acquire_for(std::chrono::duration<float>(seconds));
    }
    void Release() { m_semaphore.release(); }

private:
    std::counting_semaphore<0x7FFFFFFF> m_semaphore;
};
