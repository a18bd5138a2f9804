/*
 * Checks PickRandomGameString against a small string tree and a seeded random generator. The
 * fixture fills the tree before each test, and the tests reseed the generator with known numbers,
 * so they can work out beforehand which string must come back. Drawing once more afterwards shows
 * how many numbers the call used up: one for a pick among several strings, none when there is
 * nothing to pick from.
 */
#include "game/config/PickRandomGameString.h"

#include "core/random/RandomMWC.h"
#include "filesystem/FileSystem.h"
#include "game/ScratchStringManager.h"
#include "localization/StringManager.h"
#include "localization/tree/GameStringGroup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// A random line picked out of a group of the engine's string tree, through
// a real string manager.
namespace
{
class PickRandomGameStringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_strings.IsMounted());
        // Trader/Greetings holds three lines and a subgroup of one more.
        GameStringGroup* greetings = m_strings.Manager().GetRootGroup()->AddGroup("Trader")->AddGroup("Greetings");
        greetings->AddString("Hello");
        greetings->AddString("Welcome");
        greetings->AddString("WhatDoYouNeed");
        greetings->AddGroup("Rare")->AddString("Psst");
    }
    // The value the next draw of the generator gives from (z, w).
    static u32 FirstDraw(u32 z, u32 w)
    {
        // Leaves the generator one step past the seed, so a RandomMWC call right after this gives
        // the second number of the sequence.
        SeedRandomMWC(z, w);
        return RandomMWC();
    }

    ScratchStringManager m_strings;
};
} // namespace

TEST_F(PickRandomGameStringTest, OneDrawPicksAmongTheStringsTheKeyCovers)
{
    DynarraySafe<NameString> covered;
    m_strings.Manager().CollectStringNames("Trader/Greetings", covered);
    ASSERT_EQ(covered.CurrentSize, 4);
    for (const auto& [z, w] : {std::pair<u32, u32>{1, 1}, {362436069, 521288629}, {7, 99}, {12345, 67890}})
    {
        const u32 draw = FirstDraw(z, w);
        const u32 second = RandomMWC();
        SeedRandomMWC(z, w);
        const NameString picked = PickRandomGameString("Trader/Greetings");
        // The remainder indexes the names in collected order: a draw of 10 gives 10 % 4 = 2, the
        // third name.
        EXPECT_EQ(picked, covered[static_cast<i32>(draw % 4u)]) << "seed " << z << ", " << w;
        EXPECT_EQ(RandomMWC(), second) << "exactly one draw";
    }
}

TEST_F(PickRandomGameStringTest, AKeyThatNamesOneStringAlwaysGivesIt)
{
    SeedRandomMWC(5, 6);
    EXPECT_STREQ(PickRandomGameString("Trader/Greetings/Welcome").c_str(), "Trader/Greetings/Welcome");
}

TEST_F(PickRandomGameStringTest, NothingToPickFromGivesTheEmptyNameWithoutADraw)
{
    const u32 draw = FirstDraw(11, 22);
    // The last key is only the beginning of the group name Greetings: part of a name matches
    // nothing.
    for (const char* key : {static_cast<const char*>(nullptr), "", "Trader/Farewells", "Trader/Greet"})
    {
        SeedRandomMWC(11, 22);
        EXPECT_TRUE(PickRandomGameString(key).IsEmpty()) << (key != nullptr ? key : "null");
        EXPECT_EQ(RandomMWC(), draw) << "no draw was taken";
    }
    g_stringManager = nullptr;
    SeedRandomMWC(11, 22);
    EXPECT_TRUE(PickRandomGameString("Trader/Greetings").IsEmpty()) << "no string manager";
    EXPECT_EQ(RandomMWC(), draw);
}
