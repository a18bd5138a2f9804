#pragma once
#include "audio/engine/SoundEngineFixture.h"
#include "audio/resources/SoundResources.h"
#include "audio/streams/OGGStream.h"
#include "audio/streams/OggFixtures.h"
#include "audio/streams/SoundStreamStaticDataSource.h"
#include "core/random/Rand.h"
#include "filesystem/FileSystem.h"
#include "resources/ResourceManager.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// The recording output the next engine start opens, for tests that play its
// buffers (Drain) as the audio frames pass.
inline RecordingVoiceLayer* g_instanceTestLayer = nullptr;
inline std::unique_ptr<platform::AudioVoiceLayer> OpenDrainableOutput()
{
    auto layer = std::make_unique<RecordingVoiceLayer>(g_soundTestJournal);
    g_instanceTestLayer = layer.get();
    return layer;
}

// The sound engine with its own instances over a private "sounds" folder and
// the resource manager (which loads sound resources and serves streaming
// readers), driven frame by frame on the test clock against a recording
// output. Random choices are seeded.
class SoundInstanceFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(home.Path() + "/sounds");
        ASSERT_TRUE(FileSystem::Get().MountDirectory("sounds", ("/" + home.Path() + "/sounds").c_str()));
        ASSERT_TRUE(InitSoundResources(1));
        ASSERT_TRUE(manager.Init(false));
        g_soundTestJournal = std::make_shared<RecordingVoiceLayer::Journal>();
        journal = g_soundTestJournal;
        SetSoundTestSeconds(100.0);
        engine.SetClock(&SoundTestNow);
        engine.SetOutputFactory(Output());
        engine.PostCommand(kSoundCommandInit);
        engine.Tick();
        layer = g_instanceTestLayer;
        SeedRand(1234);
    }
    // The output the engine opens at its start.
    virtual SoundEngine::OutputFactory Output() const { return &OpenDrainableOutput; }

    void TearDown() override
    {
        engine.PostCommand(kSoundCommandShutdown);
        engine.Tick();
        for (Resource* held : references)
            held->Release();
        manager.Close();
        FileSystem::Get().UnmountAll();
    }

    void Write(const std::string& name, const std::vector<u8>& bytes) const
    {
        ASSERT_TRUE(testsupport::WriteFileBytes(home.Path() + "/sounds/" + name,
                                                std::string(bytes.begin(), bytes.end())));
    }
    void Write(const std::string& name, const std::string& bytes) const
    {
        ASSERT_TRUE(testsupport::WriteFileBytes(home.Path() + "/sounds/" + name, bytes));
    }
    // Loads the sound now and holds it until the test ends, so that plays
    // of it find it loaded.
    void Preload(const char* name)
    {
        Resource* resource = manager.GetResource(kResourceSound, name, 0, true, 0);
        ASSERT_NE(resource, nullptr);
        references.push_back(resource);
        resource->Load(false);
    }

    double Now() const
    {
        return static_cast<double>(g_soundTestTicks.load()) / static_cast<double>(Time::Frequency());
    }
    // One audio frame 10 ms after the last; then every playing voice plays
    // one queued buffer when `play` is set.
    void Frame(bool play = true)
    {
        g_soundTestTicks.fetch_add(Time::FromSeconds(0.010).Ticks());
        engine.Tick();
        if (play)
            layer->Drain();
    }
    // Frames until `done` holds (resources load on the manager's worker, so
    // real time passes too); false when it never did.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 3000, bool play = true)
    {
        for (int i = 0; i < maxFrames; ++i)
        {
            if (done())
                return true;
            Frame(play);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    bool FramesUntilNoInstance(int maxFrames = 3000)
    {
        return FramesUntil([this] { return engine.Core().Instances().Count() == 0; }, maxFrames);
    }
    u32 Play(const char* file, const SoundParamWrapper& params)
    {
        const u32 id = engine.PlaySystemSound(file, &params, "");
        engine.Tick(); // taken at once; the next audio frame updates it
        return id;
    }
    static SoundParamWrapper Block(u32 flags = 0, u32 loops = 1)
    {
        SoundParamWrapper params;
        params.Flags = flags;
        params.LoopCount = loops;
        return params;
    }
    const std::vector<u8>& Heard(u32 voice) const { return journal->Heard.at(voice); }
    u32 VoicesMade() const { return static_cast<u32>(journal->Heard.size()); }
    bool Logged(const std::string& text) const
    {
        for (const LogCapture::Line& line : log.Lines())
            if (line.text == text)
                return true;
        return false;
    }
    int CountLogged(const std::string& text) const
    {
        int count = 0;
        for (const LogCapture::Line& line : log.Lines())
            count += line.text == text ? 1 : 0;
        return count;
    }

    testsupport::TempHome home;
    LogCapture log;
    ResourceManager& manager = ResourceManager::Get();
    std::vector<Resource*> references;
    std::shared_ptr<RecordingVoiceLayer::Journal> journal;
    RecordingVoiceLayer* layer = nullptr;
    DrivenSoundEngine engine;
};

// The PCM an Ogg file decodes to, whole.
inline std::vector<u8> DecodedPcm(const std::vector<u8>& file)
{
    SoundStreamStaticDataSource source;
    source.AddPiece(file.data(), static_cast<u32>(file.size()));
    OGGStream stream(&source);
    EXPECT_TRUE(stream.Open());
    return oggfixtures::DecodeAll(stream, 4096);
}

inline std::vector<u8> Repeated(const std::vector<u8>& bytes, int times)
{
    std::vector<u8> all;
    for (int i = 0; i < times; ++i)
        all.insert(all.end(), bytes.begin(), bytes.end());
    return all;
}
