#pragma once
#include "platform/Types.h"

struct ProfilerPanelPlace
{
    i32 X;
    i32 Y;
    constexpr bool operator==(const ProfilerPanelPlace&) const = default;
};

// Where the overlay puts up to `count` panels on a client area of `width` x
// `height` pixels: the first at (width - 211, 1), each next one 80 pixels
// lower, and a new column 210 pixels further left (at y 1) when the next
// panel would reach below height - 80 + 1; placing stops when a new column
// would start left of 0. The first column is placed whatever the width, so
// a window narrower than a panel still shows most of one. Writes the places
// to `out` and answers how many were placed.
u32 PlaceProfilerPanels(i32 width, i32 height, u32 count, ProfilerPanelPlace* out);
