#include "resources/ResourceName.h"

#include "reflection/NameCompare.h"

#include <cstring>

ResourceName::ResourceName(const char* name)
{
    const size_t length = name != nullptr ? strnlen(name, kNameBufferSize - 1) : 0;
    std::memcpy(m_name, name != nullptr ? name : "", length);
    m_name[length] = '\0';
    m_length = static_cast<u32>(length);
    char* const end = m_name + length;
    for (char* c = m_name;
         (c = static_cast<char*>(std::memchr(c, '\\', static_cast<size_t>(end - c)))) != nullptr;)
        *c++ = '/';
}

int CompareResourceNames(const char* a, const char* b)
{
    return CompareNamesNoCase(a, b);
}
