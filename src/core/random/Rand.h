#pragma once
#include "platform/Types.h"

// The engine's own replacement of the C runtime's rand()/srand(), so that
// sequences do not depend on the C library: the classic linear congruential
// generator with results 0..32767. Each thread has its own state, seeded 1
// until SeedRand is called on it.
inline constexpr int kRandMax = 0x7FFF;

int Rand();
void SeedRand(u32 seed);
// This thread's current state, so that a test that seeds the generator can
// put it back (SeedRand) when it ends.
u32 ReadRandSeed();
