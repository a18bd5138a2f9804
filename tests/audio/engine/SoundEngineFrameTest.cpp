/*
 * Queues engine commands, moves a clock the test owns, runs the worker's tick by hand, then checks
 * the mix state, the instance list and the calls recorded by the output. A tick handles the queued
 * commands first and then runs an audio frame if 10 ms have passed since the last one, so the
 * clock values chosen decide whether a test sees command handling alone or a frame as well. The
 * fixture has already run a frame at 100.0 s, and ticks at or just after that time handle commands
 * without another frame. The last two tests start a real engine with its own thread instead, once
 * without an output and once with one, and synchronise through Flush, Stop and a polled commit
 * count.
 */
#include "audio/engine/SoundEngineFixture.h"
#include "core/log/GameConsole.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

// The worker's handling of commands and its audio frame, driven tick by tick
// on the test's clock against a recording output.

namespace
{
// An engine that is already initialised and has run one frame at 100.0 s. The engine is declared
// last so that it is destroyed first, while the factory it points to and the journal still exist.
class SoundEngineFrame : public ::testing::Test
{
protected:
    // The clock and both factories must be in place before the tick, because that tick handles the
    // init command and opens the output. The global journal must be set by then too, since
    // OpenRecordingOutput reads it at that moment.
    SoundEngineFrame()
    {
        g_soundTestJournal = std::make_shared<RecordingVoiceLayer::Journal>();
        journal = g_soundTestJournal;
        SetSoundTestSeconds(100.0);
        engine.SetClock(&SoundTestNow);
        engine.SetOutputFactory(&OpenRecordingOutput);
        engine.SetInstanceFactory(&factory);
        engine.PostCommand(kSoundCommandInit);
        engine.SetVolumes(1.0f, 1.0f, 1.0f);
        engine.Tick(); // the first frame
        // Drops what start-up recorded, so that a test sees the calls it caused itself.
        journal->TakeCalls();
    }
    // One wake-up of the worker at `seconds` on the test clock.
    void TickAt(double seconds)
    {
        // The clock moves before the tick, so commands queued earlier are handled at the new time,
        // not at the time they were posted.
        SetSoundTestSeconds(seconds);
        engine.Tick();
    }
    const SoundMixState& Mix() const { return engine.Core().Mix(); }
    u32 InstanceCount() const { return engine.Core().Instances().Count(); }

    VoicedTestFactory factory;
    std::shared_ptr<RecordingVoiceLayer::Journal> journal;
    DrivenSoundEngine engine;
};
} // namespace

TEST_F(SoundEngineFrame, AnAudioFrameRunsAtMostEveryTenMillisecondsAndEndsInOneCommit)
{
    // Start-up may have committed already, so the checks are relative to this count.
    const u32 commits = journal->Commits;
    TickAt(100.004); // commands only
    // No sound has this id. The command shows that having work in the queue does not bring a frame
    // forward: 100.008 is still under 10 ms after the frame at 100.0.
    engine.StopSound(12345, 0.0f, nullptr);
    TickAt(100.008);
    EXPECT_EQ(journal->Commits, commits);
    TickAt(100.010);
    EXPECT_EQ(journal->Commits, commits + 1);
    EXPECT_EQ(journal->TakeCalls().back(), "commit");
    // 5 ms after the frame at 100.010, so none is due.
    TickAt(100.015);
    EXPECT_EQ(journal->Commits, commits + 1);

    // While the application lets the worker sleep, commands pass but no
    // frame runs.
    engine.SetWaitMode(1);
    engine.SetSceneZoomCorrection(0.5f);
    // Nearly a second after the last frame, so one is long overdue and the wait mode alone holds
    // it back. The correction still arrives because it travels as a command.
    TickAt(101.0);
    EXPECT_EQ(Mix().SceneZoomCorrection, 0.5f);
    EXPECT_EQ(journal->Commits, commits + 1);
    engine.SetWaitMode(0);
    // The clock has not moved: the overdue frame runs as soon as waiting ends.
    TickAt(101.0);
    EXPECT_EQ(journal->Commits, commits + 2);
}

TEST_F(SoundEngineFrame, ChannelGroupsAndTheMasterFadeOnTheAudioFrameClock)
{
    // Two fades of different length share a start at 100.0 s. After half a second the channel is
    // halfway from 1 to 0, giving 0.5, and the master has done a quarter of its way from 1 to 0.5,
    // giving 1 - 0.25 * 0.5 = 0.875.
    engine.SetChannelVolume(3, 0.0f, 1.0f, INTERPOLATION_LINEAR);
    engine.SetMasterVolume(0.5f, 2.0f, INTERPOLATION_LINEAR);
    engine.SetChannelFrequencyRatio(SoundEngine::kAllChannels, 2.0f, 0.0f, 0);
    TickAt(100.0); // handled at the frame time 100 s, no frame yet
    TickAt(100.5);
    EXPECT_NEAR(Mix().Groups[3].Volume, 0.5f, 1e-4f);
    EXPECT_NEAR(Mix().MasterVolume, 0.875f, 1e-4f);
    for (const SoundChannelGroup& group : Mix().Groups)
        EXPECT_EQ(group.FrequencyRatio, 2.0f); // not clamped
    // A group that was not addressed keeps its volume, so the fade on channel 3 did not spill
    // over.
    EXPECT_EQ(Mix().Groups[4].Volume, 1.0f);

    // This also replaces the fade still running on channel 3. The tick comes 1 ms after a frame,
    // so the check reads the fade's own value instead of Volume, which the frame updates.
    engine.SetChannelVolume(SoundEngine::kAllChannels, 0.5f, 0.0f, 0);
    TickAt(100.501); // set at the next command handling
    for (const SoundChannelGroup& group : Mix().Groups)
        EXPECT_EQ(group.VolumeFade.GetCurrentValue(), 0.5f);

    // A half sine fade, timed from the current audio frame (100.5 s) and
    // sampled halfway.
    engine.SetChannelVolume(0, 1.5f, 1.0f, INTERPOLATION_HALFSINE);
    // Takes the command without running a frame, so the fade starts from 0.5 at 100.5 s. At 101.0
    // s it is halfway: 0.5 + sin(pi / 4) * (1.5 - 0.5) = about 1.207. Group volumes may therefore
    // exceed 1, unlike those of instances.
    TickAt(100.505);
    TickAt(101.0);
    EXPECT_NEAR(Mix().Groups[0].Volume, 0.5f + std::sin(0.25f * 3.14159265f) * 1.0f, 1e-3f);
}

TEST_F(SoundEngineFrame, VoiceVolumeIsGroupTimesOwnTimesClassTimesMaster)
{
    // The first of the three class volumes applies to a sound without class flags. With channel 2
    // at 0.5 and the sound and master at 1, the product is 0.5 * 1 * 0.8 * 1 = 0.4.
    engine.SetVolumes(0.8f, 1.0f, 1.0f);
    engine.SetChannelVolume(2, 0.5f, 0.0f, 0);
    SoundParamWrapper block;
    block.Channel = 2;
    engine.PlaySystemSound("a.wav", &block, nullptr);
    TickAt(100.0);
    // The tick at 100.0 creates the instance; this one is late enough to run a frame, which
    // applies the volume.
    TickAt(100.02);
    ASSERT_EQ(InstanceCount(), 1u);
    EXPECT_NEAR(engine.Core().Instances().Head()->GetLastAppliedVolume(), 0.4f, 1e-6f);

    // Scene sounds are silent until the zoom correction is set; the voice
    // hears the correction squared.
    block.Flags = SoundParamWrapper::kFlagSceneSound;
    block.Channel = 0;
    engine.PlaySystemSound("scene.wav", &block, nullptr);
    TickAt(100.03);
    EXPECT_EQ(engine.Core().Instances().Tail()->GetLastAppliedVolume(), 0.0f);
    engine.SetSceneZoomCorrection(0.5f);
    engine.SetMasterVolume(1.0f, 0.0f, 0); // the same master; a fresh volume computation
    TickAt(100.04);
    engine.SetVolume(SoundEngine::kAllSounds, 1.0f, 0.0f, 0, nullptr);
    TickAt(100.041);
    // The stored volume carries the correction once, 0.8 * 0.5 = 0.4, while the voice is given 0.8
    // * 0.5 * 0.5 = 0.2. That is why the second check looks in the recorded calls and not at the
    // instance.
    EXPECT_NEAR(engine.Core().Instances().Tail()->GetLastAppliedVolume(), 0.4f, 1e-6f);
    const std::vector<std::string> calls = journal->TakeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "volume 0.2"), calls.end());
}

TEST_F(SoundEngineFrame, StopWithoutFadeEndsEverySoundInTheSameTick)
{
    engine.PlaySystemSound("a.wav", nullptr, nullptr);
    engine.PlaySystemSound("b.ogg", nullptr, nullptr);
    TickAt(100.0);
    ASSERT_EQ(InstanceCount(), 2u);
    ASSERT_EQ(journal->LiveVoices, 2u);
    engine.StopSound(SoundEngine::kAllSounds, 0.0f, nullptr);
    // 1 ms after the sounds were made no frame is due, so both instances and their voices have to
    // go during command handling.
    TickAt(100.001);
    EXPECT_EQ(InstanceCount(), 0u);
    EXPECT_EQ(journal->LiveVoices, 0u);
}

TEST_F(SoundEngineFrame, StopWithAFadeFadesLinearlyAndEndsAtTheFirstFrameAfterIt)
{
    const u32 id = engine.PlaySystemSound("a.wav", nullptr, nullptr);
    engine.PlaySystemSound("other.wav", nullptr, nullptr);
    TickAt(100.0);
    engine.StopSound(id, 0.8f, nullptr);
    // Ticking again at 100.0 starts the fade there, which makes 100.4 its exact middle and 100.8
    // its end.
    TickAt(100.0);
    TickAt(100.4);
    ASSERT_EQ(InstanceCount(), 2u);
    // Instances are listed in the order they were played, so the head is a.wav.
    const SoundInstanceBase* fading = engine.Core().Instances().Head();
    EXPECT_TRUE(fading->IsStopping());
    EXPECT_NEAR(fading->GetLastAppliedVolume(), 0.5f, 1e-4f);
    TickAt(100.8);
    // The fade has reached its end but the sound is still listed; it takes a frame later than the
    // end to remove it.
    EXPECT_EQ(InstanceCount(), 2u);
    TickAt(100.81);
    EXPECT_EQ(InstanceCount(), 1u);
    EXPECT_EQ(engine.Core().Instances().Head()->GetFileName().c_str(), std::string("other.wav"));
}

TEST_F(SoundEngineFrame, CommandsMatchIdOwnerAndChannelFilter)
{
    SoundParamWrapper onFour;
    onFour.Channel = 4;
    const u32 first = engine.PlaySystemSound("a.wav", nullptr, nullptr);
    engine.PlaySystemSound("b.wav", &onFour, nullptr);
    TickAt(100.0);
    // The pointers stay valid until StopChannelSounds at the end, since nothing before it ends a
    // sound.
    SoundInstanceBase* a = engine.Core().Instances().Head();
    SoundInstanceBase* b = a->Next();
    journal->TakeCalls();

    engine.PauseSound(SoundEngine::kAllSounds, 1.0f, nullptr, 4);
    TickAt(100.001);
    EXPECT_FALSE(a->IsPaused());
    EXPECT_TRUE(b->IsPaused()); // at once, whatever the fade
    // Both commands run in one tick in the order they were queued, so a is paused and resumed
    // within it, and b is resumed from its earlier pause. The filter 0xFFFFFFFF matches any
    // channel. The journal then holds two stops and two starts, one pair for each voice.
    engine.PauseSound(first, 0.0f, nullptr, 0xFFFFFFFF);
    engine.ResumeSound(SoundEngine::kAllSounds, 0.0f, nullptr, 0xFFFFFFFF);
    TickAt(100.002);
    EXPECT_FALSE(a->IsPaused());
    EXPECT_FALSE(b->IsPaused());
    const std::vector<std::string> calls = journal->TakeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "stop"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "start"), 2);

    // A sound source other than theirs addresses none of them.
    engine.ExitLoop(SoundEngine::kAllSounds, reinterpret_cast<SoundSource*>(u64{0x40}));
    engine.ExitLoop(first, nullptr);
    TickAt(100.003);
    // A count of 1 means that the id alone reached a, and that the command with the foreign source
    // did not.
    EXPECT_EQ(static_cast<VoicedTestInstance*>(a)->ExitLoops, 1);
    EXPECT_EQ(static_cast<VoicedTestInstance*>(b)->ExitLoops, 0);

    // Instance volume and ratio are held to 0..1.
    engine.SetVolume(first, 1.5f, 0.0f, 0, nullptr);
    engine.SetFrequencyRatio(first, 2.0f, 0.0f, 0, nullptr);
    // Ids are handed out consecutively, so first + 1 is b. Its 0.25 is within the range and stays
    // as given, while 1.5 and 2.0 for a become 1. Channel ratios have no such limit.
    engine.SetVolume(first + 1, 0.25f, 0.0f, 0, nullptr);
    TickAt(100.004);
    EXPECT_EQ(a->GetLastAppliedVolume(), 1.0f);
    EXPECT_EQ(a->GetLastAppliedFrequencyRatio(), 1.0f);
    EXPECT_EQ(b->GetLastAppliedVolume(), 0.25f);

    // Ends b on channel 4 and leaves a.
    engine.StopChannelSounds(4, 0.0f);
    TickAt(100.005);
    EXPECT_EQ(InstanceCount(), 1u);
}

TEST_F(SoundEngineFrame, PlayRequestsPickTheKindAndAnExclusiveStreamReplacesTheOthers)
{
    SoundParamWrapper exclusive;
    exclusive.Flags = SoundParamWrapper::kFlagExclusiveStream;
    SoundParamWrapper streamed;
    streamed.Flags = SoundParamWrapper::kFlagStreamed;
    engine.PlaySystemSound("one.ogg", &exclusive, nullptr);
    engine.PlaySystemSound("two.ogg", &streamed, nullptr);
    engine.PlaySystemSound("three.wav", nullptr, nullptr);
    engine.PlaySystemSound("four.ogg", &exclusive, nullptr);
    TickAt(100.0);
    // The counts are of instances made, not of those left: one.ogg, two.ogg and four.ogg were
    // streamed, even though four.ogg then ended one.ogg. two.ogg survives because it is streamed
    // without being exclusive.
    EXPECT_EQ(factory.StreamedCount, 3);
    EXPECT_EQ(factory.StaticCount, 1);
    std::vector<std::string> names;
    for (const SoundInstanceBase* i = engine.Core().Instances().Head(); i != nullptr; i = i->Next())
        names.push_back(i->GetFileName().c_str());
    EXPECT_EQ(names, (std::vector<std::string>{"two.ogg", "three.wav", "four.ogg"}));
}

TEST_F(SoundEngineFrame, InstancesKeepTheConstructionRules)
{
    LogCapture log;
    SoundParamWrapper block;
    block.Channel = 20;
    block.DopplerFactor = 1.0f;
    block.ZeroVolumeRange = 10.0f;
    block.FullVolumeRange = 2.0f;
    block.StartDelay = 0.5f;
    block.Flags = SoundParamWrapper::kFlagImportant;
    engine.PlaySystemSound("far.wav", &block, "Entry");
    TickAt(100.0);
    const SoundInstanceBase* instance = engine.Core().Instances().Head();
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(log.Contains("Audio channel out of range - 20 (Unknown)"));
    EXPECT_EQ(instance->GetChannel(), 0u);
    // An exact comparison, so any further state flag set at construction fails here too.
    EXPECT_EQ(instance->GetStateFlags(),
              SoundInstanceBase::kStateDoppler | SoundInstanceBase::kStateImportant);
    // Explicit ranges give a curve of two points with a distance scale of 1. The block without
    // ranges further down gets no points and a scale of 3.
    EXPECT_EQ(instance->GetVolumeCurvePointCount(), 2u);
    EXPECT_EQ(instance->GetCurveDistanceScaler(), 1.0f);
    // The delay counts from the time the play command is handled. Without a delay the start time
    // stays zero, as the second sound shows.
    EXPECT_EQ(instance->GetStartTime(), Time::FromSeconds(100.0) + Time::FromSeconds(0.5));
    EXPECT_EQ(instance->GetSecondName().c_str(), std::string("Entry"));

    block = SoundParamWrapper();
    engine.PlaySystemSound("near.wav", &block, nullptr);
    TickAt(100.001);
    const SoundInstanceBase* plain = engine.Core().Instances().Tail();
    EXPECT_EQ(plain->GetVolumeCurvePointCount(), 0u);
    EXPECT_EQ(plain->GetCurveDistanceScaler(), 3.0f);
    EXPECT_EQ(plain->GetStartTime(), Time());
}

TEST_F(SoundEngineFrame, LogsTheInstanceListAndGlitches)
{
    LogCapture log;
    SoundParamWrapper looping;
    looping.LoopCount = 0;
    engine.PlaySystemSound("loop.wav", &looping, nullptr);
    engine.PlaySystemSound("once.wav", nullptr, nullptr);
    // Queued behind both plays, so the two sounds exist when the list is written.
    engine.LogActiveSoundInstances();
    TickAt(100.0);
    EXPECT_TRUE(log.Contains("Active sound instances:"));
    // Each line holds the position in the list, then l:1 for an endless loop (loop count 0) or
    // l:0, then the file name.
    EXPECT_TRUE(log.Contains("000 l:1 loop.wav"));
    EXPECT_TRUE(log.Contains("001 l:0 once.wav"));

    journal->Glitches = 3;
    TickAt(100.02);
    EXPECT_EQ(log.Count("3 sound glithes during"), 1);
    // A frame without new glitches adds no line, so the shorter text is still found just once.
    TickAt(100.04);
    EXPECT_EQ(log.Count("sound glithes"), 1);
}

TEST_F(SoundEngineFrame, FinishedSoundsAreDestroyedAndLeaveTheRegistry)
{
    SoundParamWrapper limited;
    limited.PlayedSoundsLimit = 2;
    engine.PlaySystemSound("a.wav", &limited, "Steps");
    TickAt(100.0);
    SoundEngineCore& core = engine.Core();
    SoundInstanceBase* instance = core.Instances().Head();
    // The play is entered by hand under "steps", then looked up as "STEPS" and "Steps": the
    // registry ignores case. Destroying the instance must take its id out again.
    core.RegisterPlayingSound(instance->GetParams(), "steps", instance->GetId());
    ASSERT_EQ(core.Registry().Find("STEPS")->size(), 1u);
    engine.StopSound(SoundEngine::kAllSounds, 0.0f, nullptr);
    TickAt(100.001);
    EXPECT_TRUE(core.Registry().Find("Steps")->empty()); // kept, empty
}

TEST(SoundEngineStart, WithoutAnOutputCommandsAreTakenAndPlaysStillGetIds)
{
    LogCapture log;
    SoundEngine engine; // no output factory: the start fails quietly
    // Start succeeds although no output can be opened; the worker runs and takes commands, and
    // HasOutput tells the difference.
    ASSERT_TRUE(engine.Start(0.5f, 0.6f, 0.7f));
    EXPECT_FALSE(engine.Core().HasOutput());
    const u32 first = engine.PlaySystemSound("a.wav", nullptr, nullptr);
    EXPECT_EQ(engine.PlaySystemSound("b.wav", nullptr, nullptr), first + 1);
    engine.SetChannelVolume(1, 0.25f, 0.0f, 0);
    engine.Flush();
    engine.Flush(); // the frame of the earlier tick has ended
    EXPECT_EQ(engine.Core().Mix().Groups[1].VolumeFade.GetCurrentValue(), 0.25f);
    EXPECT_EQ(engine.Core().Mix().ClassVolumes[2], 0.7f);
    // Many plays without an output, to show that the warning is not repeated for each of them.
    for (int play = 0; play < 20; ++play)
        engine.PlaySystemSound("c.wav", nullptr, nullptr);
    engine.Flush();
    // The log is examined after the worker has ended, so no further lines can arrive from it.
    engine.Stop();
    EXPECT_TRUE(log.Contains("SoundEngine::_Init"));
    EXPECT_FALSE(engine.IsRunning());
    // One warning says why the game is silent, and nothing else of the
    // sound complains, however many plays come.
    EXPECT_EQ(log.Count("SoundEngine::_Init - no audio output device: the game runs silent"), 1) << log.All();
    for (const LogCapture::Line& line : log.Lines())
        if (line.channel == kChannelSound && line.severity >= kLogWarning)
            EXPECT_NE(line.text.find("no audio output device"), std::string::npos) << line.text;
}

namespace
{
// True once the output has seen a commit, within a few seconds.
bool WaitForCommit(RecordingVoiceLayer::Journal& journal)
{
    // At most 500 waits of 10 ms, about 5 s, so an engine that does not commit fails the test
    // instead of hanging it.
    for (int attempt = 0; attempt < 500; ++attempt)
    {
        {
            // The worker writes the count from its own thread. The lock is released before the
            // sleep, or the worker could not record its commit.
            std::lock_guard<std::mutex> hold(journal.Lock);
            if (journal.Commits >= 1)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
} // namespace

TEST(SoundEngineStart, TheThreadOpensTheOutputAndShutsItDownAtStop)
{
    g_soundTestJournal = std::make_shared<RecordingVoiceLayer::Journal>();
    // Shares ownership of the journal, so it can still be read once the engine and its output are
    // gone.
    std::shared_ptr<RecordingVoiceLayer::Journal> journal = g_soundTestJournal;
    VoicedTestFactory factory;
    {
        // The inner block destroys the engine before the last check, and before the factory it
        // points to.
        SoundEngine engine;
        engine.SetOutputFactory(&OpenRecordingOutput);
        engine.SetInstanceFactory(&factory);
        ASSERT_TRUE(engine.Start(1.0f, 1.0f, 1.0f));
        EXPECT_TRUE(engine.Core().HasOutput());
        engine.PlaySystemSound("a.wav", nullptr, nullptr);
        engine.Flush();
        // The worker runs its frames on the real clock: wait for one to
        // have committed rather than assume one fits between these calls.
        EXPECT_TRUE(WaitForCommit(*journal));
        engine.Stop();
        EXPECT_FALSE(engine.Core().HasOutput());
    }
    EXPECT_EQ(journal->LiveVoices, 0u);
}
