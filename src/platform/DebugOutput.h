#pragma once
#include <cstddef>

namespace platform
{
// The debugger's output on this platform: standard error. A line goes there
// only when standard error is not the same file as standard output (one
// terminal, or "2>&1" into one file), where the caller's own copy of the
// line already appears; otherwise every line would show twice. Appends a
// line feed. Any thread.
void WriteDebugOutputLine(const char* text, size_t length);

// Whether standard output and standard error lead to the same file or device.
bool StandardStreamsShareAFile();
} // namespace platform
