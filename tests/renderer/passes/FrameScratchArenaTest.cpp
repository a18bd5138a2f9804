// The frame scratch arena: blocks rounded to 16 bytes one after the other, a
// request that does not fit behind the last block restarting at the front
// with a new generation, a new frame doing the same, and requests that can
// never fit refused.
#include "renderer/passes/FrameScratchArena.h"

#include <gtest/gtest.h>

#include <set>

namespace scratcharenatest
{
// The arena is the program's: every test leaves it freed.
class FrameScratchArenaTest : public ::testing::Test
{
protected:
    void SetUp() override { FrameScratchArena::Free(); }
    void TearDown() override { FrameScratchArena::Free(); }

    struct Block
    {
        u8* data = nullptr;
        u32 generation = 0;
    };
    static Block Alloc(u32 bytes)
    {
        void* data = nullptr;
        Block block;
        EXPECT_TRUE(FrameScratchArena::Alloc(bytes, data, block.generation)) << bytes;
        block.data = static_cast<u8*>(data);
        return block;
    }
};
} // namespace scratcharenatest

using namespace scratcharenatest;

TEST_F(FrameScratchArenaTest, BlocksFollowEachOtherAndWrapToTheFrontWithANewGeneration)
{
    ASSERT_TRUE(FrameScratchArena::Init(64));
    const Block first = Alloc(1);
    const Block second = Alloc(20);
    EXPECT_EQ(second.data, first.data + 16) << "rounded up to 16";
    EXPECT_EQ(second.generation, first.generation);
    EXPECT_EQ(FrameScratchArena::GetOffset(), 48u);

    // 32 more bytes do not fit behind 48 of 64: the arena starts over.
    const Block wrapped = Alloc(32);
    EXPECT_EQ(wrapped.data, first.data);
    EXPECT_NE(wrapped.generation, first.generation) << "the earlier blocks are stale";
    EXPECT_EQ(wrapped.generation, FrameScratchArena::GetGeneration());
    EXPECT_EQ(FrameScratchArena::GetOffset(), 32u);
    // Exactly the rest fits without a wrap.
    EXPECT_EQ(Alloc(32).generation, wrapped.generation);
    EXPECT_EQ(FrameScratchArena::GetOffset(), 64u);

    // A new frame starts at the front with a new generation.
    FrameScratchArena::NextFrame();
    EXPECT_EQ(FrameScratchArena::GetOffset(), 0u);
    const Block next = Alloc(16);
    EXPECT_EQ(next.data, first.data);
    EXPECT_NE(next.generation, wrapped.generation);
}

TEST_F(FrameScratchArenaTest, RequestsThatCanNeverFitAreRefused)
{
    void* data = &data;
    u32 generation = 77;
    EXPECT_FALSE(FrameScratchArena::Alloc(16, data, generation)) << "no arena";
    EXPECT_EQ(data, nullptr);

    ASSERT_TRUE(FrameScratchArena::Init(64));
    Alloc(16);
    const u32 before = FrameScratchArena::GetGeneration();
    data = &data;
    EXPECT_FALSE(FrameScratchArena::Alloc(65, data, generation)) << "65 rounds to 80 bytes";
    EXPECT_FALSE(FrameScratchArena::Alloc(0xFFFFFFFFu, data, generation)) << "no wrap of the rounding";
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(FrameScratchArena::GetOffset(), 16u) << "a refusal changes nothing";
    EXPECT_EQ(FrameScratchArena::GetGeneration(), before);
    EXPECT_EQ(Alloc(64).generation, before + 1) << "the whole arena fits, from the front";
}

// A second Init keeps the buffer and its size; blocks of an earlier life of
// the arena (before a second Init, or a Free and a new Init) never share a
// generation with the new ones.
TEST_F(FrameScratchArenaTest, InitKeepsTheBufferAndNeverReusesAGeneration)
{
    ASSERT_TRUE(FrameScratchArena::Init(64));
    const Block first = Alloc(16);
    ASSERT_TRUE(FrameScratchArena::Init(128));
    EXPECT_EQ(FrameScratchArena::GetSize(), 64u);
    const Block again = Alloc(16);
    EXPECT_EQ(again.data, first.data) << "the same buffer, from the front";
    EXPECT_NE(again.generation, first.generation);

    std::set<u32> handedOut{first.generation, again.generation};
    FrameScratchArena::Free();
    EXPECT_EQ(FrameScratchArena::GetSize(), 0u);
    EXPECT_EQ(handedOut.count(FrameScratchArena::GetGeneration()), 0u);
    ASSERT_TRUE(FrameScratchArena::Init(64));
    EXPECT_EQ(handedOut.count(Alloc(16).generation), 0u) << "a block of the freed arena looks stale";
}
