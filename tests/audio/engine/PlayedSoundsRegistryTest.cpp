/*
 * Tests the bookkeeping that caps how many sounds may play at once under one name. CanPlay only
 * answers whether there is room; Register and Unregister change the list of ids kept for the name,
 * and the limit is passed in on each call.
 */
#include "audio/engine/PlayedSoundsRegistry.h"

#include <gtest/gtest.h>

TEST(PlayedSoundsRegistry, CountsIdsPerNameIgnoringCaseUnderALimit)
{
    PlayedSoundsRegistry registry;
    EXPECT_TRUE(registry.CanPlay(2, "Steps"));
    registry.Register(2, "Steps", 1);
    registry.Register(2, "STEPS", 2);
    registry.Register(2, "steps", 2); // listed once
    // Ids 1 and 2 fill a limit of 2, while a limit of 3 still has room for one more.
    EXPECT_FALSE(registry.CanPlay(2, "sTePs"));
    EXPECT_TRUE(registry.CanPlay(3, "Steps"));
    registry.Unregister(2, "Steps", 1);
    EXPECT_TRUE(registry.CanPlay(2, "Steps"));
    EXPECT_EQ(*registry.Find("steps"), std::vector<u32>{2});
    registry.Unregister(2, "Steps", 2);
    ASSERT_NE(registry.Find("Steps"), nullptr); // emptied, never removed
    EXPECT_TRUE(registry.Find("Steps")->empty());
}

TEST(PlayedSoundsRegistry, NoLimitOrNoNameCountsNothing)
{
    struct Case
    {
        u32 limit;
        const char* name;
    };
    // Each case switches counting off, and Unregister must cope with a name that was never
    // entered.
    for (const Case& c : {Case{0, "Steps"}, Case{2, nullptr}, Case{2, ""}})
    {
        PlayedSoundsRegistry registry;
        registry.Register(c.limit, c.name, 1);
        EXPECT_TRUE(registry.CanPlay(c.limit, c.name));
        EXPECT_EQ(registry.GetEntryCount(), 0u);
        registry.Unregister(c.limit, c.name, 1);
    }
}

TEST(PlayedSoundsRegistry, KeepsEntriesSortedSoEachNameIsFound)
{
    PlayedSoundsRegistry registry;
    // '[' and '_' lie between the upper and lower case letters in ASCII, so their place depends on
    // how case is folded.
    const char* names[] = {"b_x", "B[y", "a", "Zed", "_under", "m"};
    u32 id = 1;
    for (const char* name : names)
        registry.Register(1, name, id++);
    id = 1;
    for (const char* name : names)
    {
        ASSERT_NE(registry.Find(name), nullptr) << name;
        EXPECT_EQ(registry.Find(name)->front(), id++) << name;
    }
    EXPECT_EQ(registry.GetEntryCount(), 6u);
}
