#include "core/memory/Memory.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <gtest/gtest.h>

TEST(Memory, BlocksAreSixteenByteAligned)
{
    for (size_t size : {1u, 3u, 17u, 100u, 4096u})
    {
        void* block = MemAlloc(size);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u) << size;
        MemFree(block);
    }
    MemFree(nullptr);
}

TEST(Memory, FrameStatsCountAllocationsAndBytesOfTheFrameBefore)
{
    MemResetFrameStats();
    void* a = MemAlloc(100);
    void* b = MemAlloc(28);
    MemResetFrameStats();
    const u64 stats = MemGetLastFrameStats();
    EXPECT_EQ(stats & 0xFFFFFFFFu, 2u);
    EXPECT_EQ(stats >> 32, 128u);
    MemFree(a);
    MemFree(b);
}

TEST(Memory, ReallocToSmallerKeepsFirstBytesAndCountsNewSize)
{
    char* block = static_cast<char*>(MemAlloc(64));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "abcdefgh", 8);
    MemResetFrameStats();
    block = static_cast<char*>(MemRealloc(block, 8, 64));
    MemResetFrameStats();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::memcmp(block, "abcdefgh", 8), 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
    const u64 stats = MemGetLastFrameStats();
    EXPECT_EQ(stats & 0xFFFFFFFFu, 1u);
    EXPECT_EQ(stats >> 32, 8u);
    MemFree(block);
}

TEST(Memory, ExhaustionIsANullResultNotAnException)
{
    MemSetReportOutOfMemory(false);
    volatile size_t huge = SIZE_MAX / 4;
    EXPECT_EQ(MemAlloc(huge), nullptr);
    // The global operator new is bound to the same heap and also answers null.
#if defined(__clang__)
    // clang does not honour -fcheck-new: it takes every new-expression to
    // yield a valid pointer and folds the test away, so only the gcc builds,
    // which the game ships with, can check the expression itself.
    EXPECT_EQ(operator new[](huge, std::nothrow), nullptr);
#else
    char* array = new char[huge];
    EXPECT_EQ(array, nullptr);
#endif
}
