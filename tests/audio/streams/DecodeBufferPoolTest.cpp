#include "audio/streams/DecodeBufferPool.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
TEST(DecodeBufferPool, HandsOutEveryBlockOnceThenNone)
{
    std::unique_ptr<DecodeBufferPool> pool(DecodeBufferPool::Create(4));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetBlockCount(), 4u);
    std::vector<u8*> blocks;
    while (u8* block = pool->Take())
        blocks.push_back(block);
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(pool->GetFreeCount(), 0u);

    // Distinct, aligned, whole blocks that do not overlap: writing each one
    // full leaves the others intact.
    std::sort(blocks.begin(), blocks.end());
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[i]) % 16, 0u);
        if (i > 0)
        {
            EXPECT_GE(blocks[i] - blocks[i - 1], static_cast<ptrdiff_t>(DecodeBufferPool::kBlockSize));
        }
        std::fill_n(blocks[i], DecodeBufferPool::kBlockSize, static_cast<u8>(i + 1));
    }
    for (size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(std::count(blocks[i], blocks[i] + DecodeBufferPool::kBlockSize, static_cast<u8>(i + 1)),
                  DecodeBufferPool::kBlockSize);

    // The block given back last is the next handed out.
    pool->GiveBack(blocks[2]);
    pool->GiveBack(blocks[0]);
    EXPECT_EQ(pool->GetFreeCount(), 2u);
    EXPECT_EQ(pool->Take(), blocks[0]);
    EXPECT_EQ(pool->Take(), blocks[2]);
    EXPECT_EQ(pool->Take(), nullptr);

    std::unique_ptr<DecodeBufferPool> empty(DecodeBufferPool::Create(0));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Take(), nullptr);
}

// Pushing a block twice would let two sounds decode into one block; pushing
// a foreign pointer would hand out memory the pool does not own.
TEST(DecodeBufferPool, RefusesBlocksItDidNotHandOutOrAlreadyHasBack)
{
    LogCapture log;
    std::unique_ptr<DecodeBufferPool> pool(DecodeBufferPool::Create(2));
    ASSERT_NE(pool, nullptr);
    u8* block = pool->Take();
    u8 foreign[16];
    pool->GiveBack(block);
    pool->GiveBack(block);
    pool->GiveBack(foreign);
    pool->GiveBack(nullptr);
    pool->GiveBack(block + 1);
    EXPECT_EQ(pool->GetFreeCount(), 2u);
    EXPECT_EQ(log.Count("Decode buffer returned that the pool did not hand out"), 4) << log.All();
    u8* first = pool->Take();
    u8* second = pool->Take();
    EXPECT_NE(first, second);
    EXPECT_EQ(pool->Take(), nullptr);
}
} // namespace
