#pragma once
#include "platform/Types.h"

#include <string>
#include <vector>

// Records the lines the code under test logs while an instance lives. The
// test program is linked so that the libraries' calls of the logger's print
// functions arrive here (vx_log_capture in support/CMakeLists.txt); every
// line then goes on to the logger, recorded or not, so ConsoleCapture keeps
// working in the same program.
class LogCapture
{
public:
    struct Line
    {
        u8 severity;
        u8 channel;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Only once the threads that log are quiet (flushed or stopped); the
    // queries below may run while they still log.
    const std::vector<Line>& Lines() const { return m_lines; }
    // A copy of the lines taken under the capture's lock: safe while other
    // threads still log.
    std::vector<Line> Snapshot() const;
    // Lines whose text contains `fragment`.
    int Count(const std::string& fragment) const;
    bool Contains(const std::string& fragment) const { return Count(fragment) > 0; }
    std::string All() const;
    void Clear();

    void Record(u8 severity, u8 channel, std::string text);

    // Hands a line to the capture that lives now, if any; any thread.
    static void RecordInCurrent(u8 severity, u8 channel, const char* text);

private:
    std::vector<Line> m_lines;
};
