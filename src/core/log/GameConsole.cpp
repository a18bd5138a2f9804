#include "core/log/GameConsole.h"

#include "core/log/GameConsoleThread.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace
{
// Formatting happens on the caller's stack; longer results are cut.
constexpr size_t kFormatBufferSize = 8'192;

std::atomic<GameConsoleThread*> g_consoleThread{nullptr};
std::atomic<GameConsole::Callback> g_callback{nullptr};
std::atomic<u8> g_minimumSeverity{0};
std::atomic<ConsoleMode> g_consoleMode{ConsoleMode::Off};

// The thread to hand a line of `severity` to, or null when it is dropped.
GameConsoleThread* Target(u8 severity)
{
    GameConsoleThread* thread = g_consoleThread.load(std::memory_order_acquire);
    if (!thread || severity < g_minimumSeverity.load(std::memory_order_relaxed))
        return nullptr;
    return thread;
}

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

bool FormatAndEmit(u8 severity, u8 channel, const char* format, va_list arguments)
{
    GameConsoleThread* thread = format ? Target(severity) : nullptr;
    if (!thread)
        return false;
    char text[kFormatBufferSize];
    std::vsnprintf(text, sizeof(text), format, arguments);
    text[sizeof(text) - 1] = 0;
    Emit(thread, severity, channel, text);
    return true;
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
    GameConsoleThread* thread = text ? Target(severity) : nullptr;
    if (!thread)
        return false;
    Emit(thread, severity, kChannelScriptConsole, text);
    return true;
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
    if (GameConsoleThread* thread = g_consoleThread.load(std::memory_order_acquire))
        thread->SendControl(code);
}

void GameConsole::SetConsoleMode(ConsoleMode mode)
{
    g_consoleMode.store(mode, std::memory_order_release);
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
        return false;
    // Published before the start so that the thread's own start-up may log.
    g_consoleThread.store(thread, std::memory_order_release);
    if (!thread->Start())
    {
        // A thread that never runs would let its ring fill up and block every
        // logging thread; log nowhere instead.
        g_consoleThread.store(nullptr, std::memory_order_release);
        delete thread;
        return false;
    }
    return true;
}

void GameConsole::DestroyThread()
{
    GameConsoleThread* thread = g_consoleThread.load(std::memory_order_acquire);
    if (!thread)
        return;
    thread->Flush();
    g_consoleThread.store(nullptr, std::memory_order_release);
    thread->Stop();
    delete thread;
}

void GameConsole::Flush()
{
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
