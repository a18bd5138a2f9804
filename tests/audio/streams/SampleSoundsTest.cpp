/*
 * Turns the project's sound scores into Ogg Vorbis bytes in memory, decodes those bytes again and
 * checks the format, length, pitch and loudness that come out. BuildAndDecode carries that path,
 * so a break in the converter or in the decoder shows in the same test. The SoundScore tests stop
 * after parsing and look at raw samples, error texts and file names.
 */
#include "OggFixtures.h"
#include "support/SourcePaths.h"
#include "SoundScore.h"
#include "audio/streams/DecodeBufferPool.h"
#include "audio/streams/OGGStream.h"
#include "audio/streams/SoundStreamStaticDataSource.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace oggfixtures;

struct DecodedSample
{
    platform::AudioFormat format;
    std::vector<u8> file;
    std::vector<u8> pcm;
};

DecodedSample BuildAndDecode(const std::string& source)
{
    DecodedSample sample;
    const std::string text = testsupport::ReadFileBytes(std::string(testsupport::DataSourceDir()) + "/" + source);
    // The checks here are EXPECT because gtest's ASSERT returns without a value and does not
    // compile in a function that returns one. After a failure the function runs on and hands back
    // whatever it has.
    EXPECT_FALSE(text.empty()) << source;
    std::string error;
    EXPECT_TRUE(soundscore::ConvertSoundScore(text, source, sample.file, error)) << error;
    SoundStreamStaticDataSource data;
    data.AddPiece(sample.file.data(), static_cast<u32>(sample.file.size()));
    OGGStream stream(&data);
    EXPECT_TRUE(stream.Open()) << source;
    sample.format = stream.GetFormat();
    sample.pcm = DecodeAll(stream, DecodeBufferPool::kHalfSize);
    return sample;
}

// The project's sample sounds as the data build makes them, decoded as the
// game decodes them.
TEST(SampleSounds, BuildIntoTheSoundsTheGamePlays)
{
    const DecodedSample tone = BuildAndDecode("sounds/Tone440.ogg.score");
    EXPECT_EQ(tone.format, (platform::AudioFormat{1, 1, 44'100, 88'200, 2, 16}));
    EXPECT_EQ(tone.pcm.size(), 44'100u * 2);
    // The middle 80% of one second spans 35'280 samples and about 352 periods, so a crossing found
    // one sample off moves the result by only about 0.01 Hz.
    EXPECT_NEAR(MeasuredFrequency(Channel(tone.pcm, 1, 0), 44'100), 440.0, 1.0);
    EXPECT_NEAR(Peak(Channel(tone.pcm, 1, 0)), 0.5, 0.05);

    // Long enough to stream: many halves, and a file several times the
    // smallest streaming ring.
    const DecodedSample music = BuildAndDecode("sounds/Music.ogg.score");
    EXPECT_EQ(music.format.Channels, 2);
    // 24 seconds of 4-byte frames, two 16-bit channels each: 4'233'600 bytes.
    EXPECT_EQ(music.pcm.size(), 24u * 44'100 * 4);
    EXPECT_GT(music.file.size(), 64u * 1024);
    EXPECT_GT(Peak(Channel(music.pcm, 2, 0)), 0.2);
    EXPECT_GT(Peak(Channel(music.pcm, 2, 1)), 0.2);

    const DecodedSample voice = BuildAndDecode("voices/English/SampleLine.ogg.score");
    EXPECT_EQ(voice.format, (platform::AudioFormat{1, 1, 22'050, 44'100, 2, 16}));
    EXPECT_EQ(voice.pcm.size(), 2u * 22'050 * 2);
    EXPECT_GT(Peak(Channel(voice.pcm, 1, 0)), 0.2);
}

TEST(SoundScore, PlacesTonesInTimeAndPansThem)
{
    soundscore::ScoreSound sound;
    std::string error;
    // The tone starts at 0.5 s, lasts 0.25 s and is panned fully left at full level.
    ASSERT_TRUE(soundscore::ParseSoundScore("rate 8000\nchannels 2\nlength 1 # seconds\n"
                                            "sine 0.5 0.25 1000 1.0 -1\n",
                                            "pan", sound, error))
        << error;
    ASSERT_EQ(sound.pcm.FrameCount(), 8000u);
    const std::vector<i16>& s = sound.pcm.samples;
    int peakLeft = 0;
    int peakRight = 0;
    u64 firstSound = 0;
    u64 lastSound = 0;
    for (u64 frame = 0; frame < 8000; ++frame)
    {
        peakLeft = std::max(peakLeft, std::abs(static_cast<int>(s[frame * 2])));
        peakRight = std::max(peakRight, std::abs(static_cast<int>(s[frame * 2 + 1])));
        if (s[frame * 2] != 0)
        {
            // Zero stands for "not found yet", which works only because frame 0 is silent here.
            firstSound = firstSound == 0 ? frame : firstSound;
            lastSound = frame;
        }
    }
    EXPECT_GT(peakLeft, 32000);
    EXPECT_EQ(peakRight, 0);
    // 0.5 s and 0.75 s at 8000 frames a second; the margin of 2 allows for zero samples at the
    // tone's ends.
    EXPECT_NEAR(static_cast<double>(firstSound), 4000, 2);
    EXPECT_NEAR(static_cast<double>(lastSound), 6000, 2);
}

TEST(SoundScore, RefusesScoresItCannotPlayNamingTheLine)
{
    // Each message is only a part of the expected error; "s" is the source name passed in and 2
    // the line at fault. The second tone would end at 0.5 + 0.75 = 1.25 s in a sound of 1 s, and
    // the two 0.7 tones pass alone but add up to 1.4.
    const struct
    {
        const char* text;
        const char* message;
    } cases[] = {
        {"length 1\nchord 0 1 440\n", "s:2: unknown statement 'chord'"},
        {"length 1\nsine 0.5 0.75 440\n", "s:2: the tone ends after the sound"},
        {"length 1\nsine 0 1 440 0.7\nsine 0 1 440 0.7\n", "beyond full scale"},
        {"length 1\nsine 0 1 440 1.5\n", "s:2: level"},
        {"length 1\nsine 0 1\n", "s:2: a tone needs"},
        {"length 1\nsine 0 1 440 0.5 0 300 9\n", "s:2: too many values"},
        {"length 1\nsine 0 1 44x\n", "s:2: a tone needs"},
        {"channels 3\nlength 1\n", "channels must be 1 or 2"},
        {"rate 100\nlength 1\n", "rate must be"},
        {"sine 0 1 440\n", "length"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        soundscore::ScoreSound sound;
        std::string error;
        EXPECT_FALSE(soundscore::ParseSoundScore(c.text, "s", sound, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    EXPECT_TRUE(soundscore::IsSoundScore("English/Line.ogg.score"));
    EXPECT_FALSE(soundscore::IsSoundScore(".score"));
    EXPECT_EQ(soundscore::SoundScoreFileName("English/Line.ogg.score"), "English/Line.ogg");
}
} // namespace
