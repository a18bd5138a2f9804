#pragma once
#include "platform/Types.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

// The words of one mesh source statement and their conversions. Each parse
// is whole-word: "1.5m" or "0x" are no numbers.
namespace databuild::meshsource
{
using Words = std::vector<std::string>;

inline bool ParseFloat(const std::string& word, float& value)
{
    if (word.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtof(word.c_str(), &end);
    return errno == 0 && end == word.c_str() + word.size() && std::isfinite(value);
}

// A whole number from 0 to `max`; hexadecimal with "0x" when `allowHex`.
inline bool ParseUnsigned(const std::string& word, u64 max, u64& value, bool allowHex = false)
{
    if (word.empty() || word[0] == '-' || word[0] == '+')
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(word.c_str(), &end, allowHex ? 0 : 10);
    return errno == 0 && end == word.c_str() + word.size() && value <= max;
}

// `count` floats from words[first].
inline bool ParseFloats(const Words& words, size_t first, size_t count, float* values)
{
    if (words.size() < first + count)
        return false;
    for (size_t i = 0; i < count; ++i)
    {
        if (!ParseFloat(words[first + i], values[i]))
            return false;
    }
    return true;
}

// "on" or "off".
inline bool ParseSwitch(const std::string& word, u8& value)
{
    if (word != "on" && word != "off")
        return false;
    value = word == "on" ? 1 : 0;
    return true;
}
} // namespace databuild::meshsource
