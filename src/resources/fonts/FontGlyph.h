#pragma once
#include "platform/Types.h"

// One character of a baked font: where its distance-field cell lies in which
// atlas page and how it is placed on a line, in the pixels of the font's base
// size. A font keeps its glyphs in ascending code-point order, so drawing
// finds one by binary search.
struct FontGlyph
{
    u32 CharCode = 0;
    u8 Page = 0;
    float BearingX = 0.0f;
    float BearingY = 0.0f;
    // Always a whole number from 0 to 255.
    float Advance = 0.0f;
    float TexLeft = 0.0f;
    float TexRight = 0.0f;
    float TexTop = 0.0f;
    float TexBottom = 0.0f;
};

// Bytes of one glyph record in a baked-font stream: the code point, the page
// byte, three unused bytes, then the seven floats.
inline constexpr u32 kFontGlyphRecordBytes = 36;
