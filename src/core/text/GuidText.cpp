/*
 * Writes and compares 16-byte identifiers from byte 15 downwards, so byte order and the order of
 * the full texts agree.
 */
#include "core/text/GuidText.h"

#include <cstring>

u32 FormatGuidText(const u8 (&bytes)[16], char* buffer, u32 size)
{
    if (buffer == nullptr || size == 0)
        return 0;
    static constexpr char kUpperDigits[] = "0123456789ABCDEF";
    // The full text is built here first and cut afterwards: 32 digits and 4 hyphens make 36
    // characters.
    char text[kGuidTextLength + 1];
    u32 length = 0;
    for (int field = 0; field < 16; ++field)
    {
        const u8 value = bytes[guidtext::kFieldByte[field]];
        text[length++] = kUpperDigits[value >> 4];
        text[length++] = kUpperDigits[value & 0xF];
        if (guidtext::kHyphenAfter[field])
            text[length++] = '-';
    }
    text[length] = 0;
    // size is at least 1 here, so size - 1 cannot wrap; a size of 9 keeps the first eight digits.
    const u32 copied = length < size - 1 ? length : size - 1;
    std::memcpy(buffer, text, copied);
    buffer[copied] = 0;
    return copied;
}

int CompareGuidBytes(const u8 (&a)[16], const u8 (&b)[16])
{
    for (int i = 15; i >= 0; --i)
    {
        if (a[i] != b[i])
            return static_cast<int>(a[i]) - static_cast<int>(b[i]);
    }
    return 0;
}
