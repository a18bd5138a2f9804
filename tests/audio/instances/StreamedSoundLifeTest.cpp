// Sounds decoded while they stream from disk: the limits on how many play at
// once, playlists, loop counts, names that must stay inside the data, and
// the zombie that keeps a far sound's place.
#include "audio/instances/SoundInstanceFixture.h"
#include "audio/instances/SoundInstanceStreamed.h"
#include "audio/instances/SoundInstanceZombie.h"
#include "core/thread/BaseThread.h"
#include "rendercore/files/StreamingFileReader.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
class StreamedSoundLife : public SoundInstanceFixture
{
};

// Keeps the thread that serves streaming readers busy, as a loaded machine
// does: from construction every open and refill waits behind one command
// that ends at the destruction, or after two seconds at the latest.
class BusyStreamService
{
public:
    BusyStreamService()
    {
        s_busy.store(true);
        BaseThread* service = StreamingFileReader::GetServiceThread();
        EXPECT_NE(service, nullptr);
        if (service != nullptr)
            EXPECT_TRUE(service->PostCall(&Hold, 0));
    }
    ~BusyStreamService() { s_busy.store(false); }
    BusyStreamService(const BusyStreamService&) = delete;
    BusyStreamService& operator=(const BusyStreamService&) = delete;

private:
    static void Hold(BaseThread*, u32, CommandBuffer&)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (s_busy.load() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    static inline std::atomic<bool> s_busy{false};
};
} // namespace

TEST_F(StreamedSoundLife, TooManyStreamsAreRefusedUntilOneEnds)
{
    Write("theme.ogg", oggfixtures::SineFile(22050, 1, 0.2));
    struct Case
    {
        u32 flags;
        u32 limit;
    };
    const Case cases[] = {{SoundParamWrapper::kFlagStreamed | SoundParamWrapper::kFlagMusic, 4},
                          {SoundParamWrapper::kFlagStreamed, 8}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.limit);
        log.Clear();
        // Voices are counted over the whole test: each case waits for its
        // own, which on a loaded machine do not all start in one frame.
        const u32 before = VoicesMade();
        std::vector<u32> ids;
        for (u32 i = 0; i < c.limit; ++i)
            ids.push_back(Play("theme.ogg", Block(c.flags, 0)));
        ASSERT_TRUE(FramesUntil([&] { return VoicesMade() >= before + c.limit; }));
        const u32 voices = VoicesMade();
        Play("theme.ogg", Block(c.flags, 0));
        EXPECT_EQ(CountLogged("Too many streamed sound sources [theme.ogg]"), 1);
        Frame(); // the refused one ends at its first update
        EXPECT_EQ(engine.Core().Instances().Count(), c.limit);

        engine.StopSound(ids[0], 0.0f, nullptr);
        Frame();
        Play("theme.ogg", Block(c.flags, 0));
        ASSERT_TRUE(FramesUntil([&] { return VoicesMade() == voices + 1; }));
        EXPECT_EQ(CountLogged("Too many streamed sound sources [theme.ogg]"), 1);
        engine.StopSound(kSoundAnyId, 0.0f, nullptr);
        Frame();
        EXPECT_EQ(engine.Core().Instances().StreamedCount(true), 0u);
        EXPECT_EQ(engine.Core().Instances().StreamedCount(false), 0u);
    }
}

TEST_F(StreamedSoundLife, LoopCountsAndPlaylistsPlayTheirFilesInTurn)
{
    const std::vector<u8> first = oggfixtures::SineFile(22050, 1, 0.3, 440, 0.5, 11);
    const std::vector<u8> second = oggfixtures::SineFile(22050, 1, 0.2, 660, 0.5, 12);
    Write("one.ogg", first);
    Write("two.ogg", second);
    const std::vector<u8> a = DecodedPcm(first);
    const std::vector<u8> b = DecodedPcm(second);
    const u32 streamed = SoundParamWrapper::kFlagStreamed;

    // A counted loop of one file.
    Play("one.ogg", Block(streamed, 3));
    ASSERT_TRUE(FramesUntilNoInstance());
    EXPECT_EQ(Heard(0), Repeated(a, 3));

    // A playlist: one file after the other, from the start again.
    Play("one.ogg;two.ogg", Block(streamed | SoundParamWrapper::kFlagPlaylist, 4));
    ASSERT_TRUE(FramesUntilNoInstance());
    std::vector<u8> expected = a;
    for (const std::vector<u8>* next : {&b, &a, &b})
        expected.insert(expected.end(), next->begin(), next->end());
    EXPECT_EQ(Heard(1), expected);

    // A new playlist takes over at the next pass.
    const u32 id = Play("one.ogg", Block(streamed, 3));
    engine.SetLoopFile(id, "two.ogg");
    ASSERT_TRUE(FramesUntilNoInstance());
    expected = a;
    for (int i = 0; i < 2; ++i)
        expected.insert(expected.end(), b.begin(), b.end());
    EXPECT_EQ(Heard(2), expected);
}

TEST_F(StreamedSoundLife, APassBeginsWithoutWaitingForTheFileService)
{
    // Shorter than one decoded half (the first pass ends as the voice
    // starts), and longer than two.
    const std::vector<u8> shortTheme = oggfixtures::SineFile(22050, 1, 0.3, 440, 0.5, 21);
    const std::vector<u8> longTheme = oggfixtures::SineFile(22050, 1, 1.0, 550, 0.5, 22);
    const std::vector<u8> bridge = oggfixtures::SineFile(22050, 1, 0.2, 660, 0.5, 23);
    Write("short.ogg", shortTheme);
    Write("long.ogg", longTheme);
    Write("bridge.ogg", bridge);
    std::vector<u8> playlist = DecodedPcm(longTheme);
    const std::vector<u8> bridgePcm = DecodedPcm(bridge);
    playlist.insert(playlist.end(), bridgePcm.begin(), bridgePcm.end());

    const u32 streamed = SoundParamWrapper::kFlagStreamed | SoundParamWrapper::kFlagMusic;
    struct Case
    {
        const char* files;
        u32 flags;
        u32 loops;
        // Busy from the open on, or only once the voice plays (the next
        // file of a playlist is opened as the first one starts).
        bool busyBeforeTheVoice;
        std::vector<u8> heard;
    };
    const Case cases[] = {
        {"short.ogg", streamed, 3, true, Repeated(DecodedPcm(shortTheme), 3)},
        {"long.ogg;bridge.ogg", streamed | SoundParamWrapper::kFlagPlaylist, 2, false, playlist},
    };
    u32 voice = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.files);
        log.Clear();
        Play(c.files, Block(c.flags, c.loops));
        if (!c.busyBeforeTheVoice)
            ASSERT_TRUE(FramesUntil([&] { return VoicesMade() > voice; }));
        // Whatever the sound asked of the service so far has run; from now
        // on nothing more does until the sound has ended.
        StreamingFileReader::GetServiceThread()->Flush();
        {
            BusyStreamService busy;
            ASSERT_TRUE(FramesUntilNoInstance());
        }
        EXPECT_EQ(Heard(voice), c.heard);
        EXPECT_EQ(log.Count("Incorrect use of StreamingFileReader"), 0) << log.All();
        ++voice;
    }
}

TEST_F(StreamedSoundLife, AFileThatIsNoOggVorbisIsReportedByName)
{
    struct Case
    {
        const char* name;
        std::vector<u8> bytes;
    };
    std::vector<u8> noise(100'000);
    u32 state = 12345;
    for (u8& byte : noise)
    {
        state = state * 214013u + 2531011u;
        byte = static_cast<u8>(state >> 16);
    }
    std::vector<u8> cut = oggfixtures::SineFile(22050, 1, 0.3);
    cut.resize(cut.size() / 8); // inside the headers
    const Case cases[] = {{"noise.ogg", noise}, {"cut.ogg", cut}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Write(c.name, c.bytes);
        log.Clear();
        Play(c.name, Block(SoundParamWrapper::kFlagStreamed, 1));
        ASSERT_TRUE(FramesUntilNoInstance());
        EXPECT_EQ(CountLogged(std::string("Cannot read audio stream of ") + c.name), 1) << log.All();
    }
    EXPECT_EQ(VoicesMade(), 0u);
}

TEST_F(StreamedSoundLife, NamesOutsideTheDataNeverOpen)
{
    // Scripts name streamed files; with the absolute-path flag there is no
    // "sounds" folder in front, and still nothing outside the data opens.
    const std::string outside = home.Path() + "/outside.ogg";
    ASSERT_TRUE(testsupport::WriteFileBytes(outside, std::string(100, 'x')));
    const std::string names[] = {"../outside.ogg", "/" + outside, outside, "sounds/../../outside.ogg"};
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        for (const u32 extra : {0u, SoundParamWrapper::kFlagAbsolutePath, SoundParamWrapper::kFlagPlaylist})
        {
            Play(name.c_str(), Block(SoundParamWrapper::kFlagStreamed | extra, 0));
            ASSERT_TRUE(FramesUntilNoInstance());
            EXPECT_TRUE(Logged("Unable to open sound file for streaming: [" + name + "]"));
        }
        // Sounds held in memory load through the same entry points.
        Play(name.c_str(), Block());
        ASSERT_TRUE(FramesUntilNoInstance());
        EXPECT_TRUE(Logged("Unable to start playback of " + name));
    }
    // A voice line's name is a script's too.
    log.Clear();
    ASSERT_NE(engine.PlayLocalizedVoice("../../../outside", nullptr), 0u);
    engine.Tick();
    ASSERT_TRUE(FramesUntilNoInstance());
    ASSERT_EQ(log.Lines().size() > 0, true);
    bool refused = false;
    for (const LogCapture::Line& line : log.Lines())
        refused = refused || (line.text.rfind("Unable to open sound file for streaming: [Voices/", 0) == 0 &&
                              line.text.find("/../../../outside.ogg]") != std::string::npos);
    EXPECT_TRUE(refused);
    EXPECT_EQ(VoicesMade(), 0u);
}

TEST_F(StreamedSoundLife, AZombieKeepsThePlayWithoutVoiceOrData)
{
    Write("wind.ogg", oggfixtures::SineFile(22050, 1, 0.2));
    SoundParamWrapper params = Block(SoundParamWrapper::kFlagStreamed, 0);
    params.Volume = 0.5f;
    const u32 id = Play("wind.ogg", params);
    SoundInstanceList& list = engine.Core().Instances();
    ASSERT_EQ(list.Count(), 1u);
    SoundInstanceBase& far = *list.Head();
    auto* zombie = new SoundInstanceZombie(list, far, SoundInstanceZombie::kReviveStreamed);
    EXPECT_STREQ(zombie->GetName(), "Zombie");
    EXPECT_TRUE(zombie->IsZombie());
    EXPECT_FALSE(far.IsZombie());
    EXPECT_EQ(zombie->GetReviveKind(), SoundInstanceZombie::kReviveStreamed);
    EXPECT_EQ(zombie->GetId(), id);
    EXPECT_STREQ(zombie->GetFileName().c_str(), "wind.ogg");
    EXPECT_EQ(zombie->GetParams().Volume, 0.5f);
    EXPECT_EQ(zombie->GetVoice(), nullptr);
    delete &far;

    // Without a sound source there is nothing to come back to: it ends.
    Frame();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(VoicesMade(), 0u);
}
