#include "core/containers/FormatString.h"

#include <cstdio>

int FormatString256V(char* buffer, const char* format, va_list args)
{
    if (!buffer)
        return -1;
    if (!format)
    {
        buffer[0] = 0;
        return -1;
    }
    const int written = std::vsnprintf(buffer, kFormatString256Size, format, args);
    if (written < 0 || static_cast<size_t>(written) >= kFormatString256Size)
        return -1;
    return written;
}

int FormatString256(char* buffer, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int written = FormatString256V(buffer, format, args);
    va_end(args);
    return written;
}
