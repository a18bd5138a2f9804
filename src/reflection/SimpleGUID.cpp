#include "reflection/SimpleGUID.h"

#include "core/names/NameString.h"
#include "core/random/Rand.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace
{
// Byte order of the 16 text fields, and the hyphen after each field.
constexpr int kFieldByte[16] = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
constexpr bool kHyphenAfter[16] = {false, false, false, true,  false, true,  false, true,
                                   false, true,  false, false, false, false, false, false};
constexpr char kUpperDigits[] = "0123456789ABCDEF";
} // namespace

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    return -1;
}

u32 SimpleGUID::ToString(char* buffer, u32 size) const
{
    if (buffer == nullptr || size == 0)
    {
        return 0;
    }
    char text[kTextLength + 1];
    u32 length = 0;
    for (int field = 0; field < 16; ++field)
    {
        const u8 value = m_bytes[kFieldByte[field]];
        text[length++] = kUpperDigits[value >> 4];
        text[length++] = kUpperDigits[value & 0xF];
        if (kHyphenAfter[field])
        {
            text[length++] = '-';
        }
    }
    text[length] = 0;
    const u32 copied = length < size - 1 ? length : size - 1;
    std::memcpy(buffer, text, copied);
    buffer[copied] = 0;
    return copied;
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
    if (text == nullptr)
    {
        return false;
    }
    u8 parsed[16] = {};
    const char* cursor = text;
    for (int field = 0; field < 16; ++field)
    {
        const int high = HexDigitValue(cursor[0]);
        if (high < 0)
        {
            return false;
        }
        int value = high;
        ++cursor;
        const int low = HexDigitValue(cursor[0]);
        if (low >= 0)
        {
            value = value * 16 + low;
            ++cursor;
        }
        parsed[kFieldByte[field]] = static_cast<u8>(value);
        if (kHyphenAfter[field])
        {
            if (*cursor != '-')
            {
                return false;
            }
            ++cursor;
        }
    }
    std::memcpy(m_bytes, parsed, sizeof(m_bytes));
    return true;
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
    const u8 timeByte = static_cast<u8>(std::time(nullptr));
    for (u8& b : m_bytes)
    {
        b = static_cast<u8>(static_cast<u8>(Rand()) ^ timeByte);
    }
    m_bytes[7] = static_cast<u8>((m_bytes[7] & 0x3F) | 0x80);
    m_bytes[9] = static_cast<u8>((m_bytes[9] & 0x0F) | 0x40);
}

int SimpleGUID::Compare(const SimpleGUID& a, const SimpleGUID& b)
{
    for (int i = 15; i >= 0; --i)
    {
        if (a.m_bytes[i] != b.m_bytes[i])
        {
            return static_cast<int>(a.m_bytes[i]) - static_cast<int>(b.m_bytes[i]);
        }
    }
    return 0;
}

u32 WordsToHexText(const u32* words, u32 count, char* buffer)
{
    u32 length = 0;
    for (u32 w = 0; w < count; ++w)
    {
        u32 value = words[w];
        for (int digit = 0; digit < 8; ++digit)
        {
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
