#include "localization/fonts/DistanceField.h"

#include <cmath>

namespace
{
constexpr i32 kNothingFound = 0x7FFFFFFF;

// The smallest squared distance to a pixel of the other state on the square
// ring of Chebyshev radius `r` around (x, y), or kNothingFound.
i32 SearchRing(const GreyBitmapView& bitmap, i32 x, i32 y, i32 r, bool inside)
{
    i32 best = kNothingFound;
    auto test = [&](i32 dx, i32 dy)
    {
        if (bitmap.IsInside(x + dx, y + dy) != inside)
        {
            const i32 d2 = dx * dx + dy * dy;
            if (d2 < best)
                best = d2;
        }
    };
    for (i32 d = -r; d <= r; ++d)
    {
        test(d, -r);
        test(d, r);
    }
    for (i32 d = -r + 1; d <= r - 1; ++d)
    {
        test(-r, d);
        test(r, d);
    }
    return best;
}

// Whether the window around (x, y) misses the bitmap: then every pixel in it
// is outside.
bool WindowMissesBitmap(const GreyBitmapView& bitmap, i32 x, i32 y)
{
    const i32 r = kDistanceSearchRadius;
    return x + r < 0 || y + r < 0 || x - r >= bitmap.width || y - r >= bitmap.rows;
}
} // namespace

u8 DistanceValue(const GreyBitmapView& bitmap, i32 x, i32 y)
{
    const bool inside = bitmap.IsInside(x, y);
    if (!inside && WindowMissesBitmap(bitmap, x, y))
        return 0;
    i32 best = kNothingFound;
    for (i32 r = 1; r <= kDistanceSearchRadius; ++r)
    {
        const i32 found = SearchRing(bitmap, x, y, r, inside);
        if (found < best)
            best = found;
        // Every pixel of a further ring lies at least r + 1 away.
        if (best <= (r + 1) * (r + 1))
            break;
    }
    if (best == kNothingFound)
        return inside ? 255 : 0;
    const float distance = std::sqrt(static_cast<float>(best));
    if (inside)
    {
        const float scaled = distance / 16.0f < 1.0f ? distance / 16.0f : 1.0f;
        return static_cast<u8>(scaled * 127.0f + 127.5f);
    }
    const float reach = 17.0f - distance > 0.0f ? 17.0f - distance : 0.0f;
    return static_cast<u8>(reach * 7.96875f);
}
