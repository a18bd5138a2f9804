#pragma once
#include <cstddef>

// Animation and targeting-mode names the movement builds from data texts (a
// prefix and a name, a mode and an item, a base and a suffix). They live in
// fixed buffers: a longer text is cut and logged, and is then simply not
// found, never written past the buffer.
constexpr size_t kDravonAnimationNameCapacity = 1024;
using DravonAnimationName = char[kDravonAnimationNameCapacity];

// `first` + `separator` + `second` into `out`, cut to its capacity.
void ComposeDravonAnimationName(DravonAnimationName& out, const char* first, const char* separator,
                                const char* second);
