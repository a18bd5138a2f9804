#include "platform/Thread.h"

#include <chrono>
#include <cstring>
#include <pthread.h>
#include <unistd.h>

namespace platform
{
namespace
{
void CutName(const char* name, char (&out)[kMaxThreadNameLength + 1])
{
    out[0] = 0;
    if (name)
    {
        std::strncpy(out, name, kMaxThreadNameLength);
        out[kMaxThreadNameLength] = 0;
    }
}
} // namespace

NativeThread::~NativeThread()
{
    Join();
}

bool NativeThread::Start(Entry entry, void* context, const char* name)
{
    if (m_thread.joinable() || !entry)
        return false;
    char cut[kMaxThreadNameLength + 1];
    CutName(name, cut);
    try
    {
        m_thread = std::thread(
            [this, entry, context]
            {
                m_id.store(CurrentThreadId(), std::memory_order_release);
                entry(context);
            });
    }
    catch (...)
    {
        // std::thread reports resource exhaustion by throwing; the engine's
        // convention is a false result.
        return false;
    }
    if (cut[0])
        pthread_setname_np(m_thread.native_handle(), cut);
    return true;
}

void NativeThread::Join()
{
    if (m_thread.joinable() && IsCurrentThread())
    {
        // Joining itself would never return (std::thread reports it by
        // throwing): a thread that ends its own owner runs on unowned.
        Detach();
        return;
    }
    if (m_thread.joinable())
        m_thread.join();
    m_id.store(0, std::memory_order_release);
}

void NativeThread::Detach()
{
    if (m_thread.joinable())
        m_thread.detach();
    m_id.store(0, std::memory_order_release);
}

namespace
{
// A thread's id never changes while it runs; asking the kernel each time
// costs a system call on paths that check their thread per call. A forked
// child's thread has an id of its own: the copy it inherits is forgotten.
thread_local u32 t_threadId = 0;

void ForgetThreadIdInChild()
{
    t_threadId = 0;
}

const bool g_forgetsThreadIdInChild = []
{ return pthread_atfork(nullptr, nullptr, &ForgetThreadIdInChild) == 0; }();
} // namespace

u32 CurrentThreadId()
{
    (void)g_forgetsThreadIdInChild;
    if (t_threadId == 0)
        t_threadId = static_cast<u32>(gettid());
    return t_threadId;
}

void SetCurrentThreadName(const char* name)
{
    char cut[kMaxThreadNameLength + 1];
    CutName(name, cut);
    if (cut[0])
        pthread_setname_np(pthread_self(), cut);
}

void SleepMilliseconds(u32 milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
} // namespace platform
