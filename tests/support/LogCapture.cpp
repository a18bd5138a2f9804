#include "support/LogCapture.h"

#include "core/log/GameConsole.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace
{
LogCapture* g_capture = nullptr;
// Worker threads log while the test thread logs, reads the lines and ends
// its capture: the capture pointer and every capture's lines are guarded.
std::mutex g_linesMutex;

// The formatted line (cut as the logger cuts it), recorded when a capture lives.
std::string RecordFormatted(u8 severity, u8 channel, const char* format, va_list arguments)
{
    char text[8192];
    std::vsnprintf(text, sizeof(text), format, arguments);
    LogCapture::RecordInCurrent(severity, channel, text);
    return text;
}
} // namespace

LogCapture::LogCapture()
{
    const std::lock_guard<std::mutex> lock(g_linesMutex);
    g_capture = this;
}

LogCapture::~LogCapture()
{
    // A worker may be logging right now: once the pointer is cleared under
    // the lock, no line reaches this capture any more.
    const std::lock_guard<std::mutex> lock(g_linesMutex);
    if (g_capture == this)
        g_capture = nullptr;
}

int LogCapture::Count(const std::string& fragment) const
{
    const std::lock_guard<std::mutex> lock(g_linesMutex);
    int count = 0;
    for (const Line& line : m_lines)
        count += line.text.find(fragment) != std::string::npos ? 1 : 0;
    return count;
}

std::vector<LogCapture::Line> LogCapture::Snapshot() const
{
    const std::lock_guard<std::mutex> lock(g_linesMutex);
    return m_lines;
}

std::string LogCapture::All() const
{
    const std::lock_guard<std::mutex> lock(g_linesMutex);
    std::string all;
    for (const Line& line : m_lines)
        all += line.text + "\n";
    return all;
}

void LogCapture::Clear()
{
    const std::lock_guard<std::mutex> lock(g_linesMutex);
    m_lines.clear();
}

void LogCapture::Record(u8 severity, u8 channel, std::string text)
{
    const std::lock_guard<std::mutex> lock(g_linesMutex);
    m_lines.push_back({severity, channel, std::move(text)});
}

void LogCapture::RecordInCurrent(u8 severity, u8 channel, const char* text)
{
    const std::lock_guard<std::mutex> lock(g_linesMutex);
    if (g_capture != nullptr)
        g_capture->m_lines.push_back({severity, channel, text});
}

// The logger's own functions, which every line still reaches (so a program
// can use LogCapture and the console-based captures side by side).
extern "C" void __real__ZN11GameConsole12PrintMessageEhhPKcz(u8 severity, u8 channel, const char* format,
                                                             ...);
extern "C" void __real__ZN11GameConsole17PrintErrorMessageEhPKcz(u8 channel, const char* format, ...);
extern "C" void __real__ZN11GameConsole19PrintWarningMessageEhPKcz(u8 channel, const char* format, ...);

// Link-time replacements of GameConsole::PrintMessage, PrintErrorMessage and
// PrintWarningMessage (the linker's --wrap routes the libraries' calls here).
extern "C" void __wrap__ZN11GameConsole12PrintMessageEhhPKcz(u8 severity, u8 channel, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string text = RecordFormatted(severity, channel, format, arguments);
    va_end(arguments);
    __real__ZN11GameConsole12PrintMessageEhhPKcz(severity, channel, "%s", text.c_str());
}

extern "C" void __wrap__ZN11GameConsole17PrintErrorMessageEhPKcz(u8 channel, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string text = RecordFormatted(kLogError, channel, format, arguments);
    va_end(arguments);
    __real__ZN11GameConsole17PrintErrorMessageEhPKcz(channel, "%s", text.c_str());
}

extern "C" void __wrap__ZN11GameConsole19PrintWarningMessageEhPKcz(u8 channel, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string text = RecordFormatted(kLogWarning, channel, format, arguments);
    va_end(arguments);
    __real__ZN11GameConsole19PrintWarningMessageEhPKcz(channel, "%s", text.c_str());
}
