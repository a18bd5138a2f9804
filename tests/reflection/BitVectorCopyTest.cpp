// Copying a bit vector: the words are reallocated only when the bit counts
// differ.
#include "core/memory/Memory.h"
#include "reflection/BitVector.h"

#include <gtest/gtest.h>

namespace
{
// Only the highest bit is set, so a copy that drops the last word shows up: 33 bits put it at bit
// 32, alone in the second word. A count of 0 must skip Set, because count - 1 would wrap to
// 0xFFFFFFFF.
BitVector BitsWithLastSet(u32 count)
{
    BitVector bits;
    bits.Resize(count);
    if (count > 0)
        bits.Set(count - 1, true);
    return bits;
}

// Heap allocations made by `step`.
template <typename Step> u32 AllocationsOf(Step step)
{
    // The first reset drops whatever was counted before the step; the second closes the interval,
    // so the last frame's figures cover the step alone. The allocation count is in the low 32
    // bits.
    MemResetFrameStats();
    step();
    MemResetFrameStats();
    return static_cast<u32>(MemGetLastFrameStats() & 0xFFFFFFFFu);
}
} // namespace

TEST(BitVectorCopy, ReallocatesOnlyWhenTheBitCountsDiffer)
{
    struct Case
    {
        u32 targetBits;
        u32 sourceBits;
        u32 words;
        u32 allocations;
    };
    for (const Case c : {Case{32, 33, 2, 1}, Case{33, 33, 2, 0}, Case{0, 33, 2, 1}, Case{33, 0, 0, 0}})
    {
        SCOPED_TRACE(::testing::Message() << c.sourceBits << " bits over " << c.targetBits);
        BitVector target = BitsWithLastSet(c.targetBits);
        target.Set(0, true);
        const u32* oldWords = target.GetWords();
        const BitVector source = BitsWithLastSet(c.sourceBits);

        EXPECT_EQ(AllocationsOf([&] { target = source; }), c.allocations);

        EXPECT_EQ(target.GetBitCount(), c.sourceBits);
        EXPECT_EQ(target.GetWordCount(), c.words);
        // Of the four cases only 33 over 33 gets here; 33 over 0 bits also allocates nothing but
        // has no words to compare.
        if (c.allocations == 0 && c.words > 0)
            EXPECT_EQ(target.GetWords(), oldWords) << "the words are reused";
        for (u32 bit = 0; bit < c.sourceBits; ++bit)
            EXPECT_EQ(target.Get(bit), bit == c.sourceBits - 1) << "bit " << bit;
    }
}

TEST(BitVectorCopy, SelfAssignmentKeepsTheBits)
{
    BitVector bits = BitsWithLastSet(40);
    BitVector& same = bits;
    bits = same;
    EXPECT_EQ(bits.GetBitCount(), 40u);
    EXPECT_TRUE(bits.Get(39));
}
