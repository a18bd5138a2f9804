#pragma once
#include "core/log/RepeatedMessageLimiter.h"

#include <cstdarg>
#include <mutex>

// Logs engine lines that a caller can set off without bound (one per sound
// played, one per frame) through a RepeatedMessageLimiter, as the script
// host does with script errors: each distinct line is logged its first few
// times, then its repeats are counted and summarised once a period; each
// kind of line (its severity, channel and format) has a budget of lines per
// period, which holds back lines whose text changes every time (a name, a
// count). Every summary says how many lines it stands for, so nothing goes
// unreported: pending ones come with the next line of their kind, or with
// SummariseHeldBack.
//
// Lines that pass go to GameConsole as they would without the limiter
// (errors flushed). Any thread: one lock guards the limiter.
//
// Kept in a folder of its own: compiled apart from GameConsole, its calls
// of the logger are calls like any other library's (which tests capture).
class RepeatedLineLog
{
public:
    using Clock = RepeatedMessageLimiter::Clock;

    // A budget well above what one event of the game logs of a kind (a
    // scene's missing sounds), far below a flood.
    static RepeatedMessageLimiter::Policy EnginePolicy();

    // A null clock reads the platform's monotonic clock.
    explicit RepeatedLineLog(Clock clock = nullptr);
    RepeatedLineLog(Clock clock, const RepeatedMessageLimiter::Policy& policy);
    RepeatedLineLog(const RepeatedLineLog&) = delete;
    RepeatedLineLog& operator=(const RepeatedLineLog&) = delete;

    void PrintErrorMessage(u8 channel, const char* format, ...) VX_PRINTF_FORMAT(3, 4);
    void PrintWarningMessage(u8 channel, const char* format, ...) VX_PRINTF_FORMAT(3, 4);

    // Logs the summaries of lines held back whose period has ended with no
    // later line of theirs to carry them; with `final`, every pending one
    // (at shut-down). Callers with a frame call it once a frame.
    void SummariseHeldBack(bool final);

private:
    void Print(u8 severity, u8 channel, const char* format, va_list arguments);

    std::mutex m_lock;
    RepeatedMessageLimiter m_limiter;
};
