#pragma once
#include "platform/Types.h"

class ResourceFont;

// The text of a profiler panel's title row, laid out from the font in use:
// the overlay draws with whatever font it has (the interface font when its
// own is missing), so the size, the line's place and how much of a name fits
// come from that font's glyph metrics, never from one font's numbers.

// The text size and the y of the text's origin, both in pixels, that put
// the font's glyphs, from its tallest to its deepest, inside a row of
// `rowHeight` pixels starting at `rowTop`, as large as possible up to
// `largestSize`.
struct ProfilerTitleText
{
    u32 PixelSize = 0;
    float OriginY = 0.0f;
};
ProfilerTitleText LayOutProfilerTitleText(const ResourceFont& font, float rowTop, float rowHeight,
                                          u32 largestSize);

// How much of a name to draw in `room` pixels at `pixelSize`: all of it
// when it fits, else the most leading characters that fit beside the
// ellipsis ("…", or "..." in a font without it), which is then drawn after
// them; nothing at all when not even the ellipsis fits.
struct ProfilerNameFit
{
    // Characters of the name drawn (UTF-16 units of an ASCII name).
    i32 Characters = 0;
    // Their width (the pen after them).
    float Width = 0.0f;
    // Null when the name is drawn whole or not at all.
    const unichar* Ellipsis = nullptr;
};
ProfilerNameFit FitProfilerName(const ResourceFont& font, u32 pixelSize, const unichar* name, float room);
