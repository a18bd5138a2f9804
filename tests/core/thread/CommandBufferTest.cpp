#include "core/thread/CommandBuffer.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace
{
constexpr u32 kCommand = 7;

// Commits one record of `payload` bytes (a repeated byte) and answers whether
// it was reserved.
bool Commit(CommandBuffer& ring, u32 payload, u8 fill = 0xAB, u32 id = kCommand)
{
    if (!ring.BeginWrite(id, payload))
        return false;
    const std::vector<u8> bytes(payload, fill);
    EXPECT_TRUE(ring.Write(bytes.data(), payload));
    ring.EndWrite();
    return true;
}

// Reads one record; answers its id and length.
std::pair<u32, u32> Consume(CommandBuffer& ring)
{
    EXPECT_TRUE(ring.BeginRead());
    const std::pair<u32, u32> record{ring.ReadId(), ring.ReadLength()};
    ring.EndRead();
    return record;
}
} // namespace

TEST(CommandBuffer, KeepsFiveHundredTwelveBytesFree)
{
    // A 100-byte reservation is accepted while fewer than 65,536 - 100 - 512
    // bytes are in use and refused from then on. Each committed record takes
    // 8 + 96 bytes.
    CommandBuffer ring(65'536, 0);
    const u32 limit = 65'536 - 100 - 512;
    u32 used = 0;
    for (;;)
    {
        const bool accepted = ring.BeginWrite(kCommand, 100);
        ASSERT_EQ(accepted, used < limit) << "used " << used;
        if (!accepted)
            break;
        ring.SkipWrite(96);
        ring.EndWrite();
        used += 104;
    }
    EXPECT_GE(used, limit);
    // Draining one record makes room again.
    Consume(ring);
    EXPECT_TRUE(ring.BeginWrite(kCommand, 100));
}

TEST(CommandBuffer, RefusesPayloadsThatCanNeverFitWithoutWrappingAround)
{
    CommandBuffer ring(4'096, 0);
    EXPECT_TRUE(ring.CanEverHold(4'096 - 521));
    for (const u32 size : {4'096u - 520u, 4'096u, 0xFFFFFFF0u, 0xFFFFFFFFu})
    {
        EXPECT_FALSE(ring.CanEverHold(size)) << size;
        EXPECT_FALSE(ring.BeginWrite(kCommand, size)) << size;
    }
    // A ring too small for its own reserve refuses everything.
    CommandBuffer tiny(256, 0);
    EXPECT_FALSE(tiny.BeginWrite(kCommand, 0));
}

TEST(CommandBuffer, RecordThatDoesNotFitBeforeTheEndFollowsAFiller)
{
    CommandBuffer ring(2'048, 0);
    ASSERT_TRUE(Commit(ring, 1'400)); // 0 .. 1408
    Consume(ring);
    ASSERT_EQ(ring.ReadOffset(), 1'408u);

    // 640 bytes remain at the end: a 700-byte payload needs a filler there.
    ASSERT_TRUE(ring.BeginWrite(kCommand, 700));
    ASSERT_TRUE(ring.Write(std::vector<u8>(700, 0x5A).data(), 700));
    ring.EndWrite();
    EXPECT_EQ(ring.WriteOffset(), 708u);

    const auto filler = Consume(ring);
    EXPECT_EQ(filler.first, 0u);
    EXPECT_EQ(filler.second, 2'048u - 1'408u - 8u);
    EXPECT_EQ(ring.ReadOffset(), 0u);

    ASSERT_TRUE(ring.BeginRead());
    EXPECT_EQ(ring.ReadId(), kCommand);
    ASSERT_EQ(ring.ReadLength(), 700u);
    std::vector<u8> payload(700);
    ASSERT_TRUE(ring.Read(payload.data(), 700));
    EXPECT_EQ(payload, std::vector<u8>(700, 0x5A));
    ring.EndRead();
    EXPECT_TRUE(ring.IsEmpty());
}

TEST(CommandBuffer, WrappedRecordWaitsUntilTheReaderPassesTheFiller)
{
    CommandBuffer ring(2'048, 0);
    ASSERT_TRUE(Commit(ring, 1'400));
    Consume(ring);
    // 900 + 520 >= 1408: after the filler the record would run into the
    // reader's position, so the reservation fails with the filler published.
    EXPECT_FALSE(ring.BeginWrite(kCommand, 900));
    EXPECT_EQ(ring.WriteOffset(), 0u);
    EXPECT_EQ(Consume(ring).first, 0u);
    EXPECT_TRUE(Commit(ring, 900));
    EXPECT_EQ(Consume(ring), std::make_pair(kCommand, 900u));
}

TEST(CommandBuffer, TailShorterThanAHeaderIsSkippedWithoutFiller)
{
    CommandBuffer ring(2'048, 0);
    ASSERT_TRUE(Commit(ring, 1'000)); // 0 .. 1008
    Consume(ring);
    // 1008 + 8 + 1028 rounds to 2044: four bytes left, fewer than a header.
    ASSERT_TRUE(Commit(ring, 1'028));
    EXPECT_EQ(ring.WriteOffset(), 0u);
    ASSERT_TRUE(Commit(ring, 16, 0x11, 9));

    EXPECT_EQ(Consume(ring), std::make_pair(kCommand, 1'028u));
    EXPECT_EQ(ring.ReadOffset(), 0u);
    EXPECT_EQ(Consume(ring), std::make_pair(9u, 16u));
    EXPECT_TRUE(ring.IsEmpty());
}

TEST(CommandBuffer, CommitsOnlyTheBytesWrittenAndGuardsBothCursors)
{
    CommandBuffer ring(4'096, 0);
    ASSERT_TRUE(ring.BeginWrite(kCommand, 8));
    const u32 value = 0xC0FFEE;
    EXPECT_TRUE(ring.WriteValue(value));
    EXPECT_FALSE(ring.Write(&value, 8)) << "more than reserved";
    ring.EndWrite();
    EXPECT_EQ(ring.WriteOffset(), 12u);

    ASSERT_TRUE(ring.BeginRead());
    EXPECT_EQ(ring.ReadLength(), 4u);
    u64 tooMuch = 0;
    EXPECT_FALSE(ring.ReadValue(tooMuch));
    u32 read = 0;
    EXPECT_TRUE(ring.ReadValue(read));
    EXPECT_EQ(read, value);
    ring.EndRead();
}

TEST(CommandBuffer, AlignmentLinesUpOnBothSides)
{
    CommandBuffer ring(4'096, 0);
    for (u32 lead = 0; lead < 4; ++lead)
    {
        const double value = 1.5 + lead;
        ASSERT_TRUE(ring.BeginWrite(kCommand, lead + 15 + sizeof(value)));
        ring.SkipWrite(lead);
        ASSERT_TRUE(ring.AlignWrite16());
        EXPECT_EQ(reinterpret_cast<uintptr_t>(ring.WriteCursor()) % 16, 0u);
        ring.WriteValue(value);
        ring.EndWrite();

        ASSERT_TRUE(ring.BeginRead());
        ring.SkipRead(lead);
        ASSERT_TRUE(ring.AlignRead16());
        EXPECT_EQ(reinterpret_cast<uintptr_t>(ring.ReadCursor()) % 16, 0u);
        double read = 0;
        ASSERT_TRUE(ring.ReadValue(read));
        EXPECT_EQ(read, value);
        ring.EndRead();
    }
}
