#pragma once
#include "platform/Types.h"

#include <cstdarg>

inline constexpr size_t kFormatString256Size = 256;

// printf-style formatting into a caller buffer of kFormatString256Size
// characters. Answers the characters written, or -1 when formatting fails or
// the text with its terminator does not fit (the buffer then holds as much as
// fits, terminated).
int FormatString256(char* buffer, const char* format, ...) VX_PRINTF_FORMAT(2, 3);
int FormatString256V(char* buffer, const char* format, va_list args) VX_PRINTF_FORMAT(2, 0);
