// Video scores: what the data build turns into the sample videos. The files
// are decoded here with libtheoradec and libvorbis directly, so the player's
// tests start from files known to be right.
#include "VideoScore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

namespace
{
constexpr const char* kBarsScore = "size 64 48\nfps 24\nlength 0.5\nbars 8\nscroll 2\n";
constexpr const char* kSoundSection = "sound\nrate 44100\nchannels 2\nlength 0.5\nsine 0 0.5 1730 0.4\n";

// What a decoder finds in an Ogg file: the streams' first pages come first,
// every Theora frame is decoded and the first one kept.
struct DecodedVideo
{
    bool theora = false;
    bool vorbis = false;
    u32 width = 0;
    u32 height = 0;
    th_pixel_fmt format = TH_PF_420;
    u32 frames = 0;
    std::vector<u8> firstY;
    std::vector<u8> firstCb;
    u32 chromaWidth = 0;
    long vorbisRate = 0;
    bool streamsStartedFirst = true;
};

DecodedVideo Decode(const std::vector<u8>& file)
{
    DecodedVideo out;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(file.size()));
    std::memcpy(buffer, file.data(), file.size());
    ogg_sync_wrote(&sync, static_cast<long>(file.size()));

    th_info info;
    th_comment comment;
    th_setup_info* setup = nullptr;
    th_info_init(&info);
    th_comment_init(&comment);
    vorbis_info vinfo;
    vorbis_comment vcomment;
    vorbis_info_init(&vinfo);
    vorbis_comment_init(&vcomment);
    ogg_stream_state theoraStream;
    ogg_stream_state vorbisStream;
    int theoraSerial = -1;
    int vorbisSerial = -1;
    int theoraHeaders = 0;
    int vorbisHeaders = 0;
    th_dec_ctx* decoder = nullptr;
    bool dataSeen = false;

    ogg_page page;
    while (ogg_sync_pageout(&sync, &page) == 1)
    {
        const int serial = ogg_page_serialno(&page);
        if (ogg_page_bos(&page) != 0)
        {
            if (dataSeen)
                out.streamsStartedFirst = false;
            ogg_stream_state probe;
            ogg_stream_init(&probe, serial);
            ogg_stream_pagein(&probe, &page);
            ogg_packet packet;
            ogg_stream_packetout(&probe, &packet);
            if (theoraSerial < 0 && th_decode_headerin(&info, &comment, &setup, &packet) > 0)
            {
                theoraSerial = serial;
                theoraStream = probe;
                theoraHeaders = 1;
                continue;
            }
            if (vorbisSerial < 0 && vorbis_synthesis_headerin(&vinfo, &vcomment, &packet) == 0)
            {
                vorbisSerial = serial;
                vorbisStream = probe;
                vorbisHeaders = 1;
                continue;
            }
            ogg_stream_clear(&probe);
            continue;
        }
        dataSeen = true;
        if (serial == vorbisSerial)
        {
            ogg_stream_pagein(&vorbisStream, &page);
            ogg_packet packet;
            while (vorbisHeaders < 3 && ogg_stream_packetout(&vorbisStream, &packet) == 1)
            {
                if (vorbis_synthesis_headerin(&vinfo, &vcomment, &packet) == 0)
                    ++vorbisHeaders;
            }
        }
        if (serial != theoraSerial)
            continue;
        ogg_stream_pagein(&theoraStream, &page);
        ogg_packet packet;
        while (ogg_stream_packetout(&theoraStream, &packet) == 1)
        {
            if (theoraHeaders < 3)
            {
                if (th_decode_headerin(&info, &comment, &setup, &packet) > 0)
                    ++theoraHeaders;
                if (theoraHeaders == 3 || th_packet_isheader(&packet) == 0)
                    decoder = th_decode_alloc(&info, setup);
                if (th_packet_isheader(&packet) != 0)
                    continue;
            }
            if (decoder == nullptr || th_decode_packetin(decoder, &packet, nullptr) != 0)
                continue;
            th_ycbcr_buffer planes;
            th_decode_ycbcr_out(decoder, planes);
            if (out.frames++ == 0)
            {
                for (int y = 0; y < planes[0].height; ++y)
                    out.firstY.insert(out.firstY.end(), planes[0].data + y * planes[0].stride,
                                      planes[0].data + y * planes[0].stride + planes[0].width);
                for (int y = 0; y < planes[1].height; ++y)
                    out.firstCb.insert(out.firstCb.end(), planes[1].data + y * planes[1].stride,
                                       planes[1].data + y * planes[1].stride + planes[1].width);
                out.chromaWidth = static_cast<u32>(planes[1].width);
            }
        }
    }
    out.theora = theoraHeaders == 3;
    out.vorbis = vorbisHeaders == 3;
    out.width = info.frame_width;
    out.height = info.frame_height;
    out.format = info.pixel_fmt;
    out.vorbisRate = vinfo.rate;
    if (decoder != nullptr)
        th_decode_free(decoder);
    th_setup_free(setup);
    if (theoraSerial >= 0)
        ogg_stream_clear(&theoraStream);
    if (vorbisSerial >= 0)
        ogg_stream_clear(&vorbisStream);
    vorbis_comment_clear(&vcomment);
    vorbis_info_clear(&vinfo);
    th_comment_clear(&comment);
    th_info_clear(&info);
    ogg_sync_clear(&sync);
    return out;
}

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
    const DecodedVideo video = Decode(file);
    ASSERT_TRUE(video.theora);
    EXPECT_TRUE(video.vorbis);
    EXPECT_EQ(video.vorbisRate, 44'100);
    EXPECT_TRUE(video.streamsStartedFirst);
    EXPECT_EQ(video.width, 64u);
    EXPECT_EQ(video.height, 48u);
    EXPECT_EQ(video.format, TH_PF_420);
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
    const DecodedVideo silent = Decode(Convert(kBarsScore));
    EXPECT_TRUE(silent.theora);
    EXPECT_FALSE(silent.vorbis);
    EXPECT_EQ(silent.frames, 12u);

    const DecodedVideo full = Decode(Convert(std::string(kBarsScore) + "chroma 444\n"));
    EXPECT_EQ(full.format, TH_PF_444);
    EXPECT_EQ(full.chromaWidth, 64u);
    EXPECT_EQ(full.frames, 12u);

    // The same score gives the same bytes.
    EXPECT_EQ(Convert(kBarsScore), Convert(kBarsScore));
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
        std::ifstream in(std::string(VX_DATA_SOURCE_DIR) + "/videos/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const DecodedVideo video = Decode(Convert(text.str()));
        EXPECT_TRUE(video.theora) << name;
        EXPECT_EQ(video.frames, 48u) << name;
        EXPECT_EQ(video.vorbis, std::string(name) == "Sample.ogv.video");
    }
}
