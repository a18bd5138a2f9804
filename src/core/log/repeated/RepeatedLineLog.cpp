/*
 * Turns printf-style calls into log lines that pass through a shared limiter. Print formats the
 * text, builds a source key from severity, channel and format, and asks the limiter for a verdict
 * under the lock; SummariseHeldBack collects overdue counts under the same lock. Both gather
 * finished lines in a local vector and hand them to GameConsole after the lock is left.
 */
#include "core/log/repeated/RepeatedLineLog.h"

#include "core/log/GameConsole.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// As the logger cuts its lines.
constexpr size_t kRepeatedLineBufferSize = 8'192;

// The limiter's source of a line: its severity and channel, then its format.
std::string RepeatedLineSource(u8 severity, u8 channel, const char* format)
{
    // The contents of the format count, not its address, so two call sites with equal formats on
    // the same severity and channel share one budget.
    std::string source;
    source.push_back(static_cast<char>(severity));
    source.push_back(static_cast<char>(channel));
    source.append(format);
    return source;
}

long long RoundedSeconds(i64 milliseconds)
{
    // Rounds to the nearest second for the non-negative spans used here: 1,499 ms gives 1 and
    // 1,500 ms gives 2.
    return static_cast<long long>((milliseconds + 500) / 1'000);
}

// One line to log once the lock is left.
struct HeldLine
{
    u8 severity = 0;
    u8 channel = 0;
    std::string text;
};

HeldLine RepeatedLineSummary(std::string_view source, std::string_view text, u32 heldBack, i64 heldForMs)
{
    char line[kRepeatedLineBufferSize];
    // The precision bounds the read to the view's length, since a string_view need not end in a
    // zero byte.
    std::snprintf(line, sizeof(line), "%.*s (repeated %u more times in %lld s, not logged)",
                  static_cast<int>(text.size()), text.data(), heldBack, RoundedSeconds(heldForMs));
    return {static_cast<u8>(source[0]), static_cast<u8>(source[1]), line};
}

HeldLine HeldKindSummary(std::string_view source, u32 heldBack, i64 heldForMs)
{
    // Skips the severity and channel bytes. The rest is printed as data, so its conversions show
    // as written: 7 more lines like "Missing %s" in 60 s.
    const std::string_view format = source.substr(2);
    char line[kRepeatedLineBufferSize];
    std::snprintf(line, sizeof(line), "%u more lines like \"%.*s\" in %lld s (not logged: too many)",
                  heldBack, static_cast<int>(format.size()), format.data(), RoundedSeconds(heldForMs));
    return {static_cast<u8>(source[0]), static_cast<u8>(source[1]), line};
}

void EmitHeldLine(const HeldLine& line)
{
    // The text is finished: never a format.
    if (line.severity == kLogError)
        GameConsole::PrintErrorMessage(line.channel, "%s", line.text.c_str());
    else if (line.severity == kLogWarning)
        GameConsole::PrintWarningMessage(line.channel, "%s", line.text.c_str());
    else
        GameConsole::PrintMessage(line.severity, line.channel, "%s", line.text.c_str());
}
} // namespace

RepeatedMessageLimiter::Policy RepeatedLineLog::EnginePolicy()
{
    RepeatedMessageLimiter::Policy policy;
    // Raises the budget from the default 10; the 3 free repeats, the 60,000 ms period and the 256
    // tracked pairs stay as Policy sets them.
    policy.maxLinesPerSource = 32;
    return policy;
}

RepeatedLineLog::RepeatedLineLog(Clock clock) : RepeatedLineLog(clock, EnginePolicy()) {}

RepeatedLineLog::RepeatedLineLog(Clock clock, const RepeatedMessageLimiter::Policy& policy)
    : m_limiter(clock, policy)
{
}

void RepeatedLineLog::PrintErrorMessage(u8 channel, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Print(kLogError, channel, format, arguments);
    va_end(arguments);
}

void RepeatedLineLog::PrintWarningMessage(u8 channel, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Print(kLogWarning, channel, format, arguments);
    va_end(arguments);
}

void RepeatedLineLog::Print(u8 severity, u8 channel, const char* format, va_list arguments)
{
    if (format == nullptr)
        return;
    char text[kRepeatedLineBufferSize];
    // The limiter sees the text after this cut, so lines of one kind that differ only beyond 8,191
    // characters count as repeats of each other.
    std::vsnprintf(text, sizeof(text), format, arguments);
    text[sizeof(text) - 1] = '\0';
    const std::string source = RepeatedLineSource(severity, channel, format);

    // GameConsole is called without m_lock held: a slow write does not stall other threads at the
    // limiter, and a call that came back into this object would not deadlock on the non-recursive
    // mutex.
    std::vector<HeldLine> lines;
    {
        std::lock_guard lock(m_lock);
        const RepeatedMessageLimiter::Verdict verdict = m_limiter.Admit(source, text);
        // Summaries go in ahead of the current line because they speak of earlier ones.
        if (verdict.sourceHeldBack != 0)
            lines.push_back(HeldKindSummary(source, verdict.sourceHeldBack, verdict.sourceHeldForMs));
        if (verdict.heldBack != 0)
            lines.push_back(RepeatedLineSummary(source, text, verdict.heldBack, verdict.heldForMs));
        if (verdict.log)
            lines.push_back({severity, channel, text});
    }
    for (const HeldLine& line : lines)
        EmitHeldLine(line);
}

// Walks every tracked pair and source under the lock, even when nothing is pending. Summaries
// taken here are not charged to a source's budget.
void RepeatedLineLog::SummariseHeldBack(bool final)
{
    std::vector<HeldLine> lines;
    {
        std::lock_guard lock(m_lock);
        // The callback's views point into the limiter's map keys, so the text is copied into a
        // HeldLine before the lock is released.
        m_limiter.TakeOverdue(final,
                              [&](std::string_view source, std::string_view text, u32 heldBack, i64 heldForMs)
                              { lines.push_back(RepeatedLineSummary(source, text, heldBack, heldForMs)); });
        m_limiter.TakeOverdueSources(final, [&](std::string_view source, u32 heldBack, i64 heldForMs)
                                     { lines.push_back(HeldKindSummary(source, heldBack, heldForMs)); });
    }
    for (const HeldLine& line : lines)
        EmitHeldLine(line);
}
