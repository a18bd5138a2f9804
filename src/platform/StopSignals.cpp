#include "platform/StopSignals.h"

#include "platform/SignalSafeWrite.h"
#include "platform/Thread.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>

namespace platform
{
namespace
{
constexpr int kStopSignals[] = {SIGTERM, SIGINT};
constexpr int kStopSignalCount = sizeof(kStopSignals) / sizeof(kStopSignals[0]);
constexpr const char* kWatchdogName = "StopWatchdog";
// How long the watchdog waits, at most, before it looks again at a signal
// counted but not yet recorded.
constexpr u32 kRecordWaitMs = 5;

// Written by the signal handler: lock-free atomics only (async-signal-safe).
std::atomic<int> g_signalCount{0};
std::atomic<int> g_firstSignal{0};
std::atomic<int> g_secondSignal{0};
// Set by the main loop when it took the first signal.
std::atomic<bool> g_taken{false};
std::atomic<bool> g_quitWatchdog{false};
std::atomic<bool> g_installed{false};
// Posted by the handler (sem_post is async-signal-safe), TakeStopRequest
// and Uninstall: the watchdog looks at the state again.
sem_t g_wake;
// Posted by the log hook's thread when the hook returned.
sem_t g_hookDone;

StopSignalOptions g_options;
struct sigaction g_previousStop[kStopSignalCount];
struct sigaction g_previousPipe;
// Held on the heap and never destroyed while running: a process that ends
// with the handlers still installed must not join the watchdog on its way out.
NativeThread* g_watchdog = nullptr;

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

const char* SignalName(int signal)
{
    return signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "signal";
}

void OnStopSignal(int signal)
{
    const int savedErrno = errno;
    const int count = g_signalCount.fetch_add(1) + 1;
    if (count == 1)
        g_firstSignal.store(signal);
    else if (count == 2)
        g_secondSignal.store(signal);
    else
    {
        // The watchdog is already ending the process and something holds it
        // up (its log hook): end here.
        WriteLineWithNumberSignalSafe(STDERR_FILENO, "Stopped at once by a third stop signal ",
                                      static_cast<unsigned>(signal));
        _exit(128 + signal);
    }
    sem_post(&g_wake);
    errno = savedErrno;
}

timespec DeadlineAfter(u32 milliseconds)
{
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += static_cast<time_t>(milliseconds / 1'000);
    deadline.tv_nsec += static_cast<long>(milliseconds % 1'000) * 1'000'000L;
    if (deadline.tv_nsec >= 1'000'000'000L)
    {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1'000'000'000L;
    }
    return deadline;
}

bool IsPast(const timespec& deadline)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec > deadline.tv_sec || (now.tv_sec == deadline.tv_sec && now.tv_nsec >= deadline.tv_nsec);
}

struct HookCall
{
    int signal;
    ForcedStopReason reason;
};
HookCall g_hookCall{};

void* RunLogHook(void*)
{
    g_options.logForcedStop(g_hookCall.signal, g_hookCall.reason);
    sem_post(&g_hookDone);
    return nullptr;
}

[[noreturn]] void ForceStop(int signal, ForcedStopReason reason)
{
    char line[160];
    if (reason == ForcedStopReason::SecondSignal)
        std::snprintf(line, sizeof(line), "Stopped by a second stop signal (%s, %d)\n", SignalName(signal),
                      signal);
    else if (reason == ForcedStopReason::CloseTooLong)
        std::snprintf(line, sizeof(line), "Stopped by %s (%d): the close did not end within %u ms\n",
                      SignalName(signal), signal, g_options.closeTimeoutMs);
    else
        std::snprintf(line, sizeof(line), "Stopped by %s (%d): the main loop did not answer within %u ms\n",
                      SignalName(signal), signal, g_options.answerTimeoutMs);
    WriteAllSignalSafe(STDERR_FILENO, line, std::strlen(line));

    if (g_options.logForcedStop != nullptr)
    {
        // On a thread of its own, so a logger that never returns cannot
        // keep the process alive.
        g_hookCall = {signal, reason};
        pthread_attr_t attributes;
        pthread_t hookThread;
        if (pthread_attr_init(&attributes) == 0)
        {
            pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
            if (pthread_create(&hookThread, &attributes, &RunLogHook, nullptr) == 0)
            {
                const timespec deadline = DeadlineAfter(kLogHookWaitMs);
                while (sem_clockwait(&g_hookDone, CLOCK_MONOTONIC, &deadline) != 0 && errno == EINTR)
                {
                }
            }
            pthread_attr_destroy(&attributes);
        }
    }
    _exit(128 + signal);
}

void WaitForWake(const timespec* deadline)
{
    if (deadline != nullptr)
        sem_clockwait(&g_wake, CLOCK_MONOTONIC, deadline);
    else
        sem_wait(&g_wake);
}

void WatchdogMain(void*)
{
    bool deadlineSet = false;
    timespec deadline{};
    bool closeDeadlineSet = false;
    timespec closeDeadline{};
    while (!g_quitWatchdog.load())
    {
        const int count = g_signalCount.load();
        // The handler counts a signal before it records which one it was
        // (and posts the wake after): a record still zero is not written yet.
        if ((count >= 1 && g_firstSignal.load() == 0) || (count >= 2 && g_secondSignal.load() == 0))
        {
            const timespec soon = DeadlineAfter(kRecordWaitMs);
            WaitForWake(&soon);
            continue;
        }
        if (count >= 2)
            ForceStop(g_secondSignal.load(), ForcedStopReason::SecondSignal);
        if (count == 1 && !g_taken.load())
        {
            if (!deadlineSet)
            {
                deadline = DeadlineAfter(g_options.answerTimeoutMs);
                deadlineSet = true;
            }
            if (IsPast(deadline))
                ForceStop(g_firstSignal.load(), ForcedStopReason::Unanswered);
            WaitForWake(&deadline);
            continue;
        }
        if (count == 1 && g_options.closeTimeoutMs > 0)
        {
            // Taken: the close runs now, and a hook of it may never return.
            if (!closeDeadlineSet)
            {
                closeDeadline = DeadlineAfter(g_options.closeTimeoutMs);
                closeDeadlineSet = true;
            }
            if (IsPast(closeDeadline))
                ForceStop(g_firstSignal.load(), ForcedStopReason::CloseTooLong);
            WaitForWake(&closeDeadline);
            continue;
        }
        WaitForWake(nullptr);
    }
}

void StopWatchdog()
{
    g_quitWatchdog.store(true);
    sem_post(&g_wake);
    g_watchdog->Join();
    delete g_watchdog;
    g_watchdog = nullptr;
    sem_destroy(&g_hookDone);
    sem_destroy(&g_wake);
}

void RestoreActions()
{
    for (int i = 0; i < kStopSignalCount; ++i)
        sigaction(kStopSignals[i], &g_previousStop[i], nullptr);
    sigaction(SIGPIPE, &g_previousPipe, nullptr);
}
} // namespace

bool InstallStopSignals(const StopSignalOptions& options)
{
    if (g_installed.load())
        return false;
    g_options = options;
    g_signalCount.store(0);
    g_firstSignal.store(0);
    g_secondSignal.store(0);
    g_taken.store(false);
    g_quitWatchdog.store(false);
    if (sem_init(&g_wake, 0, 0) != 0)
        return false;
    if (sem_init(&g_hookDone, 0, 0) != 0)
    {
        sem_destroy(&g_wake);
        return false;
    }
    g_watchdog = new NativeThread();
    if (g_watchdog == nullptr || !g_watchdog->Start(&WatchdogMain, nullptr, kWatchdogName))
    {
        delete g_watchdog;
        g_watchdog = nullptr;
        sem_destroy(&g_hookDone);
        sem_destroy(&g_wake);
        return false;
    }

    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : kStopSignals)
        sigaddset(&action.sa_mask, signal);
    // Interrupted system calls resume: the main loop learns of the signal
    // by polling, not through EINTR.
    action.sa_flags = SA_RESTART;
    bool ok = true;
    for (int i = 0; i < kStopSignalCount; ++i)
        ok = sigaction(kStopSignals[i], &action, &g_previousStop[i]) == 0 && ok;

    struct sigaction ignore;
    std::memset(&ignore, 0, sizeof(ignore));
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ok = sigaction(SIGPIPE, &ignore, &g_previousPipe) == 0 && ok;
    if (!ok)
    {
        RestoreActions();
        StopWatchdog();
        return false;
    }
    g_installed.store(true);
    return true;
}

void UninstallStopSignals()
{
    if (!g_installed.load())
        return;
    RestoreActions();
    StopWatchdog();
    g_installed.store(false);
}

bool AreStopSignalsInstalled()
{
    return g_installed.load();
}

bool TakeStopRequest()
{
    if (!g_installed.load() || g_signalCount.load() == 0 || g_taken.exchange(true))
        return false;
    sem_post(&g_wake);
    return true;
}

StopSignalScope::StopSignalScope(const StopSignalOptions& options)
{
    if (!AreStopSignalsInstalled())
        m_installed = InstallStopSignals(options);
}

StopSignalScope::~StopSignalScope()
{
    if (m_installed)
        UninstallStopSignals();
}
} // namespace platform
