#include "core/containers/SharedCString.h"

#include "core/memory/Memory.h"

#include <cstring>

namespace
{
i32* CountOf(char* text)
{
    return reinterpret_cast<i32*>(text - sizeof(i32));
}
} // namespace

SharedCString& SharedCString::operator=(const SharedCString& other)
{
    if (m_text != other.m_text)
    {
        char* text = other.m_text;
        if (text)
            *CountOf(text) += 1;
        Release();
        m_text = text;
    }
    return *this;
}

void SharedCString::Set(const char* text)
{
    Release();
    if (!text || text[0] == 0)
        return;
    const size_t length = std::strlen(text);
    char* block = static_cast<char*>(MemAlloc(length + 5));
    if (!block)
        return;
    const i32 one = 1;
    std::memcpy(block, &one, sizeof(one));
    std::memcpy(block + 4, text, length + 1);
    m_text = block + 4;
}

void SharedCString::AddRef()
{
    if (m_text)
        *CountOf(m_text) += 1;
}

void SharedCString::Release()
{
    if (!m_text)
        return;
    char* text = m_text;
    m_text = nullptr;
    if (--*CountOf(text) == 0)
        MemFree(text - sizeof(i32));
}

i32 SharedCString::GetReferences() const
{
    return m_text ? *CountOf(m_text) : 0;
}
