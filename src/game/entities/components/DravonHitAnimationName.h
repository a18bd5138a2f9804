#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

#include <cstddef>

// The characters (terminator included) a generated hit animation name may
// take; longer names are cut.
inline constexpr std::size_t kDravonHitAnimationNameSize = 128;

// How a shot struck a character, as far as its hit animation's name tells.
struct DravonHitAnimationShape
{
    // The character stands on a special walking link (stairs, ladders).
    bool onSpecialLink = false;
    // 1: hit from the front; any other value: from the back.
    i32 shotSide = 0;
    bool critical = false;
    bool inCover = false;
    // A draw of the engine's Rand(): its remainder after division by 3
    // picks the variant (0 none, 1 "-2", 2 "-3").
    int variantDraw = 0;
};

// The hit animation for `shape`: "hit-stairs" on a special link, else
// "hit-normal-front" or "hit-normal-back" (then "ShotDir: %d" with the shot
// side is logged at severity 0); then "-critical", "-cover" and the variant
// suffix, each when it applies.
NameString BuildDravonHitAnimationName(const DravonHitAnimationShape& shape);

// Appends `piece` to the zero-terminated text in `buffer` of `capacity`
// characters (terminator included). A piece that does not fit is cut at the
// end of the buffer, with a warning naming `what`; false then. Null pieces
// append nothing.
bool AppendDravonBoundedText(char* buffer, std::size_t capacity, const char* piece, const char* what);
