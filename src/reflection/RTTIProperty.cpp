/*
 * Keeps a descriptor's own copies of its name and help text, and supplies the defaults for a
 * property without a value: empty text, always equal, nothing written, nothing read.
 */
#include "reflection/RTTIProperty.h"

#include "core/memory/Memory.h"

#include <cstring>

namespace
{
char* CopyNonEmpty(const char* text)
{
    if (text == nullptr || text[0] == 0)
    {
        return nullptr;
    }
    const size_t length = std::strlen(text);
    auto* copy = static_cast<char*>(MemAlloc(length + 1));
    // A failed allocation also gives null, which callers cannot tell from empty text.
    if (copy != nullptr)
    {
        std::memcpy(copy, text, length + 1);
    }
    return copy;
}
} // namespace

// Only the two texts are copied; extraData stays a bare pointer, so what it points to must outlive
// the descriptor.
RTTIProperty::RTTIProperty(const char* name, u32 flags, const void* extraData, const char* helpText)
    : m_name(CopyNonEmpty(name)), m_helpText(CopyNonEmpty(helpText)), m_flags(flags), m_extraData(extraData)
{
}

RTTIProperty::~RTTIProperty()
{
    MemFree(m_name);
    MemFree(m_helpText);
}

void RTTIProperty::FromString(void*, const char*) const {}

u32 RTTIProperty::ToString(const void*, char* buffer, u32 size) const
{
    if (buffer != nullptr && size > 0)
    {
        buffer[0] = 0;
    }
    return 0;
}

bool RTTIProperty::Equals(const void*, const void*) const
{
    return true;
}

void RTTIProperty::SolidSerialize(SolidWriter&, const void*) const {}

void RTTIProperty::XMLSerializeValue(const void*, TiXmlElement&, u32) const {}

void RTTIProperty::XMLDeserializeValue(void*, const TiXmlElement&, u32) const {}

bool RTTIProperty::SolidDeserialize(SolidReader&, void*) const
{
    return true;
}
