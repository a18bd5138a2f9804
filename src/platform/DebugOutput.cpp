#include "platform/DebugOutput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace platform
{
bool StandardStreamsShareAFile()
{
    struct stat out = {};
    struct stat err = {};
    if (fstat(STDOUT_FILENO, &out) != 0 || fstat(STDERR_FILENO, &err) != 0)
        return false;
    return out.st_dev == err.st_dev && out.st_ino == err.st_ino;
}

void WriteDebugOutputLine(const char* text, size_t length)
{
    // Checked per line: the streams may be redirected while the program runs.
    if (StandardStreamsShareAFile())
        return;
    if (text && length)
        std::fwrite(text, 1, length, stderr);
    std::fputc('\n', stderr);
}
} // namespace platform
