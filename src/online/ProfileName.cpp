#include "online/ProfileName.h"

#include "platform/Utf8.h"

#include <clocale>
#include <cstring>
#include <cwctype>
#include <locale.h>

namespace
{
// Letter and digit classes come from the C library's Unicode tables through
// a private UTF-8 locale object, so the process's own locale is untouched.
locale_t UnicodeLocale()
{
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
    size_t at = 0;
    while (at < length)
    {
        // Ill-formed UTF-8 decodes to U+FFFD, which is no letter or digit.
        const char32_t codePoint = platform::DecodeUtf8(bytes, length, &at);
        const bool allowed =
            codePoint == ' ' || codePoint == '-' || codePoint == '_' || IsLetterOrDigit(codePoint);
        if (!allowed || ++characters > kMaxProfileNameCharacters)
        {
            return false;
        }
    }
    return true;
}

bool IsValidProfileName(const char* text)
{
    return text != nullptr && IsValidProfileName(text, static_cast<u32>(std::strlen(text)));
}
