#pragma once
#include "platform/Types.h"

#include <cstdarg>

// Capacity of the engine's path buffers, terminator included.
inline constexpr size_t kMaxPathChars = 260;

// Replaces every `from` by `to` in a zero-terminated text, in place; null
// does nothing.
void ReplaceChar(char* text, char from, char to);

// Writes the part of `path` before its last "\\" or "/" (whichever comes
// later) into `destination`, terminated; empty when it has neither. A part
// longer than `capacity` - 1 is cut short.
void GetDirectoryPart(char* destination, size_t capacity, const char* path);

// Formats into a path buffer of kMaxPathChars characters. Answers the length,
// or -1 when formatting fails or the text does not fit (the buffer then holds
// as much as fits, terminated).
int FormatPath(char* destination, const char* format, ...) VX_PRINTF_FORMAT(2, 3);
