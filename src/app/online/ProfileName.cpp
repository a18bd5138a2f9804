/*
 * Decides whether a UTF-8 profile name is acceptable by decoding it one code point at a time and
 * checking each against the permitted characters. Malformed text, a forbidden character or too
 * many characters end the check with false.
 */
#include "app/online/ProfileName.h"

#include <clocale>
#include <cstring>
#include <cwctype>
#include <locale.h>

namespace
{
// Decodes one UTF-8 sequence at `text[*at]`; false for malformed, overlong or
// surrogate sequences.
bool DecodeUtf8(const u8* text, u32 length, u32* at, u32* codePoint)
{
    // The caller guarantees that `*at` is below `length`. On failure neither output is changed.
    const u8 lead = text[*at];
    u32 extra;
    u32 value;
    u32 minimum;
    if (lead < 0x80)
    {
        *codePoint = lead;
        *at += 1;
        return true;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        extra = 1;
        value = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        extra = 2;
        value = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        extra = 3;
        value = lead & 0x07;
        minimum = 0x10000;
    }
    else
    {
        // A continuation byte (0x80 to 0xBF) cannot start a sequence, and neither can 0xF8 or
        // above.
        return false;
    }
    // The lead byte counts among the remaining bytes: with two left and `extra` 2 the sequence is
    // cut short, since it needs three.
    if (length - *at <= extra)
    {
        return false;
    }
    for (u32 i = 1; i <= extra; ++i)
    {
        const u8 next = text[*at + i];
        if ((next & 0xC0) != 0x80)
        {
            return false;
        }
        // Each continuation byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        value = (value << 6) | (next & 0x3F);
    }
    // The minimum catches overlong forms: C1 81 decodes to 0x41, which fits in one byte and is
    // below 0x80.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    {
        return false;
    }
    *codePoint = value;
    *at += extra + 1;
    return true;
}

// Letter and digit classes come from the C library's Unicode tables through
// a private UTF-8 locale object, so the process's own locale is untouched.
locale_t UnicodeLocale()
{
    // Created once on first use and kept for the life of the process; a failed creation is
    // remembered too.
    static const locale_t s_locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return s_locale;
}

bool IsLetterOrDigit(u32 codePoint)
{
    if (codePoint < 0x80)
    {
        return (codePoint >= 'a' && codePoint <= 'z') || (codePoint >= 'A' && codePoint <= 'Z') ||
               (codePoint >= '0' && codePoint <= '9');
    }
    const locale_t locale = UnicodeLocale();
    if (locale == static_cast<locale_t>(0))
    {
        // Without Unicode tables no character beyond ASCII can be vouched for.
        return false;
    }
    return iswalnum_l(static_cast<wint_t>(codePoint), locale) != 0;
}
} // namespace

bool IsValidProfileName(const char* text, u32 length)
{
    if (text == nullptr || length == 0)
    {
        return false;
    }
    const u8* bytes = reinterpret_cast<const u8*>(text);
    u32 characters = 0;
    u32 at = 0;
    while (at < length)
    {
        u32 codePoint = 0;
        if (!DecodeUtf8(bytes, length, &at, &codePoint))
        {
            return false;
        }
        const bool allowed =
            codePoint == ' ' || codePoint == '-' || codePoint == '_' || IsLetterOrDigit(codePoint);
        // The limit counts code points, not bytes, so an accented letter of two bytes uses up one
        // character.
        if (!allowed || ++characters > kMaxProfileNameCharacters)
        {
            return false;
        }
    }
    return true;
}

bool IsValidProfileName(const char* text)
{
    // Null is ruled out before strlen runs.
    return text != nullptr && IsValidProfileName(text, static_cast<u32>(std::strlen(text)));
}
