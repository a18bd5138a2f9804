#include "core/random/RandomMWC.h"

#include "platform/Clock.h"

namespace
{
// Both halves from the clock; a zero half would stay zero for ever.
u32 SeedHalf(u32 value, u32 fallback)
{
    return value != 0 ? value : fallback;
}

// Must stay above the two halves: variables in one file are initialised from top to bottom, and
// both seeds read it.
const u64 g_startTicks = static_cast<u64>(platform::ReadMonotonicClock());
u32 g_mwcZ = SeedHalf(static_cast<u32>(g_startTicks), 362436069u);
u32 g_mwcW =
    SeedHalf(static_cast<u32>(g_startTicks >> 32) ^ static_cast<u32>(g_startTicks * 2654435761u), 521288629u);
} // namespace

u32 RandomMWC()
{
    g_mwcZ = 36969u * (g_mwcZ & 0xFFFFu) + (g_mwcZ >> 16);
    g_mwcW = 18000u * (g_mwcW & 0xFFFFu) + (g_mwcW >> 16);
    return (g_mwcZ << 16) + g_mwcW;
}

void SeedRandomMWC(u32 z, u32 w)
{
    // The pair is stored as given, without SeedHalf, so a half seeded with 0 stays 0 in later
    // draws.
    g_mwcZ = z;
    g_mwcW = w;
}

void ReadRandomMWCSeed(u32& z, u32& w)
{
    z = g_mwcZ;
    w = g_mwcW;
}
