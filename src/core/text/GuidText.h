#pragma once
#include "platform/Types.h"

// The text form of the engine's 16-byte identifiers (entity GUIDs, language
// ids): the bytes read as one little-endian 128-bit number, most significant
// digit first, "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" with upper-case
// digits. Every identifier type formats, parses and orders through these, so
// they all agree on text and sort order.

inline constexpr u32 kGuidTextLength = 36;

namespace guidtext
{
// Stored byte shown by each of the 16 two-digit fields, and whether a hyphen
// follows the field.
inline constexpr int kFieldByte[16] = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
inline constexpr bool kHyphenAfter[16] = {false, false, false, true,  false, true,  false, true,
                                          false, true,  false, false, false, false, false, false};

constexpr int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace guidtext

// Parses the text form into `bytes` (each field one or two digits in either
// case, the hyphens where the form has them). False, with `bytes` unchanged,
// unless all 16 fields convert. Usable in constant expressions, so fixed
// tables can be written in the text form.
constexpr bool ParseGuidText(const char* text, u8 (&bytes)[16])
{
    if (text == nullptr)
        return false;
    u8 parsed[16] = {};
    const char* cursor = text;
    for (int field = 0; field < 16; ++field)
    {
        const int high = guidtext::DigitValue(cursor[0]);
        if (high < 0)
            return false;
        int value = high;
        ++cursor;
        const int low = guidtext::DigitValue(cursor[0]);
        if (low >= 0)
        {
            value = value * 16 + low;
            ++cursor;
        }
        parsed[guidtext::kFieldByte[field]] = static_cast<u8>(value);
        if (guidtext::kHyphenAfter[field])
        {
            if (*cursor != '-')
                return false;
            ++cursor;
        }
    }
    for (int i = 0; i < 16; ++i)
        bytes[i] = parsed[i];
    return true;
}

// Writes the text form into `buffer`, cut to size - 1 characters and
// terminated; answers the length written (0 for a null or empty buffer).
u32 FormatGuidText(const u8 (&bytes)[16], char* buffer, u32 size);

// Orders from byte 15 down to byte 0: the difference of the first unequal
// bytes, 0 when equal.
int CompareGuidBytes(const u8 (&a)[16], const u8 (&b)[16]);
