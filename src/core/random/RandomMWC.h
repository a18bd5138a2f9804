#pragma once
#include "platform/Types.h"

// The engine's shared multiply-with-carry generator (the random selector and
// other game code draw from it): a pair z, w seeded at start-up from the
// clock; a draw sets z = 36969 (z & 0xFFFF) + (z >> 16),
// w = 18000 (w & 0xFFFF) + (w >> 16) and gives (z << 16) + w, all unsigned
// 32-bit. Main thread only.
u32 RandomMWC();
// Tests make draws repeatable with this.
void SeedRandomMWC(u32 z, u32 w);
// The current pair, so that a test that seeds the generator can put it back
// (SeedRandomMWC) when it ends.
void ReadRandomMWCSeed(u32& z, u32& w);
