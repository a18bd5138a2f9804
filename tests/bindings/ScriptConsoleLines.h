#pragma once
#include "core/log/GameConsole.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <mutex>
#include <string>
#include <vector>

// What scripts print through the logger's plain entry points (GameConsole
// Print, PrintWarning, PrintError), which LogCapture does not see: the
// script-channel lines as the console thread hands them to the console
// callback, with their severities. One at a time.
class ScriptConsoleLines
{
public:
    struct Line
    {
        u8 severity;
        std::string text;
    };

    ScriptConsoleLines() : m_capture(m_home.Path()) { GameConsole::SetCallback(&Record); }
    ~ScriptConsoleLines()
    {
        GameConsole::SetCallback(nullptr);
        Lines().clear();
    }
    ScriptConsoleLines(const ScriptConsoleLines&) = delete;
    ScriptConsoleLines& operator=(const ScriptConsoleLines&) = delete;

    // The lines so far (the console thread is flushed first).
    std::vector<Line> Get()
    {
        GameConsole::Flush();
        const std::lock_guard<std::mutex> lock(Mutex());
        return Lines();
    }
    int Count(const std::string& text)
    {
        int count = 0;
        for (const Line& line : Get())
            count += line.text == text ? 1 : 0;
        return count;
    }

private:
    static std::vector<Line>& Lines()
    {
        static std::vector<Line> lines;
        return lines;
    }
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static void Record(u8 severity, u8 /*channel*/, const char* text)
    {
        const std::lock_guard<std::mutex> lock(Mutex());
        Lines().push_back({severity, text ? text : ""});
    }

    testsupport::TempHome m_home;
    testsupport::ConsoleCapture m_capture;
};
