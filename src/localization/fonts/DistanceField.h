#pragma once
#include "platform/Types.h"

// The signed-distance value a baked font stores for one point of a glyph
// rendered at 256 pixels per em: how far the point lies from the glyph's
// edge, searched within 15 rendered pixels. 127 and below lie outside
// (127 at the edge, down to 0 at 17 pixels or more); 135 to 254 lie inside
// (255 when no outside pixel is within reach).
//
// The bitmap is 8-bit grey, `width` x `rows` pixels, rows `pitch` bytes apart
// (negative for bottom-up storage: `pixels` is then the top row); a byte of
// 127 or more is inside the glyph and a point outside the bitmap is outside.
struct GreyBitmapView
{
    const u8* pixels = nullptr;
    i32 width = 0;
    i32 rows = 0;
    i32 pitch = 0;

    bool IsInside(i32 x, i32 y) const
    {
        return x >= 0 && y >= 0 && x < width && y < rows && pixels[y * pitch + x] >= 127;
    }
};

// The radius of the search window around a point (a 31 x 31 square).
inline constexpr i32 kDistanceSearchRadius = 15;

u8 DistanceValue(const GreyBitmapView& bitmap, i32 x, i32 y);
