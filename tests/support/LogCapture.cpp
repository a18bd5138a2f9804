#include "support/LogCapture.h"

#include "core/log/GameConsole.h"

#include <cstdarg>
#include <cstdio>

namespace
{
LogCapture* g_capture = nullptr;

void RecordFormatted(u8 severity, u8 channel, const char* format, va_list arguments)
{
    if (!g_capture)
        return;
    char text[8192];
    std::vsnprintf(text, sizeof(text), format, arguments);
    g_capture->Record(severity, channel, text);
}
} // namespace

LogCapture::LogCapture()
{
    g_capture = this;
}

LogCapture::~LogCapture()
{
    g_capture = nullptr;
}

int LogCapture::Count(const std::string& fragment) const
{
    int count = 0;
    for (const Line& line : m_lines)
        count += line.text.find(fragment) != std::string::npos ? 1 : 0;
    return count;
}

std::string LogCapture::All() const
{
    std::string all;
    for (const Line& line : m_lines)
        all += line.text + "\n";
    return all;
}

void LogCapture::Record(u8 severity, u8 channel, std::string text)
{
    m_lines.push_back({severity, channel, std::move(text)});
}

// Link-time replacements of GameConsole::PrintMessage, PrintErrorMessage and
// PrintWarningMessage (the linker's --wrap routes the libraries' calls here).
extern "C" void __wrap__ZN11GameConsole12PrintMessageEhhPKcz(u8 severity, u8 channel, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    RecordFormatted(severity, channel, format, arguments);
    va_end(arguments);
}

extern "C" void __wrap__ZN11GameConsole17PrintErrorMessageEhPKcz(u8 channel, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    RecordFormatted(kLogError, channel, format, arguments);
    va_end(arguments);
}

extern "C" void __wrap__ZN11GameConsole19PrintWarningMessageEhPKcz(u8 channel, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    RecordFormatted(kLogWarning, channel, format, arguments);
    va_end(arguments);
}
