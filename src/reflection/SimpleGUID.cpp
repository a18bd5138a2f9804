/*
 * Gives identifiers their text, order and random content. Formatting, parsing and comparison go to
 * shared GUID helpers, and both ToStringUnsafe and ToNameString get their text from ToString. The
 * two word functions at the end are separate and use the opposite digit order, least significant
 * first.
 */
#include "reflection/SimpleGUID.h"

#include "core/names/NameString.h"
#include "core/random/Rand.h"
#include "core/text/GuidText.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace
{
constexpr char kUpperDigits[] = "0123456789ABCDEF";
} // namespace

int HexDigitValue(char c)
{
    return guidtext::DigitValue(c);
}

u32 SimpleGUID::ToString(char* buffer, u32 size) const
{
    return FormatGuidText(m_bytes, buffer, size);
}

const char* SimpleGUID::ToStringUnsafe() const
{
    static char s_buffer[64];
    ToString(s_buffer, sizeof(s_buffer));
    return s_buffer;
}

NameString SimpleGUID::ToNameString() const
{
    char text[kTextLength + 1];
    ToString(text, sizeof(text));
    return NameString(text);
}

bool SimpleGUID::FromString(const char* text)
{
    return ParseGuidText(text, m_bytes);
}

void SimpleGUID::Clear()
{
    std::memset(m_bytes, 0, sizeof(m_bytes));
}

bool SimpleGUID::IsNull() const
{
    for (u8 b : m_bytes)
    {
        if (b != 0)
        {
            return false;
        }
    }
    return true;
}

void SimpleGUID::Generate()
{
    // The low byte of the time in seconds is the same for all 16 bytes; the differences between
    // them come from Rand alone.
    const u8 timeByte = static_cast<u8>(std::time(nullptr));
    for (u8& b : m_bytes)
    {
        b = static_cast<u8>(static_cast<u8>(Rand()) ^ timeByte);
    }
    // The text starts at byte 15, so byte 9 opens its third group and byte 7 its fourth. These
    // lines fix the version digit 4 and the variant bits 10: 0xFF becomes 0x4F in byte 9 and 0xBF
    // in byte 7.
    m_bytes[7] = static_cast<u8>((m_bytes[7] & 0x3F) | 0x80);
    m_bytes[9] = static_cast<u8>((m_bytes[9] & 0x0F) | 0x40);
}

int SimpleGUID::Compare(const SimpleGUID& a, const SimpleGUID& b)
{
    return CompareGuidBytes(a.m_bytes, b.m_bytes);
}

u32 WordsToHexText(const u32* words, u32 count, char* buffer)
{
    u32 length = 0;
    for (u32 w = 0; w < count; ++w)
    {
        u32 value = words[w];
        for (int digit = 0; digit < 8; ++digit)
        {
            // 0x1234ABCD comes out as DCBA4321.
            buffer[length++] = kUpperDigits[value & 0xF];
            value >>= 4;
        }
    }
    buffer[length] = 0;
    return length;
}

bool HexTextToWords(u32* words, u32 count, const char* text)
{
    if (text == nullptr)
    {
        return false;
    }
    for (u32 w = 0; w < count; ++w)
    {
        words[w] = 0;
        for (int digit = 0; digit < 8; ++digit)
        {
            const int value = HexDigitValue(*text);
            // Text that ends early stops here, since its terminator is not a digit.
            if (value < 0)
            {
                return false;
            }
            words[w] |= static_cast<u32>(value) << (4 * digit);
            ++text;
        }
    }
    return true;
}
