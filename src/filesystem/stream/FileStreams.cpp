#include "filesystem/stream/FileStreams.h"

bool FileSystemInputStream::ReadLine(char* buffer, u32 size)
{
    if (!buffer || size == 0)
        return false;
    u32 length = 0;
    bool overflow = false;
    auto store = [&](char c)
    {
        if (length + 1 < size)
            buffer[length++] = c;
        else
            overflow = true;
    };

    char c = 0;
    bool havePending = false;
    char pending = 0;
    for (;;)
    {
        if (havePending)
        {
            c = pending;
            havePending = false;
        }
        else if (!ReadChar(c))
        {
            break;
        }
        if (c == '\n')
            break;
        if (c == '\r')
        {
            char next = 0;
            if (ReadChar(next))
            {
                if (next == '\n')
                    break;
                // A lone carriage return stays text; the character read
                // behind it is data too and is handled as the next one.
                pending = next;
                havePending = true;
            }
        }
        store(c);
    }
    buffer[length] = '\0';
    return !overflow && length > 0;
}
