#pragma once
#include "platform/Types.h"

// The engine's shared linear congruential generator (the random decorator
// draws from it). One global state s, seeded at start-up from the clock; a
// draw advances s = s * 214013 + 2531011 (unsigned 32-bit) and gives the old
// s >> 16, so results are 0..65535. Main thread only.
u32 RandomLCG();
// Tests make draws repeatable with this.
void SeedRandomLCG(u32 seed);
// The state the next draw starts from, for tests that put it back after
// seeding.
u32 GetRandomLCGState();
