#pragma once
#include "platform/Types.h"

class ResourceFont;
struct UsedCharacterTable;

// Baking: renders TrueType characters with FreeType at 256 pixels per em and
// stores each as a signed-distance cell at a quarter of that resolution in
// 2048-pixel-wide atlas pages, so the glyph records refer to a base size of
// 64 pixels (reduction factor 4).
//
// The characters are those of the font's Unicode map (else its Macintosh
// Roman map) that have pixels or an advance and, when `used` is given, are
// marked in it. Pages are filled in code-point order, row by row, rows
// spaced by the tallest glyph; the last page is halved while its rows still
// fit. Replaces the font's content. False when FreeType refuses the data, no
// character is taken or a glyph is not 8-bit grey ("Unsupported font
// format: %d!", logged): the font is then cleared.
bool BakeFont(ResourceFont& font, const u8* data, u32 size, const UsedCharacterTable* used);
