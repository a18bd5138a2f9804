// Sounds held whole in memory, played through the engine from request to
// their last buffer: loop counts, start delays, just-load, mixed formats and
// the choice among several sounds.
#include "audio/instances/SoundInstanceFixture.h"
#include "audio/instances/SoundInstanceStatic.h"
#include "audio/resources/WaveFixtures.h"
#include "audio/streams/DecodeBufferPool.h"

namespace
{
using namespace wavefixtures;

class StaticSoundLife : public SoundInstanceFixture
{
};

// A wave whose data is `count` copies of the byte `mark`, so each pass's
// buffer tells which sound played.
std::string MarkedWave(u8 mark, u32 count = 64)
{
    return PcmWave(std::string(count, static_cast<char>(mark)));
}
} // namespace

// The bytes the voice played are compared with the decoded data repeated once per loop, so a
// sample lost, doubled or filled in where two passes meet would show.
TEST_F(StaticSoundLife, LoopCountsPlayTheDataThatManyTimes)
{
    // A sound shorter than one decode half and one longer than a whole block:
    // every pass counts, however many fit in one half.
    const std::vector<u8> shortOgg = oggfixtures::SineFile(22050, 1, 0.1);
    const std::vector<u8> longOgg = oggfixtures::SineFile(22050, 2, 0.6, 330);
    Write("short.ogg", shortOgg);
    Write("long.ogg", longOgg);
    Write("click.wav", MarkedWave(7));
    const std::vector<u8> clickData(64, 7);

    struct Case
    {
        const char* file;
        u32 loops;
        std::vector<u8> once;
    };
    const Case cases[] = {
        {"short.ogg", 1, DecodedPcm(shortOgg)},
        {"short.ogg", 3, DecodedPcm(shortOgg)},
        {"long.ogg", 1, DecodedPcm(longOgg)},
        {"long.ogg", 3, DecodedPcm(longOgg)},
        {"click.wav", 1, clickData},
        {"click.wav", 3, clickData},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + " x" + std::to_string(c.loops));
        // Voices are numbered in the order they are made, so the count before the play is the
        // number of the voice it will get. Exactly one more afterwards means that all loops went
        // through a single voice.
        const u32 voice = VoicesMade();
        Play(c.file, Block(0, c.loops));
        ASSERT_TRUE(FramesUntilNoInstance());
        ASSERT_EQ(VoicesMade(), voice + 1);
        EXPECT_EQ(Heard(voice), Repeated(c.once, static_cast<int>(c.loops)));
        EXPECT_TRUE(journal->Ended[voice]);
    }
    EXPECT_EQ(journal->LiveVoices, 0u);
}

TEST_F(StaticSoundLife, LoopCountZeroPlaysUntilStoppedThenFadesOut)
{
    const std::vector<u8> ogg = oggfixtures::SineFile(22050, 1, 0.1);
    Write("hum.ogg", ogg);
    const size_t once = DecodedPcm(ogg).size();
    const u32 id = Play("hum.ogg", Block(0, 0));
    // Waits for more than 20 passes of data to tell an endless loop from a merely long one.
    ASSERT_TRUE(FramesUntil([&] { return VoicesMade() == 1 && Heard(0).size() > 20 * once; }));
    EXPECT_FALSE(journal->Ended[0]);

    // Through the engine's commands: paused, nothing more is played.
    engine.PauseSound(id, 0.0f, nullptr, 0xFFFFFFFF);
    // The pause is taken in this frame, so the amount heard is noted only after it.
    Frame();
    const size_t heard = Heard(0).size();
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(Heard(0).size(), heard);
    engine.ResumeSound(id, 0.0f, nullptr, 0xFFFFFFFF);
    Frame();
    EXPECT_GT(Heard(0).size(), heard);

    // Stopped with a fade: the volume falls over the fade, then it ends.
    engine.StopSound(id, 0.1f, nullptr);
    // Three frames are 30 ms of the 100 ms fade, so the instance must still be in the list with
    // its volume strictly between 0 and 1.
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(engine.Core().Instances().Count(), 1u);
    const float midFade = engine.Core().Instances().Head()->GetLastAppliedVolume();
    EXPECT_GT(midFade, 0.0f);
    EXPECT_LT(midFade, 1.0f);
    ASSERT_TRUE(FramesUntilNoInstance(20));
    EXPECT_EQ(journal->LiveVoices, 0u);
}

TEST_F(StaticSoundLife, StartDelaysWaitForTheirTimeOnTheAudioFrameClock)
{
    Write("tick.wav", MarkedWave(1));
    // Loaded beforehand, as the time a load takes would otherwise add to the delay being measured.
    Preload("tick.wav");
    for (const float delay : {0.0f, 0.5f, 1.25f})
    {
        SCOPED_TRACE(delay);
        // Empties the record of calls, so that the count of "create" below covers this play only.
        journal->TakeCalls();
        SoundParamWrapper params = Block();
        params.StartDelay = delay;
        const double requested = Now();
        Play("tick.wav", params);
        ASSERT_TRUE(FramesUntil([&] { return journal->CountCalls("create") == 1; }, 300, false));
        // The voice may not appear early, and at most one audio frame late. For a delay of 1.25 s
        // it has to be made between 1.25 s and 1.2601 s after the request.
        EXPECT_GE(Now(), requested + delay - 1e-6);
        EXPECT_LT(Now(), requested + delay + 0.0101);
        ASSERT_TRUE(FramesUntilNoInstance());
    }
}

TEST_F(StaticSoundLife, JustLoadLoadsTheDataAndPlaysNothing)
{
    Write("later.wav", MarkedWave(2));
    Play("later.wav", Block(SoundParamWrapper::kFlagJustLoad));
    ASSERT_TRUE(FramesUntilNoInstance());
    EXPECT_EQ(VoicesMade(), 0u);
    Resource* sound = manager.GetResource(kResourceSound, "later.wav", 0, false, 0);
    ASSERT_NE(sound, nullptr);
    // The reference is handed to the fixture, which releases it in TearDown before the manager
    // closes.
    references.push_back(sound);
    EXPECT_EQ(sound->GetLoadState(), kResourceLoaded);
}

TEST_F(StaticSoundLife, SoundsOfDifferentFormatsNeverPlay)
{
    Write("step.wav", MarkedWave(3));
    Write("step.ogg", oggfixtures::SineFile(22050, 1, 0.1));
    // The loop count of 0 would play for ever if the sounds were accepted, so reaching an empty
    // list already shows that they were refused.
    Play("step.wav;step.ogg", Block(0, 0));
    ASSERT_TRUE(FramesUntilNoInstance());
    EXPECT_EQ(VoicesMade(), 0u);
    EXPECT_TRUE(Logged("Cannot loop files of different format (step.wav vs step.ogg)"));

    // Nothing found at all: a silent end.
    Play("missing.wav;", Block());
    ASSERT_TRUE(FramesUntilNoInstance());
    EXPECT_EQ(VoicesMade(), 0u);
}

TEST_F(StaticSoundLife, FirstSoundFirstThenTheOthersAtRandom)
{
    Write("a.wav", MarkedWave('a'));
    Write("b.wav", MarkedWave('b'));
    Write("c.wav", MarkedWave('c'));
    // Enough passes for every sound to turn up at random. The fixture seeds the random numbers, so
    // the order is the same on each run.
    const int passes = 40;
    for (const bool firstFirst : {true, false})
    {
        SCOPED_TRACE(firstFirst);
        const u32 voice = VoicesMade();
        Play("a.wav;b.wav;c.wav",
             Block(firstFirst ? SoundParamWrapper::kFlagFirstSoundFirst : 0, static_cast<u32>(passes)));
        ASSERT_TRUE(FramesUntilNoInstance());
        const std::vector<u8>& heard = Heard(voice);
        ASSERT_EQ(heard.size(), 64u * passes);
        std::string order;
        // Each pass is 64 equal bytes, so the first byte of every block names the sound that was
        // chosen.
        for (int i = 0; i < passes; ++i)
            order += static_cast<char>(heard[64u * i]);
        if (firstFirst)
        {
            EXPECT_EQ(order[0], 'a') << order;
            // With the flag set, the first sound opens the play and is then left out of the
            // choice: every later pass takes one of the others.
            EXPECT_EQ(order.find('a', 1), std::string::npos) << order;
            EXPECT_NE(order.find('b'), std::string::npos) << order;
            EXPECT_NE(order.find('c'), std::string::npos) << order;
        }
        else
        {
            for (const char mark : {'a', 'b', 'c'})
                EXPECT_NE(order.find(mark), std::string::npos) << order;
        }
    }
}

TEST_F(StaticSoundLife, XwmaIsRefusedOnceForEachSound)
{
    const std::string table = U32(2048);
    // No plain rain.wav is written. The sound is asked for by that name and its data is found
    // under the longer one.
    Write("rain.wav.adpcm", Riff("XWMA", Chunk("fmt ", Format(0x161, 2, 44100, 2230, 0)) +
                                             Chunk("dpds", table) + Chunk("data", "packets!")));
    for (int i = 0; i < 2; ++i)
    {
        Play("rain.wav", Block());
        ASSERT_TRUE(FramesUntilNoInstance());
    }
    // The reason is logged once for the sound, however often it is played, while each failed play
    // logs its own line.
    EXPECT_EQ(CountLogged("xWMA playback is not supported: rain.wav"), 1);
    EXPECT_EQ(CountLogged("Unable to start playback of rain.wav"), 2);
}

TEST_F(StaticSoundLife, DecodeBlocksRunOutAndComeBack)
{
    // Each decoding sound holds one block while it plays; one more than the
    // project's "Sound decoders" cannot start, and every block comes back.
    const DecodeBufferPool* pool = engine.Core().Instances().DecodeBuffers();
    ASSERT_NE(pool, nullptr);
    const u32 blocks = pool->GetBlockCount();
    ASSERT_GT(blocks, 0u);
    Write("drone.ogg", oggfixtures::SineFile(22050, 1, 0.1));
    Preload("drone.ogg");
    // Runs one time more than there are blocks. As the plays loop without end, no block comes back
    // by itself and exactly one play has to fail.
    for (u32 i = 0; i <= blocks; ++i)
        Play("drone.ogg", Block(0, 0));
    ASSERT_TRUE(FramesUntil([&] { return engine.Core().Instances().Count() == blocks; }));
    EXPECT_EQ(pool->GetFreeCount(), 0u);
    EXPECT_EQ(
        CountLogged("Unable to allocate decode buffer. The reason for this is you've allocated too many of "
                    "them :) sorry..."),
        1);
    EXPECT_EQ(CountLogged("Unable to start playback of drone.ogg"), 1);

    engine.StopSound(kSoundAnyId, 0.0f, nullptr);
    Frame();
    EXPECT_EQ(engine.Core().Instances().Count(), 0u);
    // Stopping must return every block to the pool; a lost one would lower the number of sounds
    // that can decode at once until the engine restarts.
    EXPECT_EQ(pool->GetFreeCount(), blocks);
    EXPECT_EQ(journal->LiveVoices, 0u);
}

TEST_F(StaticSoundLife, AFloodOfPlaysInOneFrameLogsABoundedNumberOfLines)
{
    const u32 blocks = engine.Core().Instances().DecodeBuffers()->GetBlockCount();
    Write("drone.ogg", oggfixtures::SineFile(22050, 1, 0.1));
    Preload("drone.ogg");
    constexpr u32 kPlays = 20'000;
    // Play ticks the engine without moving the clock, so the requests pile up and are all dealt
    // with in the single frame below.
    for (u32 i = 0; i < kPlays; ++i)
        Play("drone.ogg", Block(0, 0));
    Frame(); // every play starts, or fails to, in this one frame
    EXPECT_EQ(engine.Core().Instances().Count(), blocks);
    const std::string noBlock =
        "Unable to allocate decode buffer. The reason for this is you've allocated too many "
        "of them :) sorry...";
    const std::string noStart = "Unable to start playback of drone.ogg";
    // Each message gets through three times and is then held back. CountLogged compares whole
    // lines, so a summary with more text would not be counted here.
    EXPECT_EQ(CountLogged(noBlock), 3);
    EXPECT_EQ(CountLogged(noStart), 3);
    EXPECT_LT(log.Lines().size(), 20u);

    // What was held back is summarised, at the latest when the engine stops.
    engine.PostCommand(kSoundCommandShutdown);
    engine.Tick();
    // All plays beyond the number of blocks fail, and three of those were logged. With 16 blocks,
    // for example, 19984 would fail and 19981 be held back. The text stops before the time span,
    // which differs from run to run.
    const std::string held = " (repeated " + std::to_string(kPlays - blocks - 3) + " more times in ";
    EXPECT_EQ(log.Count(noBlock + held), 1) << log.All();
    EXPECT_EQ(log.Count(noStart + held), 1) << log.All();
    EXPECT_LT(log.Lines().size(), 20u);
}

TEST_F(StaticSoundLife, ExitLoopEndsAfterTheCurrentPass)
{
    const std::vector<u8> ogg = oggfixtures::SineFile(22050, 1, 0.1);
    Write("bell.ogg", ogg);
    Write("bell.wav", MarkedWave(9));
    const std::vector<u8> once[] = {DecodedPcm(ogg), std::vector<u8>(64, 9)};
    const char* files[] = {"bell.ogg", "bell.wav"};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(files[i]);
        const u32 voice = VoicesMade();
        const u32 id = Play(files[i], Block(0, 0));
        // Several passes are heard first, so the command arrives while the loop is well under way.
        ASSERT_TRUE(
            FramesUntil([&] { return VoicesMade() > voice && Heard(voice).size() > 3 * once[i].size(); }));
        engine.ExitLoop(id, nullptr);
        ASSERT_TRUE(FramesUntilNoInstance(50));
        // A decoded sound marks its last buffer; a wave's voice is told to
        // end after the buffer it plays.
        if (i == 0)
            EXPECT_TRUE(journal->Ended[voice]);
        else
            EXPECT_EQ(journal->CountCalls("exit loop"), 1u);
        // A whole number of passes shows that the loop ended at the end of a pass and not in the
        // middle of one. How many were played depends on when the command arrived, so the expected
        // data is built from the length heard.
        const std::vector<u8>& heard = Heard(voice);
        ASSERT_EQ(heard.size() % once[i].size(), 0u);
        EXPECT_EQ(heard, Repeated(once[i], static_cast<int>(heard.size() / once[i].size())));
    }
}
