/*
 * Rejects the special whole names first, then scans byte by byte up to the terminator.
 */
#include "localization/PlainPathComponent.h"

#include <cstring>

bool IsPlainPathComponent(const char* name)
{
    if (name == nullptr || name[0] == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return false;
    for (const char* c = name; *c != '\0'; ++c)
    {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and count as below
        // 0x20.
        const unsigned char unit = static_cast<unsigned char>(*c);
        if (unit < 0x20 || unit == 0x7F || unit == '/' || unit == '\\' || unit == ':')
            return false;
    }
    return true;
}
