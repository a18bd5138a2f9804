/*
 * Checks how a pool of equal blocks sizes its chunks, reuses blocks and adds a chunk when the
 * first is used up, then checks the fallback behaviour of the allocator interface. Growth is
 * observed from outside through the per-frame memory statistics, so the order of resets around the
 * allocation matters.
 */
#include "core/memory/PoolAllocator.h"
#include "core/memory/Memory.h"

#include <cstring>
#include <gtest/gtest.h>

TEST(PoolAllocator, BlockAndChunkSizes)
{
    struct Case
    {
        size_t requested;
        size_t block;
        size_t chunk;
    };
    // Requests below 8 are raised to 8. A chunk is the largest multiple of the block within
    // 65,536, such as 7,281 * 9 = 65,529, or a single block when that is larger.
    const Case cases[] = {{0, 8, 65536},   {1, 8, 65536},   {8, 8, 65536},           {9, 9, 65529},
                          {16, 16, 65536}, {24, 24, 65520}, {100000, 100000, 100000}};
    for (const Case& c : cases)
    {
        PoolAllocator pool(c.requested);
        EXPECT_EQ(pool.GetBlockSize(), c.block) << c.requested;
        EXPECT_EQ(pool.GetChunkSize(), c.chunk) << c.requested;
        EXPECT_EQ(pool.GetUsableSize(nullptr, 1), c.block);
        EXPECT_EQ(pool.GetAlignment(nullptr, 1, 16), 0u);
        // Already 1 before the first Alloc: constructing the pool brings the first chunk.
        EXPECT_EQ(pool.GetChunkCount(), 1);
        void* a = pool.Alloc();
        void* b = pool.Alloc();
        EXPECT_NE(a, b);
    }
}

TEST(PoolAllocator, ReusesTheMostRecentlyFreedBlockFirst)
{
    PoolAllocator pool(16);
    void* a = pool.Alloc();
    void* b = pool.Alloc();
    pool.Free(a);
    pool.Free(b);
    EXPECT_EQ(pool.Alloc(), b);
    EXPECT_EQ(pool.Alloc(), a);
    EXPECT_EQ(pool.Realloc(a, 32, 16, 0, true), nullptr);
}

TEST(PoolAllocator, AddsACountedSecondChunkAfter4096Blocks)
{
    PoolAllocator pool(16);
    char* first = static_cast<char*>(pool.Alloc());
    // Together with `first` this makes 4,096 blocks of 16 bytes, which fill the chunk of 65,536
    // exactly.
    for (int i = 1; i < 4096; ++i)
        pool.Alloc();
    EXPECT_EQ(pool.GetChunkCount(), 1);
    MemResetFrameStats();
    char* next = static_cast<char*>(pool.Alloc());
    // Closes the frame that the first reset opened, so the last-frame figures cover just the Alloc
    // in between.
    MemResetFrameStats();
    EXPECT_EQ(pool.GetChunkCount(), 2);
    EXPECT_TRUE(next < first || next >= first + 65536);
    // The low 32 bits count allocations and the high 32 bits add up their bytes.
    const u64 stats = MemGetLastFrameStats();
    // One allocation of a whole chunk (the chunk list still had a free slot).
    EXPECT_EQ(stats & 0xFFFFFFFFu, 1u);
    EXPECT_EQ(stats >> 32, 65536u);
}

namespace
{
// The defaults of the interface, seen through an allocator that replaces
// only the two pure operations.
class HeapAllocator final : public Allocator
{
public:
    void* Alloc(size_t size, size_t) override { return MemAlloc(size); }
    void Free(void* block, size_t, size_t) override { MemFree(block); }
};
} // namespace

TEST(Allocator, DefaultReallocCopiesTheSmallerSizeAndHonoursTheFlag)
{
    HeapAllocator heap;
    char* block = static_cast<char*>(heap.Alloc(8, 16));
    std::memcpy(block, "abcdefgh", 8);
    // Shrinks from 8 bytes to 4. Without the flag the call returns null and leaves the block
    // alone, so the next call can still use it.
    EXPECT_EQ(heap.Realloc(block, 4, 8, 16, false), nullptr);
    char* moved = static_cast<char*>(heap.Realloc(block, 4, 8, 16, true));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(std::memcmp(moved, "abcd", 4), 0);
    EXPECT_EQ(heap.GetUsableSize(moved, 4), 4u);
    EXPECT_EQ(heap.GetAlignment(moved, 4, 16), 16u);
    heap.Free(moved, 4, 16);
}
