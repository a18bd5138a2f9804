/*
 * Turns a used-character table into hexadecimal text and back, eight digits a word, lowest four
 * bits first: 0x1234ABCD becomes "DCBA4321".
 */
#include "resources/fonts/FontMaskText.h"

#include "core/text/GuidText.h"
#include "text/UsedCharacterTable.h"

#include <cstring>

namespace
{
constexpr char kDigits[] = "0123456789ABCDEF";
} // namespace

// `text` must have room for eight characters per word plus the terminating zero.
void EncodeFontMask(const UsedCharacterTable& table, char* text)
{
    for (u32 word = 0; word < UsedCharacterTable::kWordCount; ++word)
    {
        const u32 value = table.Words[word];
        for (u32 digit = 0; digit < 8; ++digit)
            *text++ = kDigits[(value >> (4 * digit)) & 0xF];
    }
    *text = '\0';
}

void DecodeFontMask(const char* text, u32 length, UsedCharacterTable& table)
{
    std::memset(table.Words, 0, sizeof(table.Words));
    const u32 digits = UsedCharacterTable::kWordCount * 8;
    for (u32 i = 0; text != nullptr && i < digits && i < length; ++i)
    {
        const i32 value = guidtext::DigitValue(text[i]);
        // Digits before the bad one are kept; everything after stays zero.
        if (value < 0)
            return;
        table.Words[i / 8] |= static_cast<u32>(value) << (4 * (i % 8));
    }
}
