#include "core/log/GameConsole.h"

#include "core/log/EarlyLogLines.h"
#include "core/log/GameConsoleThread.h"

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <thread>

namespace
{
// Formatting happens on the caller's stack; longer results are cut.
constexpr size_t kFormatBufferSize = 8'192;

std::atomic<GameConsoleThread*> g_consoleThread{nullptr};
// Calls that may be using the published thread right now, on any thread.
// DestroyThread unpublishes the thread, then waits for this to reach zero
// before it deletes the thread: a worker that read the pointer just before
// it was cleared still finishes its post on a live object.
std::atomic<u32> g_postsInFlight{0};
std::atomic<GameConsole::Callback> g_callback{nullptr};
std::atomic<u8> g_minimumSeverity{0};
std::atomic<ConsoleMode> g_consoleMode{ConsoleMode::Off};

// Lines logged in a console mode before the console thread exists. The lock
// also orders them before every line posted once the thread is published.
std::mutex g_earlyMutex;
EarlyLogLines g_earlyLines;
// From choosing a console mode until the thread starts (or the logger shuts
// down); written under g_earlyMutex, read without it.
std::atomic<bool> g_collectingEarly{false};

// Marks the calling thread as using the published console thread for the
// life of the scope. Sequentially consistent, against the pointer's store in
// DestroyThread: either the caller reads the cleared pointer, or the
// destroyer sees the caller counted.
class PostInFlight
{
public:
    PostInFlight() { g_postsInFlight.fetch_add(1); }
    ~PostInFlight() { g_postsInFlight.fetch_sub(1); }
    PostInFlight(const PostInFlight&) = delete;
    PostInFlight& operator=(const PostInFlight&) = delete;
};

bool PassesSeverity(u8 severity)
{
    return severity >= g_minimumSeverity.load(std::memory_order_relaxed);
}

// Keeps a line logged while no thread is published. Answers the thread when
// it was published meanwhile (the caller posts the line to it instead).
GameConsoleThread* KeepEarlyLine(u8 severity, u8 channel, const char* text)
{
    std::lock_guard lock(g_earlyMutex);
    if (GameConsoleThread* thread = g_consoleThread.load(std::memory_order_acquire))
        return thread;
    if (g_collectingEarly.load(std::memory_order_relaxed))
        g_earlyLines.Add(severity, channel, text, GameConsoleThread::kMaxLineLength);
    return nullptr;
}

void StopCollectingEarlyLines()
{
    std::lock_guard lock(g_earlyMutex);
    g_collectingEarly.store(false, std::memory_order_relaxed);
    g_earlyLines.Clear();
}

// A console thread that the exit handlers found still running. Kept here,
// never deleted: a thread that loaded the pointer before it was cleared may
// still post to it.
std::atomic<GameConsoleThread*> g_threadLeftAtExit{nullptr};

// exit() outside the normal close skips the platform shut-down: the console
// thread is then ended here, writing the lines posted so far and closing the
// log, within a bound. Defined after the early lines and their lock, so it is
// destroyed before them.
struct ConsoleThreadExitStop
{
    ConsoleThreadExitStop() = default;
    ConsoleThreadExitStop(const ConsoleThreadExitStop&) = delete;
    ConsoleThreadExitStop& operator=(const ConsoleThreadExitStop&) = delete;
    ~ConsoleThreadExitStop()
    {
        StopCollectingEarlyLines();
        GameConsoleThread* thread = g_consoleThread.exchange(nullptr, std::memory_order_acq_rel);
        if (!thread)
            return;
        g_threadLeftAtExit.store(thread, std::memory_order_release);
        thread->StopWithin(BaseThread::kDestructorStopMilliseconds);
    }
} g_consoleThreadExitStop;

// Posts one finished line and feeds the in-game console for channel 4.
void Emit(GameConsoleThread* thread, u8 severity, u8 channel, const char* text)
{
    thread->WriteLine(severity, channel, text);
    if (channel == kChannelScriptConsole)
    {
        const GameConsole::Callback callback = g_callback.load(std::memory_order_acquire);
        if (callback)
            callback(severity, channel, text);
    }
}

// Posts `text` to the console thread, or keeps it until the thread starts.
// Answers whether it was posted.
bool EmitOrKeep(GameConsoleThread* thread, u8 severity, u8 channel, const char* text)
{
    if (!thread)
        thread = KeepEarlyLine(severity, channel, text);
    if (!thread)
        return false;
    Emit(thread, severity, channel, text);
    return true;
}

// Whether a line of `severity` goes anywhere: to the thread, or kept early.
bool IsWanted(u8 severity, GameConsoleThread*& thread)
{
    // The thread is published before collecting ends; read in the opposite
    // order, a line always finds one of the two.
    const bool collecting = g_collectingEarly.load();
    thread = g_consoleThread.load();
    return PassesSeverity(severity) && (thread || collecting);
}

bool FormatAndEmit(u8 severity, u8 channel, const char* format, va_list arguments)
{
    const PostInFlight posting;
    GameConsoleThread* thread = nullptr;
    if (!format || !IsWanted(severity, thread))
        return false;
    char text[kFormatBufferSize];
    std::vsnprintf(text, sizeof(text), format, arguments);
    text[sizeof(text) - 1] = 0;
    return EmitOrKeep(thread, severity, channel, text);
}
} // namespace

void GameConsole::PrintMessage(u8 severity, u8 channel, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    FormatAndEmit(severity, channel, format, arguments);
    va_end(arguments);
}

void GameConsole::PrintErrorMessage(u8 channel, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const bool posted = FormatAndEmit(kLogError, channel, format, arguments);
    va_end(arguments);
    if (posted)
        Flush();
}

void GameConsole::PrintWarningMessage(u8 channel, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    FormatAndEmit(kLogWarning, channel, format, arguments);
    va_end(arguments);
}

namespace
{
bool EmitPlain(u8 severity, const char* text)
{
    const PostInFlight posting;
    GameConsoleThread* thread = nullptr;
    if (!text || !IsWanted(severity, thread))
        return false;
    return EmitOrKeep(thread, severity, kChannelScriptConsole, text);
}
} // namespace

void GameConsole::Print(const char* text)
{
    EmitPlain(kLogInfo, text);
}

void GameConsole::PrintWarning(const char* text)
{
    EmitPlain(kLogWarning, text);
}

void GameConsole::PrintError(const char* text)
{
    if (EmitPlain(kLogError, text))
        Flush();
}

void GameConsole::SendControl(u8 code)
{
    const PostInFlight posting;
    if (GameConsoleThread* thread = g_consoleThread.load(std::memory_order_acquire))
        thread->SendControl(code);
}

void GameConsole::SetConsoleMode(ConsoleMode mode)
{
    g_consoleMode.store(mode, std::memory_order_release);
    if (mode == ConsoleMode::Off)
    {
        StopCollectingEarlyLines();
        return;
    }
    std::lock_guard lock(g_earlyMutex);
    if (!g_consoleThread.load(std::memory_order_acquire))
        g_collectingEarly.store(true, std::memory_order_relaxed);
}

ConsoleMode GameConsole::GetConsoleMode()
{
    return g_consoleMode.load(std::memory_order_acquire);
}

void GameConsole::SetCallback(Callback callback)
{
    g_callback.store(callback, std::memory_order_release);
}

void GameConsole::SetMinimumSeverity(u8 severity)
{
    g_minimumSeverity.store(severity, std::memory_order_relaxed);
}

bool GameConsole::CreateThread(const char* logFileName)
{
    if (!IsConsoleMode())
        return false;
    if (g_consoleThread.load(std::memory_order_acquire))
        return true;
    GameConsoleThread* thread = new GameConsoleThread(logFileName);
    if (!thread)
    {
        StopCollectingEarlyLines();
        return false;
    }
    // Held until the thread is published: lines logged meanwhile, the
    // thread's own start-up lines included, wait and follow the early ones.
    std::lock_guard lock(g_earlyMutex);
    if (!thread->Start())
    {
        // A thread that never runs would let its ring fill up and block every
        // logging thread; log nowhere instead.
        delete thread;
        g_collectingEarly.store(false, std::memory_order_relaxed);
        g_earlyLines.Clear();
        return false;
    }
    // The early lines are bounded well below the ring's size, so these posts
    // never wait for the thread.
    for (const EarlyLogLines::Line& line : g_earlyLines.Take())
        thread->WriteLine(line.severity, line.channel, line.text.c_str());
    if (const u32 dropped = g_earlyLines.DroppedCount())
    {
        char note[128];
        std::snprintf(note, sizeof(note),
                      "GameConsole - %u lines logged before the console thread started were dropped",
                      dropped);
        thread->WriteLine(kLogWarning, kChannelGeneral, note);
    }
    g_earlyLines.Clear();
    g_consoleThread.store(thread);
    g_collectingEarly.store(false);
    return true;
}

void GameConsole::DestroyThread()
{
    // Lines logged from here on have no thread to go to.
    StopCollectingEarlyLines();
    GameConsoleThread* thread = g_consoleThread.load(std::memory_order_acquire);
    if (!thread)
        return;
    thread->Flush();
    g_consoleThread.store(nullptr);
    // Posts that read the pointer before it was cleared finish first; the
    // thread still runs, so a post waiting for room in its ring gets it.
    // One that does not finish in time (a callback that never returns)
    // keeps the thread alive: it is stopped and left, never deleted.
    const auto waitEnd = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(BaseThread::kDestructorStopMilliseconds);
    while (g_postsInFlight.load() != 0)
    {
        if (std::chrono::steady_clock::now() > waitEnd)
        {
            g_threadLeftAtExit.store(thread, std::memory_order_release);
            thread->StopWithin(BaseThread::kDestructorStopMilliseconds);
            return;
        }
        std::this_thread::yield();
    }
    thread->Stop();
    delete thread;
}

void GameConsole::ConnectExternalConsoleWhenConfigured()
{
    if (GameConsoleThread* thread = g_consoleThread.load(std::memory_order_acquire))
        thread->RequestLinkWhenConfigured();
}

void GameConsole::Flush()
{
    const PostInFlight posting;
    if (GameConsoleThread* thread = g_consoleThread.load(std::memory_order_acquire))
        thread->Flush();
}

GameConsoleThread* GameConsole::Thread()
{
    return g_consoleThread.load(std::memory_order_acquire);
}

void LogChannel10Error(const char* text)
{
    // The text is data, never a format.
    if (text)
        GameConsole::PrintErrorMessage(kChannelLocalisation, "%s", text);
}
