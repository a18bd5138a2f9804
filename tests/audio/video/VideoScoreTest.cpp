// Video scores: what the data build turns into the sample videos. The files
// are decoded here with libtheoradec and libvorbis directly, so the player's
// tests start from files known to be right.
#include "VideoScore.h"
#include "support/SourcePaths.h"
#include "support/video/PlainOggVideo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
constexpr const char* kBarsScore = "size 64 48\nfps 24\nlength 0.5\nbars 8\nscroll 2\n";
constexpr const char* kSoundSection = "sound\nrate 44100\nchannels 2\nlength 0.5\nsine 0 0.5 1730 0.4\n";

std::vector<u8> Convert(const std::string& text)
{
    std::vector<u8> file;
    std::string error;
    EXPECT_TRUE(videoscore::ConvertVideoScore(text, "test.ogv.video", file, error)) << error;
    return file;
}
} // namespace

TEST(VideoScore, BarsWithASoundTrackDecodeFrameByFrame)
{
    const std::vector<u8> file = Convert(std::string(kBarsScore) + kSoundSection);
    const testsupport::PlainOggVideo video = testsupport::DecodePlainOggVideo(file);
    ASSERT_TRUE(video.theora);
    EXPECT_TRUE(video.vorbis);
    EXPECT_EQ(video.vorbisRate, 44'100u);
    EXPECT_EQ(video.sampleFrames, 22'050u);
    EXPECT_TRUE(video.streamsStartedFirst);
    EXPECT_EQ(video.width, 64u);
    EXPECT_EQ(video.height, 48u);
    EXPECT_EQ(video.pixelFormat, 0u); // 4:2:0
    EXPECT_EQ(video.frames, 12u);

    // Frame 0: eight bars of 8 columns, white first and black last; the luma
    // of each bar's middle column within the encoder's error.
    const u8 lumaOfBars[8] = {235, 210, 170, 145, 106, 81, 41, 16};
    ASSERT_EQ(video.firstY.size(), 64u * 48u);
    for (u32 bar = 0; bar < 8; ++bar)
        EXPECT_NEAR(video.firstY[24 * 64 + bar * 8 + 4], lumaOfBars[bar], 6) << "bar " << bar;
    // Blue's blue difference is at the top of the range, yellow's at the bottom.
    EXPECT_GT(video.firstCb[12 * video.chromaWidth + 6 * 4 + 2], 230);
    EXPECT_LT(video.firstCb[12 * video.chromaWidth + 1 * 4 + 2], 26);
}

TEST(VideoScore, SilentAndOtherChromaLayouts)
{
    const testsupport::PlainOggVideo silent = testsupport::DecodePlainOggVideo(Convert(kBarsScore));
    EXPECT_TRUE(silent.theora);
    EXPECT_FALSE(silent.vorbis);
    EXPECT_EQ(silent.frames, 12u);

    // The encoder makes the layouts the data build refuses (for the
    // player's tests).
    videoscore::VideoScore score;
    std::vector<u8> file;
    std::string error;
    ASSERT_TRUE(videoscore::ParseVideoScore(std::string(kBarsScore) + "chroma 444\n", "full", score, error));
    ASSERT_TRUE(videoscore::EncodeOggVideo(score, 1, file, error)) << error;
    const testsupport::PlainOggVideo full = testsupport::DecodePlainOggVideo(file);
    EXPECT_EQ(full.pixelFormat, 3u); // 4:4:4
    EXPECT_EQ(full.chromaWidth, 64u);
    EXPECT_EQ(full.frames, 12u);

    // The same score gives the same bytes.
    EXPECT_EQ(Convert(kBarsScore), Convert(kBarsScore));
}

TEST(VideoScore, TheDataBuildRefusesLayoutsTheGameDoesNotPlay)
{
    for (const char* chroma : {"422", "444"})
    {
        std::vector<u8> file;
        std::string error;
        EXPECT_FALSE(videoscore::ConvertVideoScore(std::string(kBarsScore) + "chroma " + chroma + "\n",
                                                   "Wide.ogv.video", file, error));
        EXPECT_EQ(error, std::string("Wide.ogv.video: chroma ") + chroma +
                             ": the game's video player plays 4:2:0 pictures only");
    }
}

TEST(VideoScore, BarsScrollAndWrap)
{
    videoscore::VideoScore score;
    std::string error;
    ASSERT_TRUE(videoscore::ParseVideoScore(kBarsScore, "bars", score, error)) << error;
    EXPECT_EQ(score.BarAt(0, 0), 0u);
    EXPECT_EQ(score.BarAt(0, 63), 7u);
    EXPECT_EQ(score.BarAt(4, 0), 1u);  // 8 columns later
    EXPECT_EQ(score.BarAt(28, 8), 0u); // 56 + 8 wraps to 0
}

TEST(VideoScore, FaultyScoresNameTheirLine)
{
    struct Case
    {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"size 60 48\nlength 1\n", ":1:"}, // not a multiple of 16
        {"size 64 48\nlength 0\n", ":2:"}, // too short
        {"size 64 48\nlength 1\nfps 0\n", ":3:"},
        {"size 64 48\nlength 1\nchroma 421\n", ":3:"},
        {"size 64 48\nlength 1\nbars 9\n", ":3:"},
        {"size 64 48\nlength 1\nwobble 2\n", ":3:"},
        {"size 64 48 16\nlength 1\n", ":1:"},
        {"length 1\n", "needs a size"},
        {"size 64 48\nlength 1\nsound\nsine 0 1 440\n", ":"}, // the sound has no length
        {"size 64 48\nlength 1\nsound\nlength 1\nsine 0 2 440\n", ":5:"},
    };
    for (const Case& c : cases)
    {
        videoscore::VideoScore score;
        std::string error;
        EXPECT_FALSE(videoscore::ParseVideoScore(c.text, "bad.ogv.video", score, error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(VideoScore, TheProjectsSampleVideosConvert)
{
    for (const char* name : {"Sample.ogv.video", "SampleSilent.ogv.video"})
    {
        std::ifstream in(std::string(testsupport::DataSourceDir()) + "/videos/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const testsupport::PlainOggVideo video = testsupport::DecodePlainOggVideo(Convert(text.str()));
        EXPECT_TRUE(video.theora) << name;
        EXPECT_EQ(video.frames, 48u) << name;
        EXPECT_EQ(video.vorbis, std::string(name) == "Sample.ogv.video");
    }
}
