#pragma once
#include "platform/Types.h"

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
    void Release() { m_semaphore.release(); }

private:
    std::counting_semaphore<0x7FFFFFFF> m_semaphore;
};
