#pragma once
#include "platform/Types.h"

class ResourceFont;
struct UsedCharacterTable;

// What one bake may cost, whatever the font data holds. Fonts come from
// outside (language packs), so a glyph's size and the number of pages are
// bounded before any pixel is rendered.
struct FontBakeLimits
{
    // The longest side, in pixels rendered at 256 per em, of a glyph that is
    // baked: by default the largest whose cell, with the page's one-pixel
    // rim, fits a 2048 x 2048 page (a quarter of it, 2,039, plus the 8-pixel
    // margin and the rim). Larger glyphs are left out, logged, unrendered.
    u32 maxGlyphSide = 4 * 2039 + 3;
    // Atlas pages at most (4 MiB each; at most 256, the reach of a glyph
    // record's one-byte page index). The glyphs that would open a page
    // beyond are left out, logged. Sixteen pages hold several thousand
    // glyphs of an ordinary font and bound the worst bake to about a minute.
    u32 maxPages = 16;
};

// Baking: renders TrueType characters with FreeType at 256 pixels per em and
// stores each as a signed-distance cell at a quarter of that resolution in
// 2048-pixel-wide atlas pages, so the glyph records refer to a base size of
// 64 pixels (reduction factor 4).
//
// The characters are those of the font's Unicode map (else its Macintosh
// Roman map) that have pixels or an advance and, when `used` is given, are
// marked in it. Pages are filled in code-point order, row by row, rows
// spaced by the tallest glyph; the last page is halved while its rows still
// fit. A glyph beyond `limits` is left out with a logged warning (the first
// few by name, then a count), the others bake. Replaces the font's content.
// False when FreeType refuses the data, no character is taken or a glyph is
// not 8-bit grey ("Unsupported font format: %d!", logged): the font is then
// cleared.
bool BakeFont(ResourceFont& font, const u8* data, u32 size, const UsedCharacterTable* used,
              const FontBakeLimits& limits = FontBakeLimits());
