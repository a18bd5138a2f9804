#pragma once
#include "platform/Types.h"

// How a go-to request asks the character to move (a move request's mode).
// The up and down variants are chosen by the slope of the way.
namespace DravonGoToMode
{
enum Value : i32
{
    WALK = 0,
    RUN = 1,
    SLOWWALK = 2,
    WALK_UP = 3,
    WALK_DOWN = 4,
    RUN_UP = 5,
    RUN_DOWN = 6,
    SLOWWALK_UP = 7,
    SLOWWALK_DOWN = 8,
};

// The locomotion kind (DravonLocomotion) a mode moves in: run for 1, 5 and
// 6, slow walk for 2, 7 and 8, walk for every other value.
i32 LocomotionOf(i32 mode);
// Whether the mode runs (1, 5 or 6).
bool Runs(i32 mode);
// The walking mode a refused run falls back to: RUN to WALK, RUN_UP to
// WALK_UP, RUN_DOWN to WALK_DOWN; every other mode is kept.
i32 LowerRun(i32 mode);
} // namespace DravonGoToMode
