#pragma once
#include "platform/Types.h"

#include <condition_variable>
#include <mutex>

namespace platform
{
// A signalling object that threads wait on. An auto-reset event releases one
// waiter and clears itself; a manual-reset event stays set until cleared.
class Event
{
public:
    enum class ResetMode
    {
        Auto,
        Manual
    };
    // A timeout of kInfinite waits without limit.
    static constexpr i32 kInfinite = -1;

    explicit Event(ResetMode mode, bool initiallySet = false) : m_mode(mode), m_set(initiallySet) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Clear();
    // Waits until the event is set or `timeoutMs` elapses (0 polls). Returns
    // true when the event was set; an auto-reset event is then cleared.
    bool Wait(i32 timeoutMs);

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    ResetMode m_mode;
    bool m_set;
};
} // namespace platform
