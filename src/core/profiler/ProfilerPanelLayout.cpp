/*
 * Computes panel positions column by column from the right edge; out must have room for count
 * entries.
 */
#include "core/profiler/ProfilerPanelLayout.h"

#include "core/profiler/ProfilerOverlayRenderer.h"

namespace
{
constexpr i32 kLayoutFirstInsetX = kProfilerPanelWidth + 1;
constexpr i32 kLayoutFirstY = 1;
} // namespace

u32 PlaceProfilerPanels(i32 width, i32 height, u32 count, ProfilerPanelPlace* out)
{
    if (out == nullptr)
        return 0;
    // 64-bit arithmetic: sizes near the i32 limits must not wrap.
    i64 x = static_cast<i64>(width) - kLayoutFirstInsetX;
    i64 y = kLayoutFirstY;
    u32 placed = 0;
    while (placed < count)
    {
        out[placed++] = {static_cast<i32>(x), static_cast<i32>(y)};
        // Tests whether the next panel would still fit. At height 240, y 1 gives 161 and continues
        // at 81; there 241 exceeds 240, so a column holds two.
        if (static_cast<i64>(height) < y + 2 * kProfilerPanelHeight)
        {
            x -= kProfilerPanelWidth;
            y = kLayoutFirstY;
            if (x < 0)
                break;
        }
        else
        {
            y += kProfilerPanelHeight;
        }
    }
    return placed;
}
