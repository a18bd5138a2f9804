/*
 * Edits, splits and formats zero-terminated paths in storage the caller owns, with no allocation
 * of its own.
 */
#include "core/text/PathText.h"

#include <cstdio>
#include <cstring>

void ReplaceChar(char* text, char from, char to)
{
    if (!text)
        return;
    for (char* c = text; *c; ++c)
    {
        if (*c == from)
            *c = to;
    }
}

void GetDirectoryPart(char* destination, size_t capacity, const char* path)
{
    if (!destination || capacity == 0)
        return;
    // Cleared first, so a null path or one without a separator leaves an empty text.
    destination[0] = 0;
    if (!path)
        return;
    const char* backslash = std::strrchr(path, '\\');
    const char* slash = std::strrchr(path, '/');
    const char* separator = backslash > slash ? backslash : slash;
    if (!separator)
        return;
    // The separator itself is left out: "a/b\c" gives "a/b", and "/x" gives an empty text.
    size_t length = static_cast<size_t>(separator - path);
    if (length > capacity - 1)
        length = capacity - 1;
    std::memcpy(destination, path, length);
    destination[length] = 0;
}

int FormatPath(char* destination, const char* format, ...)
{
    if (!destination)
        return -1;
    if (!format)
    {
        destination[0] = 0;
        return -1;
    }
    va_list args;
    va_start(args, format);
    // No capacity is passed in, so the destination must really hold kMaxPathChars characters.
    const int written = std::vsnprintf(destination, kMaxPathChars, format, args);
    va_end(args);
    // vsnprintf answers the length the full text would have, so 259 is the longest that fits and
    // 260 already means it was cut.
    if (written < 0 || static_cast<size_t>(written) >= kMaxPathChars)
        return -1;
    return written;
}
