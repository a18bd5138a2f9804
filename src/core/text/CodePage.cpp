#include "core/text/CodePage.h"

#include <cstring>

namespace
{
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point starting at text[*pos] (pos < length) and advances
// past it. An ill-formed sequence yields U+FFFD and consumes its maximal
// valid prefix (at least one byte), so decoding always makes progress.
char32_t DecodeUtf8(const u8* text, i32 length, i32* pos)
{
    const u8 lead = text[*pos];
    *pos += 1;
    if (lead < 0x80)
        return lead;

    i32 trailing;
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
        return kReplacement;
    }

    for (i32 i = 0; i < trailing; ++i)
    {
        if (*pos >= length)
            return kReplacement;
        const u8 next = text[*pos];
        if (next < lowBound || next > highBound)
            return kReplacement;
        lowBound = 0x80;
        highBound = 0xBF;
        code = (code << 6) | (next & 0x3F);
        *pos += 1;
    }
    return code;
}

// Decodes one code point of UTF-16 (pos < count); unpaired surrogates give U+FFFD.
char32_t DecodeUtf16(const unichar* text, i32 count, i32* pos)
{
    const char32_t unit = text[*pos];
    *pos += 1;
    if (unit < 0xD800 || unit > 0xDFFF)
        return unit;
    if (unit <= 0xDBFF && *pos < count)
    {
        const char32_t low = text[*pos];
        if (low >= 0xDC00 && low <= 0xDFFF)
        {
            *pos += 1;
            return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    return kReplacement;
}

i32 Utf8Bytes(char32_t code)
{
    if (code < 0x80)
        return 1;
    if (code < 0x800)
        return 2;
    if (code < 0x10000)
        return 3;
    return 4;
}

// Converts `count` units; writes at most `capacity` bytes when `destination`
// is not null. Answers the bytes needed, or -1 when they exceed `capacity`.
i32 Utf16ToUtf8(char* destination, i32 capacity, const unichar* text, i32 count)
{
    i32 written = 0;
    for (i32 pos = 0; pos < count;)
    {
        const char32_t code = DecodeUtf16(text, count, &pos);
        const i32 bytes = Utf8Bytes(code);
        if (destination)
        {
            if (written + bytes > capacity)
                return -1;
            u8* out = reinterpret_cast<u8*>(destination + written);
            switch (bytes)
            {
            case 1:
                out[0] = static_cast<u8>(code);
                break;
            case 2:
                out[0] = static_cast<u8>(0xC0 | (code >> 6));
                out[1] = static_cast<u8>(0x80 | (code & 0x3F));
                break;
            case 3:
                out[0] = static_cast<u8>(0xE0 | (code >> 12));
                out[1] = static_cast<u8>(0x80 | ((code >> 6) & 0x3F));
                out[2] = static_cast<u8>(0x80 | (code & 0x3F));
                break;
            default:
                out[0] = static_cast<u8>(0xF0 | (code >> 18));
                out[1] = static_cast<u8>(0x80 | ((code >> 12) & 0x3F));
                out[2] = static_cast<u8>(0x80 | ((code >> 6) & 0x3F));
                out[3] = static_cast<u8>(0x80 | (code & 0x3F));
                break;
            }
        }
        written += bytes;
    }
    return written;
}

i32 WideUnitCount(const unichar* text)
{
    i32 count = 0;
    while (text[count])
        ++count;
    return count;
}
} // namespace

i32 WideLength(const char* text, i32 length)
{
    if (!text)
        return 0;
    const u8* bytes = reinterpret_cast<const u8*>(text);
    i32 units = 0;
    for (i32 pos = 0; pos < length;)
        units += DecodeUtf8(bytes, length, &pos) >= 0x10000 ? 2 : 1;
    return units;
}

bool ToWide(unichar* destination, i32 capacity, const char* text, u32 /*codePage*/)
{
    if (!destination || capacity <= 0)
        return false;
    if (!text || text[0] == 0)
    {
        destination[0] = 0;
        return true;
    }
    const u8* bytes = reinterpret_cast<const u8*>(text);
    const i32 length = static_cast<i32>(std::strlen(text));
    i32 written = 0;
    for (i32 pos = 0; pos < length;)
    {
        const char32_t code = DecodeUtf8(bytes, length, &pos);
        if (code >= 0x10000)
        {
            if (written + 2 > capacity)
                return false;
            destination[written++] = static_cast<unichar>(0xD800 + ((code - 0x10000) >> 10));
            destination[written++] = static_cast<unichar>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
        else
        {
            if (written + 1 > capacity)
                return false;
            destination[written++] = static_cast<unichar>(code);
        }
    }
    return written > 0;
}

bool ToNarrowN(char* destination, i32 capacity, const unichar* text, i32 count, u32 /*codePage*/)
{
    if (!destination || capacity <= 0)
        return false;
    if (!text || count <= 0)
    {
        destination[0] = 0;
        return true;
    }
    return Utf16ToUtf8(destination, capacity, text, count) > 0;
}

bool ToNarrow(char* destination, i32 capacity, const unichar* text, u32 codePage)
{
    return ToNarrowN(destination, capacity, text, text ? WideUnitCount(text) : 0, codePage);
}

bool NarrowLength(i32* byteCount, const unichar* text, i32 count, u32 /*codePage*/)
{
    if (!byteCount)
        return false;
    *byteCount = (!text || count <= 0) ? 0 : Utf16ToUtf8(nullptr, 0, text, count);
    return true;
}
