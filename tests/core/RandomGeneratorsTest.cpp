/*
 * Checks both generators against values worked out from their step formulas; each test seeds first
 * because state carries over between calls.
 */
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"

#include <gtest/gtest.h>

TEST(RandomLCG, GivesTheHighHalfOfTheStateBeforeEachStep)
{
    SeedRandomLCG(1);
    EXPECT_EQ(RandomLCG(), 0u) << "1 >> 16";
    EXPECT_EQ(RandomLCG(), (214013u + 2531011u) >> 16);
    SeedRandomLCG(0xFFFFFFFFu);
    EXPECT_EQ(RandomLCG(), 0xFFFFu);
    EXPECT_EQ(RandomLCG(), (0xFFFFFFFFu * 214013u + 2531011u) >> 16) << "wraps at 32 bits";
}

TEST(RandomMWC, CombinesBothHalvesAfterEachStep)
{
    SeedRandomMWC(1, 1);
    EXPECT_EQ(RandomMWC(), (36969u << 16) + 18000u);
    // After one step the halves are 36969 and 18000, both below 65536, so no carry enters the
    // second multiplication.
    const u32 z = 36969u * 36969u;
    const u32 w = 18000u * 18000u;
    EXPECT_EQ(RandomMWC(), (z << 16) + w);
}

TEST(RandomMWC, SameSeedSameSequence)
{
    SeedRandomMWC(12345, 67890);
    const u32 a = RandomMWC();
    const u32 b = RandomMWC();
    SeedRandomMWC(12345, 67890);
    EXPECT_EQ(RandomMWC(), a);
    EXPECT_EQ(RandomMWC(), b);
}
