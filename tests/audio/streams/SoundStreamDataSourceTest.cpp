/*
 * Checks that both data sources hand out their bytes in order, from pieces in memory or from a
 * file through a streaming reader, and return 0 when nothing is left. The test bytes count
 * upwards, so a lost or repeated byte breaks the sequence.
 */
#include "StreamedSoundsFixture.h"
#include "audio/streams/SoundStreamStaticDataSource.h"
#include "audio/streams/SoundStreamStreamedDataSource.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace
{
std::vector<u8> Counting(u32 size, u8 first)
{
    std::vector<u8> bytes(size);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

TEST(SoundStreamStaticDataSource, ReadsAcrossPiecesAndDropsEachPieceOnceUsedUp)
{
    const std::vector<u8> ten = Counting(10, 0);
    const std::vector<u8> five = Counting(5, 100);
    SoundStreamStaticDataSource source;
    EXPECT_TRUE(source.AddPiece(ten.data(), 10));
    EXPECT_TRUE(source.AddPiece(five.data(), 0)); // adds nothing
    EXPECT_TRUE(source.AddPiece(five.data(), 5));
    ASSERT_EQ(source.GetPieceCount(), 2);

    u8 buffer[16] = {};
    EXPECT_EQ(source.Read(buffer, 0), 0u);
    EXPECT_EQ(source.GetRemainingBytes(), 15u);

    ASSERT_EQ(source.Read(buffer, 12), 12u);
    EXPECT_EQ(std::vector<u8>(buffer, buffer + 12),
              (std::vector<u8>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 100, 101}));
    // Twelve bytes use up the piece of ten and two bytes of the piece of five, so one piece with 3
    // bytes stays.
    EXPECT_EQ(source.GetPieceCount(), 1);
    EXPECT_EQ(source.GetRemainingBytes(), 3u);

    // A null buffer skips; the last piece then runs out short of the request.
    EXPECT_EQ(source.Read(nullptr, 1), 1u);
    // The skip passed over 102, so only 103 and 104 are left.
    ASSERT_EQ(source.Read(buffer, 16), 2u);
    EXPECT_EQ(buffer[0], 103);
    EXPECT_EQ(buffer[1], 104);
    EXPECT_EQ(source.GetPieceCount(), 0);
    EXPECT_EQ(source.Read(buffer, 16), 0u);

    // New data after the end plays on (how a sound loops).
    EXPECT_TRUE(source.AddPiece(five.data(), 5));
    EXPECT_EQ(source.Read(buffer, 16), 5u);
}

TEST_F(StreamedSoundsFixture, ReadsWhatTheReaderDeliversAndNothingWithoutOne)
{
    const std::vector<u8> bytes = Counting(3000, 7);
    WriteSound("Piece.ogg", bytes);
    SoundStreamStreamedDataSource source;
    u8 buffer[4096];
    EXPECT_EQ(source.Read(buffer, sizeof(buffer)), 0u);

    StreamingFileReader* reader = OpenReader("Piece.ogg", 1024);
    // OpenReader returns once the open has run, whether it worked or not; IsOpen tells which.
    ASSERT_TRUE(reader->IsOpen());
    source.SetReader(reader);
    std::vector<u8> all;
    // The file's 3000 bytes exceed the 1024-byte ring, so the ring has to be refilled while this
    // loop empties it.
    while (u32 got = source.Read(buffer, 700))
        all.insert(all.end(), buffer, buffer + got);
    EXPECT_EQ(all, bytes);

    // A file that never opened gives nothing (the reader logs why).
    StreamingFileReader* missing = OpenReader("Missing.ogg", 1024);
    source.SetReader(missing);
    EXPECT_EQ(source.Read(buffer, sizeof(buffer)), 0u);
    EXPECT_TRUE(m_log.Contains("trying to read from a closed file")) << m_log.All();

    // Both readers are closed and the service flushed while its thread still runs, since TearDown
    // detaches and stops it right after the test body.
    reader->Close();
    missing->Close();
    m_service.Flush();
}
} // namespace
