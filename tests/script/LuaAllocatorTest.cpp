#include "script/LuaAllocator.h"
#include "core/memory/Memory.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

TEST(LuaAllocator, ResizingKeepsTheLeadingBytes)
{
    char* block = static_cast<char*>(luaAllocHook(nullptr, nullptr, 0, 8));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "abcdefgh", 8);
    block = static_cast<char*>(luaAllocHook(nullptr, block, 8, 64));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::memcmp(block, "abcdefgh", 8), 0);
    block = static_cast<char*>(luaAllocHook(nullptr, block, 64, 4));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::memcmp(block, "abcd", 4), 0);
    EXPECT_EQ(luaAllocHook(nullptr, block, 4, 0), nullptr);
    EXPECT_EQ(luaAllocHook(nullptr, nullptr, 0, 0), nullptr);
}

TEST(LuaAllocator, AFailedGrowthLeavesTheOldBlockIntact)
{
    MemSetReportOutOfMemory(false);
    char* block = static_cast<char*>(luaAllocHook(nullptr, nullptr, 0, 16));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "kept", 5);
    volatile size_t huge = SIZE_MAX / 4;
    EXPECT_EQ(luaAllocHook(nullptr, block, 16, huge), nullptr);
    EXPECT_STREQ(block, "kept");
    luaAllocHook(nullptr, block, 16, 0);
}
