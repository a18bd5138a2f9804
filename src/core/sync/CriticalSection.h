#pragma once
#include <mutex>

// A lock that its owner thread may enter again (re-entrant), as every lock of
// the engine is.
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
        if (blocking)
        {
            m_mutex.lock();
            return true;
        }
        return m_mutex.try_lock();
    }
    void Leave() { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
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
