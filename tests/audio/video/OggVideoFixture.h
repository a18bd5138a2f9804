#pragma once
#include "VideoScore.h"
#include "audio/engine/SoundEngineFixture.h"
#include "audio/video/OggVideoPlayer.h"
#include "core/thread/BaseThread.h"
#include "core/thread/WorkerTable.h"
#include "filesystem/FileSystem.h"
#include "rendercore/files/StreamingFileReader.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

// Sample videos for the player: 64x48 colour bars at 24 frames a second for
// two seconds, with a 44.1 kHz stereo sine as the sound track or without one.
namespace videotest
{
constexpr const char* kBars = "size 64 48\nfps 24\nlength 2\nbars 8\n";
constexpr const char* kSineTrack = "sound\nrate 44100\nchannels 2\nlength 2\nsine 0 2 440 0.5\n";
constexpr u32 kRate = 44'100;
constexpr u32 kFramesPerVideo = 48;
} // namespace videotest

// The sound engine on the test's clock, its commands run when the test
// ticks it, against a recording output.
class VideoSoundEngine : public DrivenSoundEngine
{
public:
    VideoSoundEngine() { SetDrivenByOwner(true); }
};

// A scratch folder mounted as "videos", a real worker serving the players'
// streaming readers, and the sound engine the players send their sound to.
// The player's clock and the engine's are the same test clock.
class OggVideoFixture : public ::testing::Test
{
protected:
    static constexpr double kStart = 100.0;

    void SetUp() override
    {
        std::filesystem::create_directories(m_home.Path() + "/videos");
        ASSERT_TRUE(FileSystem::Get().MountDirectory("videos", ("/" + m_home.Path() + "/videos").c_str()));
        ASSERT_TRUE(m_service.Start());
        StreamingFileReader::SetServiceThread(&m_service);

        g_soundTestJournal = std::make_shared<RecordingVoiceLayer::Journal>();
        journal = g_soundTestJournal;
        SetSoundTestSeconds(kStart);
        OggVideoPlayer::SetClock(&SoundTestNow);
        engine.SetClock(&SoundTestNow);
        engine.SetOutputFactory(&OpenRecordingOutput);
        engine.PostCommand(kSoundCommandInit);
        engine.SetVolumes(1.0f, 1.0f, 1.0f);
        engine.Tick();
    }
    void TearDown() override
    {
        OggVideoPlayer::SetClock(nullptr);
        StreamingFileReader::ClearServiceThread(&m_service);
        m_service.Stop();
        FileSystem::Get().UnmountAll();
    }

    static std::vector<u8> Encode(const std::string& score)
    {
        std::vector<u8> file;
        std::string error;
        EXPECT_TRUE(videoscore::ConvertVideoScore(score, "test.ogv.video", file, error)) << error;
        return file;
    }
    // Also in the chroma layouts the data build refuses.
    static std::vector<u8> EncodeAnyLayout(const std::string& text)
    {
        videoscore::VideoScore score;
        std::vector<u8> file;
        std::string error;
        EXPECT_TRUE(videoscore::ParseVideoScore(text, "test.ogv.video", score, error)) << error;
        EXPECT_TRUE(videoscore::EncodeOggVideo(score, 7, file, error)) << error;
        return file;
    }
    // Writes videos/<name>.ogv.
    void WriteVideo(const std::string& name, const std::vector<u8>& bytes) const
    {
        ASSERT_TRUE(testsupport::WriteFileBytes(m_home.Path() + "/videos/" + name + ".ogv",
                                                std::string(bytes.begin(), bytes.end())));
    }

    RecordingVoiceLayer* Layer() { return static_cast<RecordingVoiceLayer*>(engine.Core().Mix().Output); }
    double Now() const { return Time::ToSeconds(SoundTestNow()); }

    // Updates the player (each Update as the render thread runs it) until
    // its file has answered and its headers are read, or it gave up.
    static void WaitForHeaders(OggVideoPlayer& player)
    {
        while (player.IsActive() && player.GetFrameWidth() == 0)
        {
            player.Update();
            std::this_thread::yield();
        }
    }

    testsupport::TempHome m_home;
    LogCapture m_log;
    BaseThread m_service{"VideoStreams", 65'536, true, kWaitInfinite, 0};
    std::shared_ptr<RecordingVoiceLayer::Journal> journal;
    VideoSoundEngine engine;
};
