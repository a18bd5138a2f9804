/*
 * Converts between UTF-16 and UTF-8 one code point at a time. The narrowing calls share one
 * encoder, Utf16ToUtf8, which only measures when it gets no destination; widening relies on the
 * platform decoder, which moves the position forward itself. Room for a whole character is checked
 * before any of it is written, so a failed call may leave earlier characters in the destination
 * but never half of one.
 */
#include "core/text/CodePage.h"

#include "platform/Utf8.h"

#include <cstring>

namespace
{
constexpr char32_t kReplacement = platform::kUnicodeReplacement;

// Decodes one code point of UTF-16 (pos < count); unpaired surrogates give U+FFFD.
char32_t DecodeUtf16(const unichar* text, i32 count, i32* pos)
{
    const char32_t unit = text[*pos];
    *pos += 1;
    if (unit < 0xD800 || unit > 0xDFFF)
        return unit;
    // A high surrogate needs a further unit to pair with; one at the end of the text, or a low
    // surrogate met first, falls through to the replacement.
    if (unit <= 0xDBFF && *pos < count)
    {
        const char32_t low = text[*pos];
        // The second unit is consumed only when it completes the pair. Otherwise the next call
        // decodes it by itself, so D800 0041 gives U+FFFD and then "A".
        if (low >= 0xDC00 && low <= 0xDFFF)
        {
            *pos += 1;
            // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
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
                // The lead byte holds the top bits and each following byte six more: U+00E9
                // becomes C3 A9.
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
        // Counted with or without a destination, so measuring and writing agree on the length.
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

u32 Utf8CutLength(const char* text, u32 length, u32 maxBytes)
{
    if (text == nullptr || length <= maxBytes)
        return text != nullptr ? length : 0;
    // Continuation bytes (10xxxxxx) belong to the character before them.
    u32 cut = maxBytes;
    // text[cut] is readable because length exceeds maxBytes here. For the bytes 61 C3 A9 and a
    // limit of 2, A9 is a continuation byte, so the cut moves back to 1 and drops the whole
    // two-byte character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

i32 WideLength(const char* text, i32 length)
{
    if (!text)
        return 0;
    const u8* bytes = reinterpret_cast<const u8*>(text);
    if (length <= 0)
        return 0;
    i32 units = 0;
    // Code points from 0x10000 up take a surrogate pair, the same split that ToWide makes.
    for (size_t pos = 0; pos < static_cast<size_t>(length);)
        units += platform::DecodeUtf8(bytes, static_cast<size_t>(length), &pos) >= 0x10000 ? 2 : 1;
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
    const size_t length = std::strlen(text);
    i32 written = 0;
    for (size_t pos = 0; pos < length;)
    {
        const char32_t code = platform::DecodeUtf8(bytes, length, &pos);
        if (code >= 0x10000)
        {
            // Both halves must fit, or neither is written.
            if (written + 2 > capacity)
                return false;
            // The reverse of DecodeUtf16: 0x1F600 less 0x10000 is 0xF600, whose top ten bits give
            // D83D and low ten bits DE00.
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
    // At least one unit always yields at least one byte, so the only result that is not positive
    // is the -1 for a destination that is too small.
    return Utf16ToUtf8(destination, capacity, text, count) > 0;
}

bool ToNarrow(char* destination, i32 capacity, const unichar* text, u32 codePage)
{
    return ToNarrowN(destination, capacity, text, text ? WideUnitCount(text) : 0, codePage);
}

// Without a destination the encoder ignores the capacity of 0 and returns the sum. The sum leaves
// out a terminator, so a caller that wants one adds a byte.
bool NarrowLength(i32* byteCount, const unichar* text, i32 count, u32 /*codePage*/)
{
    if (!byteCount)
        return false;
    *byteCount = (!text || count <= 0) ? 0 : Utf16ToUtf8(nullptr, 0, text, count);
    return true;
}
