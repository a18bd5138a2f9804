#pragma once
#include "platform/Types.h"

#include <atomic>
#include <thread>

namespace platform
{
// Linux limits thread names to 15 characters; longer names are cut.
inline constexpr size_t kMaxThreadNameLength = 15;

// A joinable native thread. Start and Join are called by the owner thread only.
class NativeThread
{
public:
    using Entry = void (*)(void* context);

    NativeThread() = default;
    ~NativeThread(); // joins a thread that is still running
    NativeThread(const NativeThread&) = delete;
    NativeThread& operator=(const NativeThread&) = delete;

    // Starts `entry(context)` on a new thread named `name` (may be null).
    // Returns false when the thread could not be created.
    bool Start(Entry entry, void* context, const char* name);
    // Waits for the thread to end; does nothing when none was started. A
    // thread cannot wait for itself: called on the thread itself it only
    // detaches it.
    void Join();
    // Lets the thread run on unowned: nothing will wait for it, and it ends
    // with the process at the latest. Whatever it uses must stay valid.
    void Detach();
    // True when called on this thread.
    bool IsCurrentThread() const { return m_thread.get_id() == std::this_thread::get_id(); }
    bool IsStarted() const { return m_thread.joinable(); }
    // The kernel id of the thread; 0 until the thread has begun running.
    u32 Id() const { return m_id.load(std::memory_order_acquire); }

private:
    std::thread m_thread;
    std::atomic<u32> m_id{0};
};

// The kernel id of the calling thread.
u32 CurrentThreadId();
// Names the calling thread for debuggers and `top`.
void SetCurrentThreadName(const char* name);
void SleepMilliseconds(u32 milliseconds);
// Tells the processor that the caller spins on a value another core writes.
inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}
} // namespace platform
