#pragma once
#include "platform/Types.h"

struct FontGlyph;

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

// How a text shows one character: a glyph (the character's own or the font's
// replacement), the missing box, or nothing at all.
struct FontShownCharacter
{
    // Null for the box and for nothing.
    const FontGlyph* Glyph = nullptr;
    bool MissingBox = false;
    // Pen movement and the right edge of the drawn cell, both in base-size
    // pixels from the pen; 0 when nothing shows.
    float Advance = 0.0f;
    float CellWidth = 0.0f;

    bool Shows() const { return Glyph != nullptr || MissingBox; }
};

// The missing-character box in base-size pixels: its edges from the pen
// (left, right) and, as a glyph's y offset counts, from the text's origin
// lifted by the outline (top, bottom), the width of its strokes, and how far
// it moves the pen.
struct FontMissingBox
{
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
    float Stroke = 0.0f;
    float Advance = 0.0f;
};
