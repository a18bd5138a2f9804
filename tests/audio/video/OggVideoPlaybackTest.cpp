#include "audio/video/OggVideoFixture.h"

#include <algorithm>
#include <cstring>

// The player on sample videos, driven frame by frame on the test clock as
// the render thread drives it, with the sound engine ticked after each
// update and its recording voice played as the clock passes.

namespace
{
constexpr double kStep = 0.01;

struct DueFrame
{
    double clock = 0.0; // seconds since the video opened
    float time = 0.0f;  // the frame's own time
    double heard = 0.0; // seconds of sound the voice had played
    u8 leftLuma = 0;    // first and last pixel of the picture's top row
    u8 rightLuma = 0;
};

class OggVideoPlayback : public OggVideoFixture
{
protected:
    // Sample frames the voice has played so far.
    u64 HeardFrames()
    {
        std::lock_guard<std::mutex> hold(journal->Lock);
        return journal->Heard.empty() ? 0 : journal->Heard[0].size() / 4;
    }
    // Plays the voice's queued buffers until it has played as much sound as
    // the clock has run since listening began.
    void Listen()
    {
        if (m_listenOrigin < 0.0)
            m_listenOrigin = Now();
        const u64 target = static_cast<u64>((Now() - m_listenOrigin) * videotest::kRate);
        u64 heard = HeardFrames();
        while (heard < target)
        {
            Layer()->Drain();
            const u64 now = HeardFrames();
            if (now == heard)
                break;
            heard = now;
        }
    }
    // Steps the clock by 10 ms for `seconds` (or until the player ends):
    // update, take the due frame, tick the sound engine, and with
    // `listening` let the voice play.
    std::vector<DueFrame> Play(OggVideoPlayer& player, double seconds, bool listening)
    {
        std::vector<DueFrame> frames;
        const double end = Now() + seconds;
        while (Now() < end && player.IsActive())
        {
            SetSoundTestSeconds(Now() + kStep);
            if (player.Update())
            {
                DueFrame frame;
                frame.clock = Now() - m_opened;
                frame.time = player.GetNextFrameTime();
                frame.heard = static_cast<double>(HeardFrames()) / videotest::kRate;
                const u8 *y = nullptr, *u = nullptr, *v = nullptr;
                i32 yStride = 0, chromaStride = 0;
                EXPECT_TRUE(player.GetFrame(y, u, v, yStride, chromaStride));
                EXPECT_FALSE(player.GetFrame(y, u, v, yStride, chromaStride)) << "a frame is handed out once";
                if (y != nullptr)
                {
                    frame.leftLuma = y[0];
                    frame.rightLuma = y[player.GetFrameWidth() - 1];
                    EXPECT_NE(u, nullptr);
                    EXPECT_NE(v, nullptr);
                    EXPECT_GE(std::abs(yStride), static_cast<i32>(player.GetFrameWidth()));
                    EXPECT_GE(std::abs(chromaStride), static_cast<i32>(player.GetFrameWidth() / 2));
                }
                frames.push_back(frame);
            }
            engine.Tick();
            if (listening)
                Listen();
        }
        return frames;
    }
    OggVideoPlayer* OpenPlayer(const char* name, bool loop)
    {
        auto* player = new OggVideoPlayer(engine);
        m_opened = Now();
        player->Open(name, nullptr, loop, 0.75f);
        WaitForHeaders(*player);
        engine.Tick();
        return player;
    }
    void ReleasePlayer(OggVideoPlayer* player)
    {
        player->Release();
        engine.Tick(); // the sound thread deletes it after its operations
    }
    static void ExpectRisingTimes(const std::vector<DueFrame>& frames)
    {
        for (size_t i = 1; i < frames.size(); ++i)
            EXPECT_GT(frames[i].time, frames[i - 1].time) << "frame " << i;
    }

    double m_listenOrigin = -1.0;
    double m_opened = 0.0;
};

std::vector<i16> Samples(const std::vector<u8>& bytes)
{
    std::vector<i16> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}
} // namespace

TEST_F(OggVideoPlayback, FramesFallDueInOrderOnceTheSoundHasStarted)
{
    WriteVideo("Bars", Encode(std::string(videotest::kBars) + videotest::kSineTrack));
    OggVideoPlayer* player = OpenPlayer("Bars", false);
    ASSERT_TRUE(player->IsActive());
    EXPECT_EQ(player->GetFrameWidth(), 64u);
    EXPECT_EQ(player->GetFrameHeight(), 48u);
    ASSERT_TRUE(player->HasAudioVoice());
    {
        std::lock_guard<std::mutex> hold(journal->Lock);
        // A music voice at the video's volume, started with its first buffer.
        ASSERT_GE(journal->Calls.size(), 4u);
        EXPECT_NE(std::find(journal->Calls.begin(), journal->Calls.end(), "volume 0.75"),
                  journal->Calls.end());
        EXPECT_NE(std::find(journal->Calls.begin(), journal->Calls.end(), "start"), journal->Calls.end());
    }

    // Half a second passes while the voice has played nothing: the picture
    // waits for the sound.
    EXPECT_TRUE(Play(*player, 0.5, false).empty());
    EXPECT_EQ(player->GetSamplesPlayed(), 0u);

    const std::vector<DueFrame> frames = Play(*player, 4.0, true);
    EXPECT_FALSE(player->IsActive()) << "the video ends after its last frame and its sound";
    ASSERT_EQ(frames.size(), videotest::kFramesPerVideo);
    ExpectRisingTimes(frames);
    for (size_t i = 0; i < frames.size(); ++i)
    {
        // Each frame's time is the end of its presentation at 24 fps.
        EXPECT_NEAR(frames[i].time, (i + 1) / 24.0, 1e-4) << "frame " << i;
        // White bar on the left, black on the right.
        EXPECT_GT(frames[i].leftLuma, 200);
        EXPECT_LT(frames[i].rightLuma, 40);
    }
    // The frames followed the sound, not the time since the open (which ran
    // half a second ahead of it): each fell due as the sound reached it.
    for (const DueFrame& frame : frames)
        EXPECT_NEAR(frame.time, frame.heard, 0.25) << "at " << frame.clock << " s";

    // The whole track reached the voice, in order and at the sine's level.
    EXPECT_EQ(player->GetAudioBytesConsumed(), player->GetAudioBytesSent());
    EXPECT_GE(player->GetAudioBytesSent(), 2u * videotest::kRate * 4 - 8192);
    std::vector<i16> heard;
    {
        std::lock_guard<std::mutex> hold(journal->Lock);
        heard = Samples(journal->Heard[0]);
    }
    const auto [low, high] = std::minmax_element(heard.begin(), heard.end());
    EXPECT_NEAR(*high, 16384, 1600);
    EXPECT_NEAR(*low, -16384, 1600);
    EXPECT_EQ(m_log.Count("Video error"), 0);
    ReleasePlayer(player);
    EXPECT_EQ(journal->LiveVoices, 0u);
}

TEST_F(OggVideoPlayback, ASilentVideoRunsOnTheWallClock)
{
    WriteVideo("Silent", Encode(videotest::kBars));
    OggVideoPlayer* player = OpenPlayer("Silent", false);
    ASSERT_TRUE(player->IsActive());
    EXPECT_FALSE(player->HasAudioVoice());

    const std::vector<DueFrame> frames = Play(*player, 3.0, false);
    EXPECT_FALSE(player->IsActive());
    ASSERT_EQ(frames.size(), videotest::kFramesPerVideo);
    ExpectRisingTimes(frames);
    for (const DueFrame& frame : frames)
    {
        // Due at the first step on or after its time since the open.
        EXPECT_GE(frame.clock + 1e-6, frame.time);
        EXPECT_LT(frame.clock, frame.time + kStep + 1e-6);
    }
    EXPECT_EQ(journal->CountCalls("create"), 0u);
    EXPECT_EQ(m_log.Count("Resyncing"), 0);
    ReleasePlayer(player);
}

TEST_F(OggVideoPlayback, TheClockJumpsToTheSoundWhenTheVoiceLags)
{
    WriteVideo("Bars", Encode(std::string(videotest::kBars) + videotest::kSineTrack));
    OggVideoPlayer* player = OpenPlayer("Bars", false);
    ASSERT_TRUE(player->HasAudioVoice());
    std::vector<DueFrame> frames = Play(*player, 0.5, true);
    EXPECT_EQ(m_log.Count("Resyncing"), 0);
    const size_t beforeStall = frames.size();
    ASSERT_GT(beforeStall, 5u);

    // The voice stops playing for a second: the clock may run at most 0.2 s
    // past the sound (plus the buffer the voice had just played), so few
    // frames fall due meanwhile.
    const std::vector<DueFrame> stalled = Play(*player, 1.0, false);
    EXPECT_LE(stalled.size(), 9u);
    int resyncs = 0;
    for (const LogCapture::Line& line : m_log.Lines())
        if (line.text.find("Video synchronization error. Resyncing...") != std::string::npos)
        {
            ++resyncs;
            EXPECT_EQ(line.severity, 0);
            EXPECT_EQ(line.channel, 6);
        }
    EXPECT_GE(resyncs, 1);

    // Playing again, the rest of the video follows in order.
    m_listenOrigin = Now() - static_cast<double>(HeardFrames()) / videotest::kRate;
    const std::vector<DueFrame> rest = Play(*player, 4.0, true);
    frames.insert(frames.end(), stalled.begin(), stalled.end());
    frames.insert(frames.end(), rest.begin(), rest.end());
    EXPECT_EQ(frames.size(), videotest::kFramesPerVideo);
    ExpectRisingTimes(frames);
    EXPECT_FALSE(player->IsActive());
    ReleasePlayer(player);
}

TEST_F(OggVideoPlayback, ALoopingVideoPlaysOnWithRisingFrameTimes)
{
    WriteVideo("Silent", Encode(videotest::kBars));
    OggVideoPlayer* player = OpenPlayer("Silent", true);
    const std::vector<DueFrame> frames = Play(*player, 5.0, false);
    EXPECT_TRUE(player->IsActive());
    // Two and a half passes of 48 frames.
    EXPECT_GE(frames.size(), 2 * videotest::kFramesPerVideo + 20);
    ExpectRisingTimes(frames);
    ASSERT_FALSE(frames.empty());
    EXPECT_GT(frames.back().time, 4.5f);
    for (const DueFrame& frame : frames)
        EXPECT_LT(frame.clock, frame.time + 0.1);
    EXPECT_EQ(m_log.Count("Video error"), 0);
    ReleasePlayer(player);
}

TEST_F(OggVideoPlayback, ALoopingVideoWithSoundKeepsItsSoundGoing)
{
    WriteVideo("Bars", Encode(std::string(videotest::kBars) + videotest::kSineTrack));
    OggVideoPlayer* player = OpenPlayer("Bars", true);
    const std::vector<DueFrame> frames = Play(*player, 5.0, true);
    EXPECT_TRUE(player->IsActive());
    EXPECT_GE(frames.size(), 2 * videotest::kFramesPerVideo + 10);
    ExpectRisingTimes(frames);
    // The sound went on into the third pass.
    EXPECT_GT(HeardFrames(), 4u * videotest::kRate);
    EXPECT_EQ(m_log.Count("Video error"), 0);
    ReleasePlayer(player);
}
