/*
 * Appends each name and its slash through one bounded copy, so a full buffer cuts the path
 * silently, even inside a name.
 */
#include "core/containers/TreePath.h"

#include <cstring>

void BuildTreePathFromNames(const char* const* outermostFirst, i32 count, char* buffer, size_t bufferSize)
{
    if (!buffer || bufferSize == 0)
        return;
    size_t used = 0;
    buffer[0] = 0;
    auto append = [&](const char* text, size_t length)
    {
        // One byte stays reserved for the terminator, so this never wraps: with size 4, "ab" then
        // "cd" gives "ab/".
        const size_t room = bufferSize - 1 - used;
        const size_t taken = length < room ? length : room;
        std::memcpy(buffer + used, text, taken);
        used += taken;
        buffer[used] = 0;
    };
    for (i32 i = 0; i < count; ++i)
    {
        const char* name = outermostFirst[i] ? outermostFirst[i] : "";
        append(name, std::strlen(name));
        append("/", 1);
    }
}
