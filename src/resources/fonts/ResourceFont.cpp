#include "resources/fonts/ResourceFont.h"

ResourceFont::ResourceFont(const char* name) : Resource(name)
{
    const char* own = GetName();
    for (u32 i = 0; own != nullptr && own[i] != '\0' && i < kMaxLowerCaseName; ++i)
    {
        const char c = own[i];
        m_lowerCaseName[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
}
