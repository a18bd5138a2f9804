#pragma once
#include <cstddef>

// Output for signal handlers and the moments around them: plain write(2)
// calls on a descriptor, no stdio, no allocation, no locks, so every function
// here is async-signal-safe.
namespace platform
{
// Writes every byte, retrying after interrupts; stops quietly at the first
// other failure (there is nobody left to tell).
void WriteAllSignalSafe(int fd, const char* bytes, size_t size);
// Writes `text`, `value` in decimal and a line break.
void WriteLineWithNumberSignalSafe(int fd, const char* text, unsigned value);
} // namespace platform
