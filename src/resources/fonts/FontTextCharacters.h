#pragma once
#include "platform/Types.h"

// One character of a UTF-16 text as fonts draw and measure it. Drawing (the
// renderer's text drawer) and measuring (ResourceFont::GetTextSizeW) step
// through a text with the same decoding, so a text measures as it draws.
struct FontTextCharacter
{
    // The code point; meaningless when !Valid.
    u32 CodePoint = 0;
    // UTF-16 units the character takes: 2 for a surrogate pair, else 1.
    u32 Units = 1;
    // False for a lone surrogate, which has no glyph.
    bool Valid = true;
};

inline constexpr u32 kFontHighSurrogateFirst = 0xD800;
inline constexpr u32 kFontLowSurrogateFirst = 0xDC00;
inline constexpr u32 kFontSurrogateEnd = 0xE000;

// Decodes the character that starts at `text`, whose first unit is not the
// terminator: a high surrogate followed by a low one is their
// supplementary-plane code point; any other surrogate stands alone and is
// not valid; every other unit is its own code point.
inline FontTextCharacter DecodeFontTextCharacter(const unichar* text)
{
    FontTextCharacter character;
    const u32 first = text[0];
    character.CodePoint = first;
    if (first < kFontHighSurrogateFirst || first >= kFontSurrogateEnd)
        return character;
    const u32 second = text[1];
    if (first < kFontLowSurrogateFirst && second >= kFontLowSurrogateFirst && second < kFontSurrogateEnd)
    {
        character.CodePoint =
            0x10000 + ((first - kFontHighSurrogateFirst) << 10) + (second - kFontLowSurrogateFirst);
        character.Units = 2;
        return character;
    }
    character.Valid = false;
    return character;
}
