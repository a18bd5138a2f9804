#include "audio/video/OggVideoFixture.h"

#include <cmath>
#include <cstring>
#include <limits>

// What the player makes of files it cannot play, and its sample conversion.

namespace
{
// Where the pages of granule position 0 (the header pages) end.
size_t HeaderPagesEnd(const std::vector<u8>& file)
{
    size_t offset = 0;
    size_t end = 0;
    while (offset + 27 <= file.size() && std::memcmp(file.data() + offset, "OggS", 4) == 0)
    {
        u64 granule = 0;
        std::memcpy(&granule, file.data() + offset + 6, 8);
        const u32 segments = file[offset + 26];
        size_t size = 27 + segments;
        for (u32 i = 0; i < segments && offset + 27 + i < file.size(); ++i)
            size += file[offset + 27 + i];
        offset += size;
        if (granule == 0)
            end = offset;
    }
    return end;
}

// The Ogg page checksum (polynomial 0x04C11DB7, no reflection), written
// into the page that starts at `page` after its bytes were changed.
void ResealPage(std::vector<u8>& file, size_t page)
{
    const u32 segments = file[page + 26];
    size_t size = 27 + segments;
    for (u32 i = 0; i < segments; ++i)
        size += file[page + 27 + i];
    std::memset(file.data() + page + 22, 0, 4);
    u32 crc = 0;
    for (size_t i = 0; i < size; ++i)
    {
        crc ^= static_cast<u32>(file[page + i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i)
        file[page + 22 + i] = static_cast<u8>(crc >> (8 * i));
}

class OggVideoRefusal : public OggVideoFixture
{
protected:
    // Opens videos/<name>.ogv and updates the player until it gives up or
    // `seconds` of clock have passed; answers whether it is still active.
    bool RunUntilEnd(const char* name, double seconds)
    {
        auto* player = new OggVideoPlayer(engine);
        player->Open(name, "videos", false, 1.0f);
        WaitForHeaders(*player);
        const double end = Now() + seconds;
        while (player->IsActive() && Now() < end)
        {
            SetSoundTestSeconds(Now() + 0.01);
            m_framesDue += player->Update() ? 1 : 0;
            engine.Tick();
        }
        const bool active = player->IsActive();
        player->Release();
        engine.Tick();
        return active;
    }
    u32 m_framesDue = 0;

    // Error lines on the video channel.
    int VideoErrors(const std::string& text) const
    {
        int count = 0;
        for (const LogCapture::Line& line : m_log.Lines())
            if (line.text == text && line.channel == 5 && line.severity == 4)
                ++count;
        return count;
    }
};
} // namespace

TEST_F(OggVideoRefusal, AMissingFileEndsThePlayer)
{
    EXPECT_FALSE(RunUntilEnd("Missing", 1.0));
    EXPECT_EQ(VideoErrors("Video error - can't open video file for streaming"), 1);
    EXPECT_EQ(journal->CountCalls("create"), 0u);
}

TEST_F(OggVideoRefusal, CutFiles)
{
    const std::vector<u8> whole = Encode(std::string(videotest::kBars) + videotest::kSineTrack);
    ASSERT_GT(whole.size(), 4000u);

    // Cut inside the headers: nothing to decode with.
    WriteVideo("CutHeaders", std::vector<u8>(whole.begin(), whole.begin() + 1000));
    EXPECT_FALSE(RunUntilEnd("CutHeaders", 1.0));
    EXPECT_EQ(VideoErrors("Video error - incomplete file header"), 1);
    EXPECT_EQ(VideoErrors("Video error - can't parse headers or init decoders"), 1);

    // Cut inside the first page: no stream is found at all.
    WriteVideo("CutFirstPage", std::vector<u8>(whole.begin(), whole.begin() + 60));
    EXPECT_FALSE(RunUntilEnd("CutFirstPage", 1.0));
    EXPECT_EQ(VideoErrors("Video error - can't parse headers or init decoders"), 2);

    // Cut halfway through the pictures (large moving bars, so that the
    // frames fill several pages): what is there plays, then the video ends
    // without an error.
    m_log.Clear();
    const std::vector<u8> moving = Encode("size 320 240\nfps 24\nlength 2\nscroll 7\n");
    const size_t dataStart = HeaderPagesEnd(moving);
    ASSERT_LT(dataStart, moving.size());
    const size_t half = dataStart + (moving.size() - dataStart) / 2;
    WriteVideo("CutHalf",
               std::vector<u8>(moving.begin(), moving.begin() + static_cast<std::ptrdiff_t>(half)));
    m_framesDue = 0;
    EXPECT_FALSE(RunUntilEnd("CutHalf", 5.0));
    EXPECT_GT(m_framesDue, 5u);
    EXPECT_LT(m_framesDue, videotest::kFramesPerVideo);
    EXPECT_EQ(m_log.Count("Video error"), 0) << m_log.All();
}

TEST_F(OggVideoRefusal, OnlyFourTwoZeroPicturesArePlayedAndOthersAreNamed)
{
    struct Case
    {
        const char* name;
        const char* chroma;
        const char* layout;
    };
    const Case cases[] = {{"Half", "422", "4:2:2"}, {"Full", "444", "4:4:4"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteVideo(c.name, EncodeAnyLayout(std::string(videotest::kBars) + "chroma " + c.chroma + "\n" +
                                           videotest::kSineTrack));
        EXPECT_FALSE(RunUntilEnd(c.name, 1.0));
        EXPECT_EQ(VideoErrors(std::string("Video error - ") + c.name + ".ogv: its pictures are " + c.layout +
                              "; only 4:2:0 pictures play"),
                  1)
            << m_log.All();
    }
    // Not taken for a damaged file, and refused before any sound went out.
    EXPECT_EQ(VideoErrors("Video error - can't parse headers or init decoders"), 0);
    EXPECT_EQ(journal->CountCalls("create"), 0u);
}

TEST_F(OggVideoRefusal, APictureInsideALargerFrameIsRefused)
{
    // The first page holds only the Theora identification header: the
    // picture's width (24 bits) at packet byte 14, its x offset at byte 20.
    const std::vector<u8> whole = Encode(videotest::kBars);
    ASSERT_EQ(whole[26], 1);
    constexpr size_t kPacket = 28;
    ASSERT_EQ(std::memcmp(whole.data() + kPacket, "\x80theora", 7), 0);
    ASSERT_EQ(whole[kPacket + 16], 64); // the picture is the whole 64-pixel frame

    struct Case
    {
        const char* name;
        u8 pictureWidth;
        u8 pictureX;
    };
    const Case cases[] = {{"Narrow", 48, 0}, {"Inset", 48, 8}};
    for (const Case& c : cases)
    {
        std::vector<u8> file = whole;
        file[kPacket + 16] = c.pictureWidth;
        file[kPacket + 20] = c.pictureX;
        ResealPage(file, 0);
        WriteVideo(c.name, file);
        EXPECT_FALSE(RunUntilEnd(c.name, 1.0)) << c.name;
        EXPECT_EQ(VideoErrors(std::string("Video error - ") + c.name + ".ogv: its 48x48 pictures lie at (" +
                              std::to_string(c.pictureX) +
                              ", 0) inside 64x48 frames; only pictures that fill their frames play"),
                  1)
            << m_log.All();
    }
    EXPECT_EQ(VideoErrors("Video error - can't parse headers or init decoders"), 0);
    // The checksum is the one the encoder wrote: an unchanged page reseals
    // to the same bytes.
    std::vector<u8> same = whole;
    ResealPage(same, 0);
    EXPECT_EQ(same, whole);
}

TEST_F(OggVideoRefusal, AFileWithoutPicturesIsRefused)
{
    std::vector<u8> sound;
    std::string error;
    ASSERT_TRUE(soundscore::ConvertSoundScore("rate 22050\nchannels 1\nlength 0.2\nsine 0 0.2 440\n",
                                              "t.ogg.score", sound, error))
        << error;
    WriteVideo("SoundOnly", sound);
    EXPECT_FALSE(RunUntilEnd("SoundOnly", 1.0));
    EXPECT_EQ(VideoErrors("Video error - can't parse headers or init decoders"), 1);
}

TEST(OggVideoSampleConversion, RoundsHalfUpThenCutsTowardZeroAndClamps)
{
    struct Case
    {
        float value;
        i16 expected;
    };
    const Case cases[] = {
        {1.0f, 32767},
        {-1.0f, -32766},
        {0.0f, 0},
        {0.5f, 16384},   // 16383.5 + 0.5
        {-0.5f, -16383}, // -16383.5 + 0.5 = -16383.0
        {1.0f / 32767.0f, 1},
        {-1.0f / 32767.0f, 0},  // -0.5 cut toward zero
        {-2.0f / 32767.0f, -1}, // -1.5 cut toward zero
        {1.5f, 32767},
        {-1.5f, -32768},
        {-1.00003f, -32767},
        {-1.0001f, -32768},
        {std::numeric_limits<float>::infinity(), 32767},
        {-std::numeric_limits<float>::infinity(), -32768},
        {std::nanf(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OggVideoPlayer::ConvertSample(c.value), c.expected) << c.value;
}
