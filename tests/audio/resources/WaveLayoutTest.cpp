/*
 * Wave files built as strings are handed to the layout parser, and the tests check the kind,
 * format fields, offsets and sizes it reports. Good files cover PCM, ADPCM made by the converter,
 * and xWMA with and without a packet table; a table of damaged files covers the refusals. The
 * parser can fail as unsupported or as malformed, and the tests keep the two apart.
 */
#include "audio/resources/WaveLayout.h"
#include "WavToAdpcm.h"
#include "WaveFixtures.h"

#include <gtest/gtest.h>

namespace
{
using namespace wavefixtures;

WaveParseResult Parse(const std::string& file, WaveLayout& layout)
{
    return ParseWaveLayout(Bytes(file), static_cast<u32>(file.size()), layout);
}

TEST(WaveLayout, FindsThePcmFormatAndSamples)
{
    const std::string file = PcmWave("abcdef", 2, 44100);
    WaveLayout layout;
    ASSERT_EQ(Parse(file, layout), WaveParseResult::kParsed);
    EXPECT_EQ(layout.kind, WaveLayout::kKindPcm);
    EXPECT_EQ(layout.format.FormatTag, 1);
    EXPECT_EQ(layout.format.Channels, 2);
    EXPECT_EQ(layout.format.SamplesPerSecond, 44100u);
    EXPECT_EQ(layout.format.AverageBytesPerSecond, 176400u);
    EXPECT_EQ(layout.format.BlockAlign, 4);
    EXPECT_EQ(layout.format.BitsPerSample, 16);
    // The RIFF header takes 12 bytes, the format chunk 8 + 16 and the data header 8. The 6 data
    // bytes are not a multiple of the block size 4, and the parser accepts that.
    EXPECT_EQ(layout.dataOffset, 44u);
    EXPECT_EQ(layout.dataSize, 6u);
    EXPECT_EQ(layout.packetTableSize, 0u);
}

TEST(WaveLayout, ReadsAnAdpcmTwinPastItsFormatExtension)
{
    std::vector<u8> twin;
    std::string error;
    const std::string source = PcmWave(std::string(4000, '\x10'));
    ASSERT_TRUE(wavtoadpcm::ConvertToAdpcm(Bytes(source), source.size(), twin, error)) << error;
    WaveLayout layout;
    ASSERT_EQ(ParseWaveLayout(twin.data(), static_cast<u32>(twin.size()), layout), WaveParseResult::kParsed);
    EXPECT_EQ(layout.kind, WaveLayout::kKindAdpcm);
    EXPECT_EQ(layout.format.FormatTag, 2);
    EXPECT_EQ(layout.format.BitsPerSample, 4);
    // The format payload begins at 20, after 12 bytes of RIFF header and 8 of chunk header. Its 50
    // bytes are the 16 basic ones and a 34-byte extension that the parser has to step over.
    EXPECT_EQ(layout.dataOffset, 20u + 50u + 8u) << "a 50-byte \"fmt \" chunk";
    EXPECT_EQ(layout.dataOffset + layout.dataSize, twin.size());
}

TEST(WaveLayout, ReadsXwmaWithAndWithoutAPacketTable)
{
    const std::string format = Chunk("fmt ", Format(0x161, 2, 44100, 2230, 0));
    const std::string table = U32(4096) + U32(8192);
    WaveLayout layout;
    const std::string withTable = Riff("XWMA", format + Chunk("dpds", table) + Chunk("data", "xwmadata"));
    ASSERT_EQ(Parse(withTable, layout), WaveParseResult::kParsed);
    EXPECT_EQ(layout.kind, WaveLayout::kKindXwma);
    EXPECT_EQ(layout.format.FormatTag, 0x161);
    // The table starts after 12 + 24 + 8 = 44 bytes; its 8 bytes and the 8-byte data header then
    // put the data at 60.
    EXPECT_EQ(layout.packetTableOffset, 44u);
    EXPECT_EQ(layout.packetTableSize, 8u);
    EXPECT_EQ(layout.dataOffset, 60u);
    EXPECT_EQ(withTable.substr(layout.dataOffset, layout.dataSize), "xwmadata");

    WaveLayout plain;
    ASSERT_EQ(Parse(Riff("XWMA", format + Chunk("data", "xw")), plain), WaveParseResult::kParsed);
    EXPECT_EQ(plain.packetTableSize, 0u);
    EXPECT_EQ(plain.dataSize, 2u);
}

TEST(WaveLayout, NamesTheTagOfAnUnsupportedWaveFormat)
{
    const std::string floats =
        Riff("WAVE", Chunk("fmt ", Format(3, 1, 48000, 4, 32)) + Chunk("data", "1234"));
    WaveLayout layout;
    EXPECT_EQ(Parse(floats, layout), WaveParseResult::kUnsupportedFormat);
    // The tag has to be filled in even though the parse fails, since it tells the caller which
    // format was refused.
    EXPECT_EQ(layout.format.FormatTag, 3);
}

struct MalformedCase
{
    const char* title;
    std::string file;
};

class MalformedWave : public ::testing::TestWithParam<MalformedCase>
{
};

TEST_P(MalformedWave, IsRefused)
{
    WaveLayout layout;
    EXPECT_EQ(Parse(GetParam().file, layout), WaveParseResult::kMalformed) << GetParam().title;
    EXPECT_EQ(layout.kind, WaveLayout::kKindNone);
}

// These two chunks are well formed, so that a case using them is refused for what surrounds them.
const std::string kPcmFormat = Chunk("fmt ", Format(1, 1, 22050, 2, 16));
const std::string kXwmaFormat = Chunk("fmt ", Format(0x161, 1, 22050, 2230, 0));

// Three sizes would make a 32-bit sum of offset and size wrap to a place inside the file: 20 +
// 0xFFFFFFF0 gives 4, 44 + 0xFFFFFFFF gives 43 and 44 + 0xFFFFFFFC gives 40. The last is also a
// multiple of 4, so that the rule on table sizes cannot be what refuses it. The cut at 19 bytes is
// one short of the RIFF header plus one chunk header.
INSTANTIATE_TEST_SUITE_P(
    WaveLayout, MalformedWave,
    ::testing::Values(
        MalformedCase{"shorter than the header", PcmWave("ab").substr(0, 19)},
        MalformedCase{"no RIFF", "RIFX" + PcmWave("ab").substr(4)},
        MalformedCase{"another form type", Riff("AVI ", kPcmFormat + Chunk("data", "ab"))},
        MalformedCase{"a fact chunk before data",
                      Riff("WAVE", kPcmFormat + Chunk("fact", U32(1)) + Chunk("data", "ab"))},
        MalformedCase{"no fmt chunk at 12",
                      Riff("WAVE", Chunk("LIST", "") + kPcmFormat + Chunk("data", "ab"))},
        MalformedCase{"fmt shorter than a format", Riff("WAVE", Chunk("fmt ", std::string(8, '\0')) +
                                                                    Chunk("data", std::string(16, '\0')))},
        MalformedCase{"fmt size reaching past the file",
                      Riff("WAVE", ChunkWithSize("fmt ", 0xFFFFFFF0u, Format(1, 1, 22050, 2, 16)) +
                                       Chunk("data", "ab"))},
        MalformedCase{"fmt leaving no room for the next header",
                      Riff("WAVE", Chunk("fmt ", Format(1, 1, 22050, 2, 16)) + "dat")},
        MalformedCase{"data size past the file", Riff("WAVE", kPcmFormat + ChunkWithSize("data", 3, "ab"))},
        MalformedCase{"data size wrapping 32 bits",
                      Riff("WAVE", kPcmFormat + ChunkWithSize("data", 0xFFFFFFFFu, "ab"))},
        MalformedCase{"packet table size not a multiple of 4",
                      Riff("XWMA", kXwmaFormat + Chunk("dpds", "abcdef") + Chunk("data", "ab"))},
        MalformedCase{
            "packet table past the file",
            Riff("XWMA", kXwmaFormat + ChunkWithSize("dpds", 0xFFFFFFFCu, U32(1)) + Chunk("data", "ab"))},
        MalformedCase{"no room for data after the packet table",
                      Riff("XWMA", kXwmaFormat + Chunk("dpds", U32(1)))},
        MalformedCase{"another chunk after the packet table",
                      Riff("XWMA", kXwmaFormat + Chunk("dpds", U32(1)) + Chunk("junk", "ab"))},
        MalformedCase{"XWMA data size past the file",
                      Riff("XWMA", kXwmaFormat + ChunkWithSize("data", 100, "ab"))}),
    [](const ::testing::TestParamInfo<MalformedCase>& param)
    { return "Case" + std::to_string(param.index); });
} // namespace
