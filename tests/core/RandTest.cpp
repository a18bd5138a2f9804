/*
 * Pins Rand's first values for seed 1 and bounds its range.
 */
#include "core/random/Rand.h"

#include <gtest/gtest.h>

TEST(Rand, IsTheClassicGeneratorIndependentOfTheCLibrary)
{
    // The first values of the classic generator seeded with 1.
    SeedRand(1);
    EXPECT_EQ(Rand(), 41);
    EXPECT_EQ(Rand(), 18467);
    EXPECT_EQ(Rand(), 6334);
    // Seeding again with 1 must restart the sequence, so 41 comes back.
    SeedRand(1);
    EXPECT_EQ(Rand(), 41);
}

TEST(Rand, StaysWithinItsRange)
{
    SeedRand(0xDEADBEEF);
    for (int i = 0; i < 10000; ++i)
    {
        const int value = Rand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, kRandMax);
    }
}
