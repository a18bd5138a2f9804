/*
 * Steps a per-thread state and returns 15 of its upper bits: seed 1 gives 41.
 */
#include "core/random/Rand.h"

namespace
{
thread_local u32 t_state = 1;
}

int Rand()
{
    t_state = t_state * 214013u + 2531011u;
    return static_cast<int>((t_state >> 16) & 0x7FFF);
}

void SeedRand(u32 seed)
{
    t_state = seed;
}

u32 ReadRandSeed()
{
    return t_state;
}
