// What an instance's voice hears: the volume made of its fade, channel group,
// class, master volume and scene zoom correction; the frequency ratio made of
// its own, the group's and the Doppler factor; and, at a sound source, the
// output matrix of the 3D calculation against the engine's listener.
#include "audio/instances/PlacedSoundFixture.h"
#include "audio/resources/WaveFixtures.h"

#include <cmath>
#include <limits>

namespace
{
// Commands and audio frames on the test clock, against a recording output
// whose instances make a voice at once.
class InstanceVolumes : public ::testing::Test
{
protected:
    // The clock and both factories are set before the init command is posted, because the Tick
    // that follows runs that command and starts the engine with whatever is in place.
    InstanceVolumes()
    {
        g_soundTestJournal = std::make_shared<RecordingVoiceLayer::Journal>();
        SetSoundTestSeconds(100.0);
        engine.SetClock(&SoundTestNow);
        engine.SetOutputFactory(&OpenRecordingOutput);
        engine.SetInstanceFactory(&factory);
        engine.PostCommand(kSoundCommandInit);
        engine.Tick();
    }
    // The commands so far, then one audio frame.
    void Frame()
    {
        // The test clock takes an absolute time, so the sum is kept here and grows by 10 ms a
        // frame.
        seconds += 0.010;
        SetSoundTestSeconds(seconds);
        engine.Tick();
    }
    // The tail is the instance added last. Each table case stops its sound and runs a frame before
    // the next play, so this is the case's own instance. The list must not be empty when Voice()
    // is called, as it goes through this pointer.
    SoundInstanceBase* Last() const { return engine.Core().Instances().Tail(); }
    const RecordedVoice* Voice() const { return RecordingVoiceLayer::Of(Last()->GetVoice()); }

    // Must start at the time the constructor gives the clock; otherwise the first Frame() would
    // make time jump by more than 10 ms.
    double seconds = 100.0;
    // Declared before the engine, which keeps a pointer to it: members are destroyed in reverse
    // order, so the factory outlives the engine.
    VoicedTestFactory factory;
    DrivenSoundEngine engine;
};
} // namespace

// The instance's composed volume is group * own * class * master, times the zoom correction for a
// scene sound. The voice gets that value times the correction once more, and never less than 0.
// With own volume 0.5 and zoom 2, the composed volume is 0.5 * 2 = 1 and the voice gets 1 * 2 = 2.
TEST_F(InstanceVolumes, VolumeIsGroupTimesOwnTimesClassTimesMasterAndSceneSoundsTheZoomSquared)
{
    struct Case
    {
        const char* name;
        float group;
        float own;
        u32 soundClass;
        float classVolume;
        float master;
        bool scene;
        float zoom;
        float applied; // the instance's composed volume
        float voice;   // what the voice is given
    };
    const Case cases[] = {
        {"group, class", 0.5f, 1.0f, 0, 0.8f, 1.0f, false, 1.0f, 0.4f, 0.4f},
        {"own, music class, master", 1.0f, 0.5f, 1, 0.5f, 0.5f, false, 1.0f, 0.125f, 0.125f},
        {"voice class", 1.0f, 1.0f, 2, 0.25f, 1.0f, false, 1.0f, 0.25f, 0.25f},
        {"zoom ignored outside scenes", 1.0f, 1.0f, 0, 1.0f, 1.0f, false, 0.5f, 1.0f, 1.0f},
        // A quarter of the volume at a correction of one half.
        {"scene, zoom 0.5", 1.0f, 1.0f, 0, 1.0f, 1.0f, true, 0.5f, 0.5f, 0.25f},
        {"scene, zoom 0", 1.0f, 1.0f, 0, 1.0f, 1.0f, true, 0.0f, 0.0f, 0.0f},
        // Corrections above 1 amplify: nothing caps a voice's volume.
        {"scene, zoom 2", 1.0f, 0.5f, 0, 1.0f, 1.0f, true, 2.0f, 1.0f, 2.0f},
        // Groups are not clamped; the voice never hears less than silence.
        {"negative group", -0.5f, 1.0f, 0, 1.0f, 1.0f, false, 1.0f, -0.5f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All three class volumes are set for each case, the unused ones to 1, so that a value
        // from the case before cannot leak into this product.
        float classes[3] = {1.0f, 1.0f, 1.0f};
        classes[c.soundClass] = c.classVolume;
        engine.SetVolumes(classes[0], classes[1], classes[2]);
        // A fade time of 0 puts the new value in force at once, so a single frame is enough to see
        // it at the voice.
        engine.SetChannelVolume(3, c.group, 0.0f, 0);
        engine.SetMasterVolume(c.master, 0.0f, 0);
        engine.SetSceneZoomCorrection(c.zoom);
        SoundParamWrapper block;
        block.Channel = 3;
        block.Class = c.soundClass;
        block.Volume = c.own;
        block.Flags = c.scene ? SoundParamWrapper::kFlagSceneSound : 0;
        engine.PlaySystemSound("a.wav", &block, nullptr);
        Frame();
        EXPECT_NEAR(Last()->GetLastAppliedVolume(), c.applied, 1e-6f);
        EXPECT_NEAR(Voice()->Volume, c.voice, 1e-6f);
        // Ends the instance without a fade and lets a frame remove it, so that Last() finds the
        // next case's sound.
        engine.StopSound(SoundEngine::kAllSounds, 0.0f, nullptr);
        Frame();
    }
}

// The product of group and own ratio is held between 1/1024 and 1024. A group ratio of 4000 comes
// out as 1024, and one of 0 as 1/1024, so the voice never gets a ratio of zero.
TEST_F(InstanceVolumes, FrequencyIsGroupTimesOwnHeldWithinAThousandfold)
{
    struct Case
    {
        const char* name;
        float group;
        float own;
        float ratio;
    };
    const Case cases[] = {
        {"group 2, own 0.5", 2.0f, 0.5f, 1.0f},
        {"group 0.5", 0.5f, 1.0f, 0.5f},
        // A play's own ratio is taken as it comes; only commands hold it.
        {"own 2 from the play", 1.0f, 2.0f, 2.0f},
        {"too high", 4000.0f, 1.0f, 1024.0f},
        {"too low", 1e-5f, 1.0f, 1.0f / 1024.0f},
        {"group 0", 0.0f, 1.0f, 1.0f / 1024.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine.SetChannelFrequencyRatio(5, c.group, 0.0f, 0);
        SoundParamWrapper block;
        block.Channel = 5;
        block.FrequencyRatio = c.own;
        engine.PlaySystemSound("a.wav", &block, nullptr);
        Frame();
        // The tolerance is relative because the expected ratios run from about 0.001 to 1024: one
        // fixed margin would be too loose at the low end or finer than a float can resolve at the
        // high end.
        EXPECT_NEAR(Last()->GetLastAppliedFrequencyRatio(), c.ratio, c.ratio * 1e-6f);
        EXPECT_NEAR(Voice()->FrequencyRatio, c.ratio, c.ratio * 1e-6f);
        engine.StopSound(SoundEngine::kAllSounds, 0.0f, nullptr);
        Frame();
    }
}

// Unlike the ratio a play brings along, a value set by command is first held to 0 to 1, and NaN
// becomes 0. One instance lives through all the cases, so each command also has to replace the
// value left by the one before.
TEST_F(InstanceVolumes, CommandsHoldVolumeAndRatioToZeroToOne)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float asked;
        float held;
    };
    const Case cases[] = {{1.5f, 1.0f}, {2.0f, 1.0f}, {0.3f, 0.3f}, {-1.0f, 0.0f}, {nan, 0.0f}};
    const u32 id = engine.PlaySystemSound("a.wav", nullptr, nullptr);
    Frame();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.asked);
        engine.SetVolume(id, c.asked, 0.0f, 0, nullptr);
        engine.SetFrequencyRatio(id, c.asked, 0.0f, 0, nullptr);
        Frame();
        EXPECT_EQ(Last()->GetLastAppliedVolume(), c.held);
        // The held ratio still passes the lower limit of the final product: asking for -1 gives 0
        // as a volume but 1/1024 as a ratio.
        EXPECT_EQ(Last()->GetLastAppliedFrequencyRatio(), std::max(c.held, 1.0f / 1024.0f));
    }

    // A fade from the current value, on the audio-frame clock: halfway, half.
    engine.SetVolume(id, 1.0f, 0.0f, 0, nullptr);
    // The last case left the volume at 0. This frame puts 1 in force before the fade is asked for,
    // so that the fade starts from 1.
    Frame();
    engine.SetVolume(id, 0.0f, 0.2f, INTERPOLATION_LINEAR, nullptr);
    Frame();
    // With the frame that took the command these make ten frames, or 0.1 s of the 0.2 s fade. One
    // frame more or less would move the volume by 0.05, far outside the tolerance below.
    for (int i = 0; i < 9; ++i)
        Frame();
    EXPECT_NEAR(Last()->GetLastAppliedVolume(), 0.5f, 1e-3f);
    EXPECT_NEAR(Voice()->Volume, 0.5f, 1e-3f);
}

namespace
{
using namespace wavefixtures;

class PlacedSounds : public PlacedSoundFixture
{
protected:
    void SetUp() override
    {
        // Has to come first, as it makes and mounts the folder that Write puts the files into.
        PlacedSoundFixture::SetUp();
        // Long enough to play on through every test; a loop besides.
        Write("mono.wav", PcmWave(std::string(4410, '\1')));
        // Twice the bytes for two channels, so this sound lasts as long as the mono one.
        Write("stereo.wav", PcmWave(std::string(8820, '\1'), 2));
    }
    // Frames until the instance plays (its voice exists).
    SoundInstanceBase* Started(u32 id)
    {
        // The instance is looked up by id in every round instead of being held by pointer, since
        // it may end meanwhile. Null then comes back, which callers must check: the expectation
        // here does not stop the test.
        EXPECT_TRUE(FramesUntil([&] { return Find(id) != nullptr && Find(id)->GetVoice() != nullptr; }));
        return Find(id);
    }
    static std::vector<float> Coefficients(const SpatialMixResult& result, u32 sourceChannels)
    {
        // The matrix holds two output coefficients for each source channel: 2 values for mono, 4
        // for stereo. Copying just those lets a comparison of vectors check the size the voice was
        // given as well.
        return std::vector<float>(result.Matrix, result.Matrix + sourceChannels * 2);
    }
    static SoundParamWrapper Looping(u32 flags = 0)
    {
        // A loop count of 0 plays until stopped, so no sound ends while a test moves the listener.
        // The sources used here are at most 50 m away, well inside the full volume range of 100.
        SoundParamWrapper params = Block(flags, 0);
        params.FullVolumeRange = 100.0f;
        return params;
    }
};
} // namespace

TEST_F(PlacedSounds, TheVoiceHearsTheSoundWhereItStandsAsTheListenerTurns)
{
    SoundSource* source = SourceAt(30.0f, 0.0f, 40.0f); // ahead and to the right
    const u32 id = PlayAt(source, "mono.wav", Looping())->GetId();
    SoundInstanceBase* sound = Started(id);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetEmitter().Position, Vector(30.0f, 0.0f, 40.0f, 1.0f));
    std::vector<float> heard = Recorded(sound)->OutputMatrix;
    // Exact equality is meant: Expected() runs the same calculation on the instance's own emitter
    // and the engine's listener. The left and right comparison after it checks the direction
    // independently of that calculation.
    EXPECT_EQ(heard, Coefficients(Expected(*sound), 1));
    EXPECT_LT(heard[0], heard[1]);

    // Turned around: now on the left.
    ListenerAt(0.0f, 0.0f, 0.0f, Vector(0.0f, 0.0f, -1.0f, 0.0f));
    // ListenerAt hands over the listener without moving the clock. The instance works out its
    // matrix anew in the next audio frame.
    Frame();
    heard = Recorded(sound)->OutputMatrix;
    EXPECT_EQ(heard, Coefficients(Expected(*sound), 1));
    EXPECT_GT(heard[0], heard[1]);

    // Moved past it: to the right again. Distances count from the
    // listener's place.
    ListenerAt(60.0f, 0.0f, 40.0f, Vector(0.0f, 0.0f, -1.0f, 0.0f));
    // From (60, 0, 40) the source lies at -30 along x. Facing -z, the listener's right is -x, so
    // the sound is 30 m to the right.
    Frame();
    heard = Recorded(sound)->OutputMatrix;
    EXPECT_EQ(heard, Coefficients(Expected(*sound), 1));
    EXPECT_LT(heard[0], heard[1]);
    EXPECT_NEAR(engine.Core().Mix().ListenerPosition.x, 60.0f, 1e-6f);
}

TEST_F(PlacedSounds, ChannelCountsMakeMonoOrStereoEmitters)
{
    SoundSource* source = SourceAt(0.0f, 0.0f, 10.0f);
    SoundParamWrapper params = Looping();
    // Becomes the emitter's channel radius for the stereo sound only. The mono sound gets the same
    // parameters and must still end up with radius 0 and azimuth 0, a single point.
    params.StereoSoundChannelDistance = 2.0f;
    const u32 stereoId = PlayAt(source, "stereo.wav", params)->GetId();
    const u32 monoId = PlayAt(source, "mono.wav", params)->GetId();
    SoundInstanceBase* stereo = Started(stereoId);
    SoundInstanceBase* mono = Started(monoId);
    ASSERT_NE(stereo, nullptr);
    ASSERT_NE(mono, nullptr);

    EXPECT_EQ(stereo->GetChannelCount(), 2u);
    EXPECT_EQ(stereo->GetEmitter().ChannelCount, 2u);
    EXPECT_EQ(stereo->GetEmitter().ChannelRadius, 2.0f);
    // The two channels stand a quarter and three quarters of a turn round, in radians, and so on
    // opposite sides of the emitter.
    EXPECT_EQ(stereo->GetEmitter().Azimuths[0], 1.5707964f);
    EXPECT_EQ(stereo->GetEmitter().Azimuths[1], 4.712389f);
    EXPECT_EQ(Recorded(stereo)->OutputMatrix, Coefficients(Expected(*stereo), 2));

    EXPECT_EQ(mono->GetChannelCount(), 1u);
    EXPECT_EQ(mono->GetEmitter().ChannelCount, 1u);
    EXPECT_EQ(mono->GetEmitter().ChannelRadius, 0.0f);
    EXPECT_EQ(mono->GetEmitter().Azimuths[0], 0.0f);
    EXPECT_EQ(Recorded(mono)->OutputMatrix, Coefficients(Expected(*mono), 1));
}

TEST_F(PlacedSounds, SceneSoundsStandOnTheGroundWithTheirDepthStretchedByTheWindow)
{
    engine.SetScreenAspectRatio(2.0f);
    engine.SetSceneZoomCorrection(1.0f);
    SoundSource* source = SourceAt(3.0f, 5.0f, 2.0f);
    // Both sounds share one source, so any difference between their emitters comes from the scene
    // flag alone.
    const u32 scene = PlayAt(source, "mono.wav", Looping(SoundParamWrapper::kFlagSceneSound))->GetId();
    const u32 plain = PlayAt(source, "mono.wav", Looping())->GetId();
    ASSERT_NE(Started(scene), nullptr);
    ASSERT_NE(Started(plain), nullptr);
    // The height of 5 is dropped to 0 and the depth of 2 is doubled to 4 by the aspect ratio of 2.
    // The sideways place stays at 3.
    EXPECT_EQ(Find(scene)->GetEmitter().Position, Vector(3.0f, 0.0f, 4.0f, 1.0f));
    EXPECT_EQ(Recorded(Find(scene))->OutputMatrix, Coefficients(Expected(*Find(scene)), 1));
    EXPECT_EQ(Find(plain)->GetEmitter().Position, Vector(3.0f, 5.0f, 2.0f, 1.0f));
    // The distance rules read the source's own place.
    EXPECT_EQ(Find(scene)->GetSourceMatrix()[3], Vector(3.0f, 5.0f, 2.0f, 1.0f));
}

TEST_F(PlacedSounds, UnattenuatedAndPlainSoundsKeepTheOutputsDefaultMatrix)
{
    SoundSource* source = SourceAt(50.0f, 0.0f, 0.0f);
    const u32 unattenuated = PlayAt(source, "mono.wav", Looping(SoundParamWrapper::kFlagNoPosition))->GetId();
    const u32 plain = PlayAt(nullptr, "mono.wav", Looping())->GetId();
    ASSERT_NE(Started(unattenuated), nullptr);
    ASSERT_NE(Started(plain), nullptr);
    // Several frames pass so that a matrix sent in a later update would be noticed too. An empty
    // recorded matrix means that none was ever set on the voice.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(Recorded(Find(unattenuated))->OutputMatrix.empty());
    EXPECT_TRUE(Recorded(Find(plain))->OutputMatrix.empty());
    EXPECT_EQ(Find(unattenuated)->GetStateFlags() & SoundInstanceBase::kStatePositioned, 0u);
    EXPECT_EQ(Find(unattenuated)->GetDopplerFrequencyFactor(), 1.0f);
}

TEST_F(PlacedSounds, ASoundAtRestWithDopplerKeepsItsPitch)
{
    SoundSource* source = SourceAt(0.0f, 0.0f, 20.0f);
    SoundParamWrapper params = Looping();
    params.DopplerFactor = 1.0f;
    SoundInstanceBase* sound = Started(PlayAt(source, "mono.wav", params)->GetId());
    ASSERT_NE(sound, nullptr);
    // Shows that the Doppler calculation is switched on for this sound. Without this check, the
    // factor of 1 below could simply be the value of a sound that has no Doppler at all.
    EXPECT_NE(sound->GetStateFlags() & SoundInstanceBase::kStateDoppler, 0u);
    EXPECT_EQ(sound->GetDopplerFrequencyFactor(), 1.0f);
    EXPECT_EQ(sound->GetLastAppliedFrequencyRatio(), 1.0f);
}
