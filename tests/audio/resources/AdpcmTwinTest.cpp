/*
 * Turns generated 16-bit tones into MS-ADPCM and decodes the result with a second, hand-written
 * decoder, so a mistake in the encoder cannot cancel itself out. Each parameter set travels from
 * the tone through a PCM wave and the converted twin back to samples, which are compared with the
 * source for format, length, noise and size. The decoder takes the data's place and format from
 * the layout parser but reads the coefficients straight from the file bytes. A separate table of
 * unsuitable inputs checks that conversion fails with a message.
 */
#include "WavToAdpcm.h"
#include "WaveFixtures.h"
#include "audio/resources/WaveLayout.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
using namespace wavefixtures;

// The MS-ADPCM decoding rules, written out here independently of the encoder
// so that the twin is checked against the format, not against itself.
std::vector<i16> DecodeTwin(const std::vector<u8>& twin, platform::AudioFormat& format)
{
    static const int adaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                       768, 614, 512, 409, 307, 230, 230, 230};
    WaveLayout layout;
    EXPECT_EQ(ParseWaveLayout(twin.data(), static_cast<u32>(twin.size()), layout), WaveParseResult::kParsed);
    format = layout.format;
    const int channels = format.Channels;
    // The coefficient table as the "fmt " chunk's extension stores it.
    const u8* extension = twin.data() + 20 + 16 + 2;
    // The 20 bytes are the RIFF header (12) and the chunk's own header (8), then come 16 bytes of
    // basic format and 2 of extension size. This holds only while "fmt " is the first chunk.
    const int perBlock = extension[0] | extension[1] << 8;
    const int count = extension[2] | extension[3] << 8;
    EXPECT_EQ(count, 7);
    // Each table entry is two little-endian 16-bit values: entry 1, second value, lies at bytes 10
    // and 11 of the extension.
    auto coefficient = [&](int index, int which)
    {
        return static_cast<i16>(extension[4 + index * 4 + which * 2] | extension[5 + index * 4 + which * 2]
                                                                           << 8);
    };
    auto s16 = [](const u8* p) { return static_cast<i16>(p[0] | p[1] << 8); };

    std::vector<i16> out;
    const u8* data = twin.data() + layout.dataOffset;
    for (u32 offset = 0; offset < layout.dataSize; offset += format.BlockAlign)
    {
        const u8* block = data + offset;
        const u32 bytes = std::min<u32>(format.BlockAlign, layout.dataSize - offset);
        // A block opens with 7 bytes per channel, grouped by field: table index, step size, newer
        // sample, older sample.
        int c1[2], c2[2], delta[2], sample1[2], sample2[2];
        for (int c = 0; c < channels; ++c)
        {
            c1[c] = coefficient(block[c], 0);
            c2[c] = coefficient(block[c], 1);
            delta[c] = s16(block + channels + 2 * c);
            sample1[c] = s16(block + 3 * channels + 2 * c);
            sample2[c] = s16(block + 5 * channels + 2 * c);
        }
        // The older sample is played first, so sample2 goes out before sample1.
        for (int c = 0; c < channels; ++c)
            out.push_back(static_cast<i16>(sample2[c]));
        for (int c = 0; c < channels; ++c)
            out.push_back(static_cast<i16>(sample1[c]));
        const u32 nibbles = (bytes - 7 * channels) * 2;
        // Two of a block's samples per channel are stored whole in its header, so nibbles supply
        // at most the rest.
        EXPECT_LE(nibbles, u32(perBlock - 2) * channels);
        for (u32 n = 0; n < nibbles; ++n)
        {
            // The high nibble comes first. In stereo it is the left channel and the low one the
            // right; in mono both are successive samples.
            const int c = static_cast<int>(n % channels);
            const u8 byte = block[7 * channels + n / 2];
            const int code = n % 2 == 0 ? byte >> 4 : byte & 0xF;
            // Four-bit two's complement: 15 means -1 and 8 means -8. The adaptation table is still
            // indexed by the raw code.
            const int signedCode = code >= 8 ? code - 16 : code;
            // Coefficients are fixed point with 256 as 1.0, hence the shift by 8.
            const int predicted = (sample1[c] * c1[c] + sample2[c] * c2[c]) >> 8;
            const int sample = std::clamp(predicted + signedCode * delta[c], -32768, 32767);
            sample2[c] = sample1[c];
            sample1[c] = sample;
            // The floor keeps the step from dying away: 16 * 230 >> 8 is 14, held at 16.
            delta[c] = std::max(16, (delta[c] * adaptation[code]) >> 8);
            out.push_back(static_cast<i16>(sample));
        }
    }
    return out;
}

std::vector<i16> Tone(u32 frames, u16 channels, double frequency, u32 rate)
{
    std::vector<i16> samples(size_t(frames) * channels);
    for (u32 i = 0; i < frames; ++i)
    {
        for (u16 c = 0; c < channels; ++c)
        {
            // The right side a fifth higher and quieter: the channels differ.
            const double f = frequency * (c == 0 ? 1.0 : 1.5);
            const double level = c == 0 ? 16000.0 : 9000.0;
            samples[size_t(i) * channels + c] =
                static_cast<i16>(std::lround(std::sin(2 * M_PI * f * i / rate) * level));
        }
    }
    return samples;
}

struct TwinCase
{
    u16 channels;
    u32 rate;
    u32 frames; // not a whole number of blocks: the last one is short
};

class AdpcmTwin : public ::testing::TestWithParam<TwinCase>
{
};

TEST_P(AdpcmTwin, DecodesCloseToItsSourceWithTheSameLength)
{
    const TwinCase c = GetParam();
    const std::vector<i16> source = Tone(c.frames, c.channels, 440.0, c.rate);
    const std::vector<u8> wave = wavtoadpcm::MakePcmWave(source, c.channels, c.rate);
    std::vector<u8> twin;
    std::string error;
    ASSERT_TRUE(wavtoadpcm::ConvertToAdpcm(wave.data(), wave.size(), twin, error)) << error;
    platform::AudioFormat format;
    const std::vector<i16> decoded = DecodeTwin(twin, format);

    EXPECT_EQ(format.Channels, c.channels);
    EXPECT_EQ(format.SamplesPerSecond, c.rate);
    EXPECT_EQ(format.BlockAlign, wavtoadpcm::AdpcmBlockAlign(c.channels, c.rate));
    // A mono block with an odd nibble count decodes one padding sample.
    ASSERT_GE(decoded.size(), source.size());
    // Three mono frames need two header samples and one nibble; the byte holding it decodes to
    // two, giving 4 samples.
    EXPECT_LE(decoded.size(), source.size() + 1);
    double errorEnergy = 0.0;
    double signalEnergy = 0.0;
    int worst = 0;
    for (size_t i = 0; i < source.size(); ++i)
    {
        const int difference = decoded[i] - source[i];
        errorEnergy += double(difference) * difference;
        signalEnergy += double(source[i]) * source[i];
        worst = std::max(worst, std::abs(difference));
    }
    // Better than 30 dB signal to noise, and no sample far off.
    EXPECT_LT(errorEnergy / signalEnergy, 1e-3);
    EXPECT_LT(worst, 1500);
    // In a very short file the headers outweigh the samples, so the size is compared only for long
    // ones.
    if (c.frames > 1000)
    {
        EXPECT_LT(twin.size() * 3, wave.size()) << "about a quarter of the PCM bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(WavToAdpcm, AdpcmTwin,
                         ::testing::Values(TwinCase{1, 22050, 22050 + 333}, TwinCase{2, 44100, 44100 + 1},
                                           TwinCase{1, 11025, 3}),
                         [](const ::testing::TestParamInfo<TwinCase>& param)
                         { return "Case" + std::to_string(param.index); });

TEST(WavToAdpcm, RefusesWhatIsNotSixteenBitPcm)
{
    struct Refused
    {
        const char* title;
        std::string file;
    };
    // The three-channel data is one whole 6-byte frame, so its length gives no other ground for
    // refusal.
    const Refused cases[] = {
        {"not a wave", "hello"},
        {"8-bit", Riff("WAVE", Chunk("fmt ", Format(1, 1, 8000, 1, 8)) + Chunk("data", "ab"))},
        {"three channels", Riff("WAVE", Chunk("fmt ", Format(1, 3, 8000, 6, 16)) + Chunk("data", "abcdef"))},
        {"no samples", PcmWave("")},
        {"already ADPCM", Riff("WAVE", Chunk("fmt ", Format(2, 1, 8000, 256, 4)) + Chunk("data", "ab"))},
    };
    for (const Refused& c : cases)
    {
        std::vector<u8> twin;
        std::string error;
        EXPECT_FALSE(wavtoadpcm::ConvertToAdpcm(Bytes(c.file), c.file.size(), twin, error)) << c.title;
        EXPECT_FALSE(error.empty()) << c.title;
    }
}
} // namespace
