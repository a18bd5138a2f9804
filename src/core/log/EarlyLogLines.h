#pragma once
#include "platform/Types.h"

#include <string>
#include <vector>

// Lines logged in a console mode before the console thread exists, kept until
// the thread starts and takes them over. Bounded in lines and bytes, so that
// the hand-over always fits into the console thread's ring without waiting;
// lines beyond the bounds are counted, not kept. Not thread-safe: the logger
// guards it with its own lock.
class EarlyLogLines
{
public:
    static constexpr u32 kMaxLines = 256;
    static constexpr u32 kMaxTextBytes = 16 * 1'024;

    struct Line
    {
        u8 severity;
        u8 channel;
        std::string text;
    };

    // Keeps the line (its first `maxLength` characters); false when it was
    // dropped because the bounds are reached.
    bool Add(u8 severity, u8 channel, const char* text, u32 maxLength);
    // Hands every kept line over in logging order and forgets them; the
    // dropped count stays until Clear.
    std::vector<Line> Take();
    void Clear();

    u32 DroppedCount() const { return m_dropped; }

private:
    std::vector<Line> m_lines;
    u32 m_textBytes = 0;
    u32 m_dropped = 0;
};
