#include "platform/SignalSafeWrite.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace platform
{
void WriteAllSignalSafe(int fd, const char* bytes, size_t size)
{
    while (size > 0)
    {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
}

void WriteLineWithNumberSignalSafe(int fd, const char* text, unsigned value)
{
    char digits[12];
    size_t count = 0;
    do
    {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && count < sizeof(digits));
    char line[12 + 1];
    size_t at = 0;
    while (count > 0)
        line[at++] = digits[--count];
    line[at++] = '\n';
    WriteAllSignalSafe(fd, text, std::strlen(text));
    WriteAllSignalSafe(fd, line, at);
}
} // namespace platform
