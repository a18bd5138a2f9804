/*
 * Returns bits of the state before stepping it, so the first draw after seeding with 5 is 0.
 */
#include "core/random/RandomLCG.h"

#include "platform/Clock.h"

namespace
{
u32 g_lcgState = static_cast<u32>(platform::ReadMonotonicClock());
}

u32 RandomLCG()
{
    const u32 previous = g_lcgState;
    g_lcgState = g_lcgState * 214013u + 2531011u;
    return previous >> 16;
}

void SeedRandomLCG(u32 seed)
{
    g_lcgState = seed;
}

u32 GetRandomLCGState()
{
    return g_lcgState;
}
