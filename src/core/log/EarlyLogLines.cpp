/*
 * Add fills a store bounded by two limits, and Take or Clear empties it.
 */
#include "core/log/EarlyLogLines.h"

#include <algorithm>
#include <cstring>

bool EarlyLogLines::Add(u8 severity, u8 channel, const char* text, u32 maxLength)
{
    if (!text)
        return false;
    const size_t length = std::min<size_t>(std::strlen(text), maxLength);
    // The cut length counts: with 16,380 bytes kept, a 4-byte line still fits and a 5-byte one is
    // dropped.
    if (m_lines.size() >= kMaxLines || m_textBytes + length > kMaxTextBytes)
    {
        ++m_dropped;
        return false;
    }
    m_lines.push_back({severity, channel, std::string(text, length)});
    m_textBytes += static_cast<u32>(length);
    return true;
}

std::vector<EarlyLogLines::Line> EarlyLogLines::Take()
{
    std::vector<Line> lines;
    // The swap hands the strings over uncopied and leaves m_lines empty for further Add calls.
    lines.swap(m_lines);
    m_textBytes = 0;
    return lines;
}

void EarlyLogLines::Clear()
{
    m_lines.clear();
    m_textBytes = 0;
    m_dropped = 0;
}
