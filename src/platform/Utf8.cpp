#include "platform/Utf8.h"

namespace platform
{
char32_t DecodeUtf8(const u8* text, size_t length, size_t* pos)
{
    const u8 lead = text[*pos];
    *pos += 1;
    if (lead < 0x80)
        return lead;

    int trailing;
    char32_t code;
    u8 lowBound = 0x80;
    u8 highBound = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        trailing = 1;
        code = lead & 0x1F;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        trailing = 2;
        code = lead & 0x0F;
        if (lead == 0xE0)
            lowBound = 0xA0; // overlong
        else if (lead == 0xED)
            highBound = 0x9F; // surrogates
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        trailing = 3;
        code = lead & 0x07;
        if (lead == 0xF0)
            lowBound = 0x90; // overlong
        else if (lead == 0xF4)
            highBound = 0x8F; // above U+10FFFF
    }
    else
    {
        return kUnicodeReplacement;
    }

    for (int i = 0; i < trailing; ++i)
    {
        if (*pos >= length)
            return kUnicodeReplacement;
        const u8 next = text[*pos];
        if (next < lowBound || next > highBound)
            return kUnicodeReplacement;
        lowBound = 0x80;
        highBound = 0xBF;
        code = (code << 6) | (next & 0x3F);
        *pos += 1;
    }
    return code;
}
} // namespace platform
