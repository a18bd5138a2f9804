#pragma once
#include "core/math/Vector.h"
#include "core/text/CaseTable.h"
#include "core/text/CodePage.h"

#include <cstring>
#include <string>

// Small helpers of the text elements' render side.

// Upper-cases a displayed text, leaving its inline tags as they are.
inline void ToUpperRenderText(std::u16string& text)
{
    if (!text.empty())
        ToUpperInPlace(text.data(), true);
}

// `bytes` bytes of UTF-8 as UTF-16; ill-formed sequences become U+FFFD.
inline std::u16string WideFromNarrow(const char* bytes, u32 count)
{
    std::u16string wide;
    if (bytes == nullptr || count == 0 || count > 0x7FFFFFFFu)
        return wide;
    // A zero byte inside the payload ends the text.
    const std::string narrow(bytes, strnlen(bytes, count));
    const i32 units = WideLength(narrow.c_str(), static_cast<i32>(narrow.size()));
    if (units <= 0)
        return wide;
    wide.resize(static_cast<size_t>(units));
    if (!ToWide(wide.data(), units, narrow.c_str(), kCodePageUtf8))
        wide.clear();
    return wide;
}

// Component by component.
inline Vector ScaledBy(const Vector& a, const Vector& b)
{
    return Vector(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w);
}
