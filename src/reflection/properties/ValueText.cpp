/*
 * Formats and parses the text form of property values. The writers cut text to fit the buffer,
 * keep it terminated and return the number of characters stored. The parsers take the number at
 * the front, ignore what follows it, and treat null as text without a number.
 */
#include "reflection/properties/ValueText.h"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

u32 FormatValue(char* buffer, u32 size, const char* format, ...)
{
    if (buffer == nullptr || size == 0)
    {
        return 0;
    }
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    if (written < 0)
    {
        buffer[0] = 0;
        return 0;
    }
    // vsnprintf returns the full length even when it cuts: "12345" with a size of 4 stores "123"
    // and returns 5, so 3 is reported.
    return static_cast<u32>(written) < size ? static_cast<u32>(written) : size - 1;
}

u32 CopyValueText(const char* text, char* buffer, u32 size)
{
    if (buffer == nullptr || size == 0)
    {
        return 0;
    }
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    // `size` is at least 1 here, so size - 1 cannot wrap around.
    const u32 copied = length < size - 1 ? static_cast<u32>(length) : size - 1;
    if (copied > 0)
    {
        std::memcpy(buffer, text, copied);
    }
    buffer[copied] = 0;
    return copied;
}

i64 ParseLeadingInteger(const char* text)
{
    if (text == nullptr)
    {
        return 0;
    }
    errno = 0;
    const long long value = std::strtoll(text, nullptr, 10);
    return static_cast<i64>(value);
}

// Tells a real "0" from text without a number, since ParseLeadingInteger gives 0 for both. "-5"
// passes; "- 5" and "" do not.
bool HasLeadingInteger(const char* text)
{
    if (text == nullptr)
    {
        return false;
    }
    // The blanks strtoll skips, then an optional sign.
    while (std::isspace(static_cast<unsigned char>(*text)) != 0)
    {
        ++text;
    }
    if (*text == '+' || *text == '-')
    {
        ++text;
    }
    return *text >= '0' && *text <= '9';
}

float ParseLeadingFloat(const char* text)
{
    if (text == nullptr)
    {
        return 0.0f;
    }
    return std::strtof(text, nullptr);
}

int ParseFloats(const char* text, float* values, int count)
{
    if (text == nullptr)
    {
        return 0;
    }
    const char* cursor = text;
    int read = 0;
    while (read < count)
    {
        char* end = nullptr;
        const float value = std::strtof(cursor, &end);
        // strtof leaves `end` at the start when it finds no number: "1 2.5 x" with a count of 3
        // returns 2, and values[2] stays untouched.
        if (end == cursor)
        {
            break;
        }
        values[read++] = value;
        cursor = end;
    }
    return read;
}
