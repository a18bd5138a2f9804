/*
 * Cuts and decodes text by its length in UTF-16 units. DecodeUtf8Within ties the steps together:
 * it finds the byte prefix that fits, measures it, then converts it into a buffer of that size.
 * The functions share no state and leave their input unchanged.
 */
#include "ui/elements/UITextPayload.h"

#include "core/text/CodePage.h"

#include <cstring>

namespace
{
bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool IsHighSurrogate(unichar c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(unichar c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}
} // namespace

size_t Utf8PrefixWithinUnits(const char* text, size_t bytes, size_t maxUnits)
{
    size_t units = 0;
    size_t at = 0;
    while (at < bytes)
    {
        // One character: a lead byte and the continuation bytes after it (a
        // stray continuation byte stands alone, as the decoder takes it).
        size_t end = at + 1;
        while (end < bytes && end - at < 4 && IsContinuationByte(text[end]))
            ++end;
        // A four-byte character counts as two units: with maxUnits 2, "a" followed by one gives 1,
        // then 3, so the cut stays at byte 1.
        const size_t characterUnits = static_cast<size_t>(WideLength(text + at, static_cast<i32>(end - at)));
        if (units + characterUnits > maxUnits)
            break;
        units += characterUnits;
        at = end;
    }
    return at;
}

size_t Utf16PrefixWithinUnits(const unichar* text, size_t units, size_t maxUnits)
{
    if (units <= maxUnits)
        return units;
    size_t cut = maxUnits;
    // text[cut] is in bounds because units > maxUnits here. With maxUnits 3 and a pair at units 2
    // and 3, the cut moves back to 2.
    if (cut > 0 && IsHighSurrogate(text[cut - 1]) && IsLowSurrogate(text[cut]))
        --cut;
    return cut;
}

size_t Utf16Length(const unichar* text)
{
    size_t length = 0;
    if (text)
        while (text[length])
            ++length;
    return length;
}

std::u16string DecodeUtf8Within(const char* text, size_t maxUnits)
{
    if (!text)
        return {};
    const size_t bytes = Utf8PrefixWithinUnits(text, std::strlen(text), maxUnits);
    const i32 units = bytes > 0 ? WideLength(text, static_cast<i32>(bytes)) : 0;
    if (units <= 0)
        return {};
    std::u16string wide(static_cast<size_t>(units) + 1, u'\0');
    // ToWide gets no byte count, so this copy puts a zero at the cut; given `text` itself, it
    // would read on past it.
    const std::string prefix(text, bytes);
    if (!ToWide(wide.data(), units + 1, prefix.c_str(), kCodePageUtf8))
        return {};
    wide.resize(static_cast<size_t>(units));
    return wide;
}
