#include "audio/streams/OGGStream.h"
#include "OggFixtures.h"
#include "StreamedSoundsFixture.h"
#include "audio/streams/DecodeBufferPool.h"
#include "audio/streams/SoundStreamStaticDataSource.h"
#include "audio/streams/SoundStreamStreamedDataSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace oggfixtures;
constexpr u32 kHalf = DecodeBufferPool::kHalfSize;

TEST(OGGStream, OpensToThePcmFormatOfTheVorbisStream)
{
    const std::vector<u8> file = SineFile(22'050, 1, 0.5);
    SoundStreamStaticDataSource source;
    OGGStream stream(&source);
    u8 buffer[64];
    EXPECT_EQ(stream.Read(buffer, sizeof(buffer)), 0u); // not open yet
    EXPECT_EQ(stream.GetFormat(), platform::AudioFormat{});

    source.AddPiece(file.data(), static_cast<u32>(file.size()));
    ASSERT_TRUE(stream.Open());
    EXPECT_TRUE(stream.IsOpen());
    EXPECT_EQ(stream.GetFormat(), (platform::AudioFormat{1, 1, 22'050, 44'100, 2, 16}));
    EXPECT_EQ(stream.Read(buffer, 0), 0u);
}

// Decoding in the halves a playing sound uses gives exactly what one request
// for everything gives: every frame, once, also when a half ends inside a
// frame (three channels: 6-byte frames that do not divide 16,384).
TEST(OGGStream, DecodesEveryFrameInHalvesWhateverTheChannelCount)
{
    for (u16 channels : {1, 2, 3})
    {
        SCOPED_TRACE(channels);
        const u32 rate = 44'100;
        const soundscore::PcmSound pcm = Sine(rate, channels, 1.3, 440, 0.5);
        const std::vector<u8> file = Encode(pcm);

        SoundStreamStaticDataSource halvesSource;
        halvesSource.AddPiece(file.data(), static_cast<u32>(file.size()));
        OGGStream halves(&halvesSource);
        ASSERT_TRUE(halves.Open());
        const std::vector<u8> inHalves = DecodeAll(halves, kHalf);

        SoundStreamStaticDataSource wholeSource;
        wholeSource.AddPiece(file.data(), static_cast<u32>(file.size()));
        OGGStream whole(&wholeSource);
        ASSERT_TRUE(whole.Open());
        const std::vector<u8> inOne = DecodeAll(whole, 1u << 24);

        EXPECT_EQ(inHalves.size(), pcm.FrameCount() * channels * 2);
        EXPECT_TRUE(inHalves == inOne);
        // The sound itself: its pitch and level on every channel.
        for (u16 c = 0; c < channels; ++c)
        {
            const std::vector<i16> samples = Channel(inHalves, channels, c);
            EXPECT_NEAR(MeasuredFrequency(samples, rate), 440.0, 1.0);
            EXPECT_NEAR(Peak(samples), 0.5, 0.05);
        }
    }
}

TEST(OGGStream, OpensAgainOnNewDataToPlayItAgain)
{
    const std::vector<u8> file = SineFile(44'100, 2, 0.4);
    SoundStreamStaticDataSource source;
    source.AddPiece(file.data(), static_cast<u32>(file.size()));
    OGGStream stream(&source);
    ASSERT_TRUE(stream.Open());
    const std::vector<u8> first = DecodeAll(stream, kHalf);
    u8 buffer[16];
    EXPECT_EQ(stream.Read(buffer, sizeof(buffer)), 0u); // the data has ended

    source.AddPiece(file.data(), static_cast<u32>(file.size()));
    ASSERT_TRUE(stream.Open());
    EXPECT_TRUE(DecodeAll(stream, kHalf) == first);
}

TEST(OGGStream, RefusesDataThatIsNoVorbisStreamAndEndsEarlyOnCutData)
{
    const std::vector<u8> file = Encode(Noise(44'100, 1, 1.0));
    const std::vector<u8> noise(4096, 0x5A);
    struct Case
    {
        const char* name;
        std::vector<u8> bytes;
        bool opens;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"noise", noise, false},
        {"headers cut", std::vector<u8>(file.begin(), file.begin() + 100), false},
        {"audio cut", std::vector<u8>(file.begin(), file.begin() + file.size() * 2 / 3), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SoundStreamStaticDataSource source;
        source.AddPiece(c.bytes.data(), static_cast<u32>(c.bytes.size()));
        OGGStream stream(&source);
        EXPECT_EQ(stream.Open(), c.opens);
        EXPECT_EQ(stream.IsOpen(), c.opens);
        const std::vector<u8> pcm = DecodeAll(stream, kHalf);
        if (c.opens)
        {
            EXPECT_GT(pcm.size(), 0u);
        }
        EXPECT_LT(pcm.size(), 44'100u * 2);
    }
    OGGStream sourceless(nullptr);
    EXPECT_FALSE(sourceless.Open());
}

// Ogg files can be chained. A next part in the same format plays on; one
// that changes the format ends the sound where it begins, since the voice
// plays the first format.
TEST(OGGStream, ChainedPartsPlayOnOnlyInTheFormatTheStreamOpenedWith)
{
    const std::vector<u8> first = SineFile(44'100, 1, 0.5, 440, 0.5, 1);
    struct Case
    {
        const char* name;
        std::vector<u8> second;
        u64 expectedBytes;
    };
    const Case cases[] = {
        {"same format", SineFile(44'100, 1, 0.25, 660, 0.5, 2), (22'050 + 11'025) * 2},
        {"more channels", SineFile(44'100, 2, 0.25, 660, 0.5, 2), 22'050 * 2},
        {"another rate", SineFile(22'050, 1, 0.25, 660, 0.5, 2), 22'050 * 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SoundStreamStaticDataSource source;
        source.AddPiece(first.data(), static_cast<u32>(first.size()));
        source.AddPiece(c.second.data(), static_cast<u32>(c.second.size()));
        OGGStream stream(&source);
        ASSERT_TRUE(stream.Open());
        EXPECT_EQ(DecodeAll(stream, kHalf).size(), c.expectedBytes);
    }
}

// The streamed path as a sound plays it: a file in the "sounds" folder read
// through the engine's streaming reader in a ring much smaller than the file,
// decoded in halves.
TEST_F(StreamedSoundsFixture, OGGStreamDecodesAFileAsItStreamsIn)
{
    const std::vector<u8> file = SineFile(44'100, 2, 3.0, 330, 0.4);
    ASSERT_GT(file.size(), 8u * 1024);
    WriteSound("Stream.ogg", file);

    SoundStreamStaticDataSource memory;
    memory.AddPiece(file.data(), static_cast<u32>(file.size()));
    OGGStream fromMemory(&memory);
    ASSERT_TRUE(fromMemory.Open());
    const std::vector<u8> expected = DecodeAll(fromMemory, kHalf);

    StreamingFileReader* reader = OpenReader("Stream.ogg", 1024);
    SoundStreamStreamedDataSource streamed(reader);
    OGGStream fromFile(&streamed);
    ASSERT_TRUE(fromFile.Open());
    EXPECT_EQ(fromFile.GetFormat(), fromMemory.GetFormat());
    EXPECT_TRUE(DecodeAll(fromFile, kHalf) == expected);
    reader->Close();
    EXPECT_FALSE(m_log.Contains("closed file")) << m_log.All();
}
} // namespace
