#include "ScenariosConfigFills.h"
#include "game/config/ScratchCommonMount.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <string>
#include <vector>

// The steal tables are ordered by priority, highest first, after every
// read: small tables as a table of cases, long ones in any order on a small
// stack, and both tables of a file read through the real "common" mount.
namespace
{
using namespace scenariostest;

DynarraySafe<DravonStolenItemDefinition> StealTableOf(const std::vector<i32>& priorities)
{
    DynarraySafe<DravonStolenItemDefinition> items;
    for (size_t i = 0; i < priorities.size(); ++i)
    {
        DravonStolenItemDefinition& item = Append(items);
        item.m_name = NameString(("Item " + std::to_string(i)).c_str());
        item.m_priority = priorities[i];
    }
    return items;
}

std::vector<i32> PrioritiesOf(const DynarraySafe<DravonStolenItemDefinition>& items)
{
    std::vector<i32> priorities;
    for (const DravonStolenItemDefinition& item : items)
        priorities.push_back(item.m_priority);
    return priorities;
}

// The names of the table's entries, in a fixed order: what a sort must keep.
std::vector<std::string> NameSetOf(const DynarraySafe<DravonStolenItemDefinition>& items)
{
    std::vector<std::string> names;
    for (const DravonStolenItemDefinition& item : items)
        names.push_back(item.m_name.GetText());
    std::sort(names.begin(), names.end());
    return names;
}

struct StealSortCase
{
    const char* name;
    std::vector<i32> priorities;
    std::vector<i32> sorted;
};

TEST(ScenariosConfigStealTables, SmallTablesEndHighestFirstWithEveryEntryKept)
{
    const std::vector<StealSortCase> cases = {
        {"empty", {}, {}},
        {"one", {4}, {4}},
        {"two in order", {5, 2}, {5, 2}},
        {"two reversed", {2, 5}, {5, 2}},
        {"all equal", {3, 3, 3, 3}, {3, 3, 3, 3}},
        {"one, five, three", {1, 5, 3}, {5, 3, 1}},
        {"two fives before every lower one", {5, 1, 3, 5, 2}, {5, 5, 3, 2, 1}},
        {"no priority set and negatives", {-1, 0, -7, 12, -1}, {12, 0, -1, -1, -7}},
    };
    for (const StealSortCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        DynarraySafe<DravonStolenItemDefinition> items = StealTableOf(testCase.priorities);
        const std::vector<std::string> names = NameSetOf(items);
        DravonScenariosConfig::SortStealTable(items);
        EXPECT_EQ(PrioritiesOf(items), testCase.sorted);
        EXPECT_EQ(NameSetOf(items), names);
    }

    // An entry keeps its own name with its priority.
    DynarraySafe<DravonStolenItemDefinition> items = StealTableOf({1, 5, 3});
    DravonScenariosConfig::SortStealTable(items);
    EXPECT_STREQ(items[0].m_name.GetText(), "Item 1");
    EXPECT_STREQ(items[1].m_name.GetText(), "Item 2");
    EXPECT_STREQ(items[2].m_name.GetText(), "Item 0");
}

// Long tables in the orders that drive a quicksort deepest, each sorted on a
// thread with a small stack: a sort that recursed once per entry would run
// off its end.
struct LongSortJob
{
    DynarraySafe<DravonStolenItemDefinition>* items;
};

void* SortOnSmallStack(void* argument)
{
    DravonScenariosConfig::SortStealTable(*static_cast<LongSortJob*>(argument)->items);
    return nullptr;
}

TEST(ScenariosConfigStealTables, LongTablesInAnyOrderSortWithinASmallStack)
{
    constexpr i32 kCount = 8000;
    struct LongCase
    {
        const char* name;
        i32 (*priorityAt)(i32 index);
    };
    const LongCase cases[] = {
        {"ascending", [](i32 i) { return i; }},
        {"descending", [](i32 i) { return kCount - i; }},
        {"all equal", [](i32) { return 7; }},
        {"two values", [](i32 i) { return i % 2; }},
        {"sawtooth", [](i32 i) { return i % 97; }},
        {"organ pipe", [](i32 i) { return i < kCount / 2 ? i : kCount - i; }},
    };
    for (const LongCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        std::vector<i32> priorities;
        for (i32 i = 0; i < kCount; ++i)
            priorities.push_back(testCase.priorityAt(i));
        DynarraySafe<DravonStolenItemDefinition> items = StealTableOf(priorities);

        LongSortJob job{&items};
        pthread_attr_t attributes;
        ASSERT_EQ(pthread_attr_init(&attributes), 0);
        ASSERT_EQ(pthread_attr_setstacksize(&attributes, 128 * 1024), 0);
        pthread_t thread;
        ASSERT_EQ(pthread_create(&thread, &attributes, &SortOnSmallStack, &job), 0);
        ASSERT_EQ(pthread_join(thread, nullptr), 0);
        pthread_attr_destroy(&attributes);

        std::vector<i32> expected = priorities;
        std::sort(expected.begin(), expected.end(), [](i32 a, i32 b) { return a > b; });
        EXPECT_EQ(PrioritiesOf(items), expected);
        EXPECT_EQ(items.Size(), kCount);
    }
}

// Both tables of a file are sorted by the read itself, summer and winter
// alike; the lists around them are not reordered.
TEST(ScenariosConfigStealTables, AFileReadThroughTheMountComesBackSorted)
{
    ScratchCommonMount common;
    ASSERT_TRUE(common.IsMounted());
    {
        DravonScenariosConfig written;
        FillScenariosConfig(written);
        written.m_summer.m_stolenItemsDefinitions = StealTableOf({1, 5, 3});
        written.m_winter.m_stolenItemsDefinitions = StealTableOf({2, 9, 2, 11});
        ASSERT_TRUE(written.SolidSerializeToFile(written.GetFileName(), DravonConfigBase::kExtension,
                                                 DravonConfigBase::kMount, 0));
    }

    DravonScenariosConfig read;
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(PrioritiesOf(read.m_summer.m_stolenItemsDefinitions), (std::vector<i32>{5, 3, 1}));
    EXPECT_EQ(PrioritiesOf(read.m_winter.m_stolenItemsDefinitions), (std::vector<i32>{11, 9, 2, 2}));
    ASSERT_EQ(read.m_scenarios.Size(), 2);
    EXPECT_STREQ(read.m_scenarios[0].m_name.GetText(), "Hard winter a");
    EXPECT_EQ(read.m_classicScenariosCount, 1);
    EXPECT_FALSE(read.m_shelterAttackConfig.m_enabled);
}

// The project's sample source converts and reads like any file, its spawn
// points in their order.
TEST(ScenariosConfigStealTables, TheSampleSourceReadsWithSortedTables)
{
    ScratchCommonMount common;
    ASSERT_TRUE(common.IsMounted());
    common.WriteBuiltSample("ScenariosConfig.bin.xml");
    DravonScenariosConfig read;
    ASSERT_TRUE(read.Load());
    ASSERT_GE(read.m_shelterSpawnPoints.Size(), 1);
    EXPECT_STREQ(read.m_shelterSpawnPoints[0].GetText(), "NightPlaceHall");
    for (const DravonGlobalStealTable* table : {&read.m_summer, &read.m_winter})
    {
        const std::vector<i32> priorities = PrioritiesOf(table->m_stolenItemsDefinitions);
        EXPECT_TRUE(std::is_sorted(priorities.begin(), priorities.end(), [](i32 a, i32 b) { return a > b; }));
    }
}
} // namespace
