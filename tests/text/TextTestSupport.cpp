#include "TextTestSupport.h"

#include "text/FormTags.h"
#include "text/LocalizedStringTable.h"

namespace texttest
{
std::u16string Wide(const unichar* text)
{
    return text != nullptr ? std::u16string(text) : std::u16string(u"<null>");
}

std::string Le16(u32 value)
{
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

std::string Le32(u32 value)
{
    return Le16(value & 0xFFFF) + Le16(value >> 16);
}

std::string TextFormFile(const std::u16string& text)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text)
        bytes += Le16(unit);
    return bytes;
}

BinaryTable& BinaryTable::Entry(const std::string& key, const std::u16string& text)
{
    m_entries += Le16(static_cast<u32>(key.size())) + key + Le16(static_cast<u32>(text.size()));
    for (char16_t unit : text)
        m_entries += Le16(unit);
    ++m_entryCount;
    return *this;
}

BinaryTable& BinaryTable::Raw(const std::string& bytes)
{
    m_entries += bytes;
    return *this;
}

BinaryTable& BinaryTable::Count(u32 count)
{
    m_count = count;
    m_countSet = true;
    return *this;
}

std::string BinaryTable::Payload() const
{
    return Le32(m_countSet ? m_count : m_entryCount) + m_entries;
}

std::string BinaryTable::SizePrefixed() const
{
    const std::string payload = Payload();
    return Le32(static_cast<u32>(payload.size())) + payload;
}

std::string BinaryTable::WholeStream() const
{
    return std::string("\xAA\xBB\xCC\xDD") + Payload();
}

std::u16string RawText(LocalizedStringTable& table, const char* key)
{
    return Wide(table.GetVariant(key, kFormNone, kFormNone));
}
} // namespace texttest
