// Sounds far from the listener: finite sounds end beyond 1.8 R, endless
// loops wait as zombies beyond 1.2 R and play again from their start within
// 1.1 R, important sounds are never culled; and the sounds of a sound source
// that goes away: keep-alive ones play on, zombies end, the rest fade.
#include "audio/instances/PlacedSoundFixture.h"
#include "audio/instances/SoundInstanceZombie.h"
#include "audio/resources/WaveFixtures.h"

#include <algorithm>

namespace
{
using namespace wavefixtures;

// Places a listener at a chosen distance from a source and follows sounds by id. Ids outlast the
// instances: culling, zombies and revival replace or delete the objects, so a pointer kept across
// a frame could dangle.
class DistanceCulling : public PlacedSoundFixture
{
protected:
    void SetUp() override
    {
        PlacedSoundFixture::SetUp();
        Write("click.wav", PcmWave(std::string(4410, '\1')));
        // Kept in a member because a test decodes it again, to compare with what a voice was
        // given.
        hum = oggfixtures::SineFile(22050, 1, 0.3, 330);
        Write("hum.ogg", hum);
    }
    // Full volume to 5 m, standard curve: R = 10.
    static SoundParamWrapper RangeTen(u32 flags = 0, u32 loops = 1)
    {
        // Twice 5 m gives R = 10, so finite sounds end beyond 18 m, endless loops become zombies
        // beyond 12 m and return within 11 m. A loop count of 0 means endless; any other count is
        // finite.
        SoundParamWrapper params = Block(flags, loops);
        params.FullVolumeRange = 5.0f;
        return params;
    }
    // The listener `distance` behind a source at the origin, facing it.
    void ListenerBack(float distance) { ListenerAt(0.0f, 0.0f, -distance); }
    bool Playing(u32 id) const
    {
        const SoundInstanceBase* sound = Find(id);
        // A paused sound counts as playing here, since it still has its voice.
        // Recorded(...)->Playing tells whether the voice is running.
        return sound != nullptr && !sound->IsZombie() && sound->GetVoice() != nullptr;
    }
    bool IsZombie(u32 id) const { return Find(id) != nullptr && Find(id)->IsZombie(); }
    bool StartsPlaying(u32 id)
    {
        // The voice may come some frames after the play, so this runs frames until it exists.
        return FramesUntil([&] { return Playing(id); });
    }

    std::vector<u8> hum;
};
} // namespace

TEST_F(DistanceCulling, FiniteSoundsFartherThanOnePointEightRangesEndAtTheirFirstUpdate)
{
    struct Case
    {
        const char* name;
        float distance;
        u32 flags;
        float zeroRange;
        bool plays;
    };
    // With R = 10 the limit is 18 m, between the 17 m and 19 m cases. A zero range of 30 exceeds 2
    // * 5, so R = 30 and the limit is 54 m, between 50 m and 55 m. Importance or the lack of a
    // position lifts the limit altogether.
    const Case cases[] = {
        {"17 m, R 10", 17.0f, 0, 0.0f, true},
        {"19 m, R 10", 19.0f, 0, 0.0f, false},
        {"20 m, important", 20.0f, SoundParamWrapper::kFlagImportant, 0.0f, true},
        {"20 m, unattenuated", 20.0f, SoundParamWrapper::kFlagNoPosition, 0.0f, true},
        // R is the larger of twice the full range and the zero range.
        {"50 m, zero range 30", 50.0f, 0, 30.0f, true},
        {"55 m, zero range 30", 55.0f, 0, 30.0f, false},
    };
    SoundSource* source = SourceAt(0.0f, 0.0f, 0.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ListenerBack(c.distance);
        SoundParamWrapper params = RangeTen(c.flags);
        params.ZeroVolumeRange = c.zeroRange;
        // Taken before the play, so an unchanged count proves that a culled sound did not get a
        // voice even briefly.
        const u32 voices = VoicesMade();
        const u32 id = PlayAt(source, "click.wav", params)->GetId();
        Frame();
        if (c.plays)
        {
            EXPECT_TRUE(StartsPlaying(id));
            // Lets the sound play out, so the next case starts with an empty list.
            ASSERT_TRUE(FramesUntilNoInstance());
        }
        else
        {
            EXPECT_EQ(Find(id), nullptr);
            EXPECT_EQ(VoicesMade(), voices);
        }
    }
}

TEST_F(DistanceCulling, APlayingFiniteSoundEndsOnceTheListenerLeavesItsEndRange)
{
    SoundSource* source = SourceAt(0.0f, 0.0f, 0.0f);
    ListenerBack(15.0f);
    // A thousand loops last long enough for the test but are still finite, so the 18 m end rule
    // applies and not the zombie rule: 15 m, already beyond 12 m, leaves it playing.
    const u32 id = PlayAt(source, "click.wav", RangeTen(0, 1000))->GetId();
    ASSERT_TRUE(StartsPlaying(id));
    ListenerBack(17.9f);
    Frame();
    ASSERT_TRUE(Playing(id));
    ListenerBack(18.1f);
    Frame();
    EXPECT_EQ(Find(id), nullptr);
    EXPECT_EQ(journal->LiveVoices, 0u);
}

TEST_F(DistanceCulling, EndlessLoopsWaitAsZombiesAndComeBackFromTheStart)
{
    struct Case
    {
        const char* name;
        u32 flags;
    };
    const Case cases[] = {{"held in memory", 0}, {"streamed", SoundParamWrapper::kFlagStreamed}};
    const std::vector<u8> start = DecodedPcm(hum);
    SoundSource* source = SourceAt(0.0f, 0.0f, 0.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Just inside the 12 m limit, so the loop starts with a voice.
        ListenerBack(11.9f);
        SoundParamWrapper params = RangeTen(c.flags, 0);
        params.Volume = 0.5f;
        params.PlayedSoundsLimit = 1;
        const u32 id = PlayAt(source, "hum.ogg", params, "Hum")->GetId();
        // The play is registered by hand. With a limit of 1 it blocks further plays of "Hum" for
        // as long as it counts, which the checks below use to see whether it survives both
        // changes.
        engine.Core().RegisterPlayingSound(params, "Hum", id);
        // Waits until the newest voice has been given more than one full pass of the data, so the
        // sound is well past its beginning when it is culled.
        ASSERT_TRUE(
            FramesUntil([&] { return Playing(id) && Heard(VoicesMade() - 1).size() > start.size(); }));
        // The flags must come through both the change to a zombie and the revival unchanged.
        const u32 flags = Find(id)->GetStateFlags();

        // Beyond 12 m: a zombie with the same id and life, without a voice.
        ListenerBack(12.1f);
        Frame();
        ASSERT_TRUE(IsZombie(id));
        const auto* zombie = static_cast<const SoundInstanceZombie*>(Find(id));
        // The zombie remembers which kind of instance it replaced, so that the same kind is made
        // again.
        EXPECT_EQ(zombie->GetReviveKind(),
                  c.flags != 0 ? SoundInstanceZombie::kReviveStreamed : SoundInstanceZombie::kReviveStatic);
        EXPECT_EQ(zombie->GetStateFlags(), flags);
        EXPECT_EQ(zombie->GetSource(), source);
        EXPECT_EQ(zombie->GetVoice(), nullptr);
        EXPECT_EQ(engine.Core().Instances().Count(), 1u);
        EXPECT_EQ(journal->LiveVoices, 0u);
        // Its play still counts under the limit.
        EXPECT_FALSE(engine.Core().CanPlayFromList(params, "Hum"));

        // Between 11 and 12 m it keeps waiting.
        ListenerBack(11.5f);
        // The gap between 11 m and 12 m keeps a listener near the limit from switching the loop
        // back and forth. Several frames show that waiting does not bring it back by itself.
        for (int i = 0; i < 5; ++i)
            Frame();
        ASSERT_TRUE(IsZombie(id));

        // Within 11 m it plays again, from the start of its data.
        const u32 voice = VoicesMade();
        ListenerBack(10.9f);
        Frame();
        ASSERT_NE(Find(id), nullptr);
        EXPECT_FALSE(IsZombie(id));
        ASSERT_TRUE(FramesUntil([&] { return VoicesMade() > voice && Heard(voice).size() >= 4096; }));
        const std::vector<u8>& again = Heard(voice);
        // The first 4096 bytes match the start of the decoded file; a loop resumed from its old
        // position would differ.
        EXPECT_TRUE(std::equal(again.begin(), again.begin() + 4096, start.begin()));
        EXPECT_EQ(Find(id)->GetStateFlags(), flags);
        EXPECT_EQ(Find(id)->GetLastAppliedVolume(), 0.5f);
        EXPECT_FALSE(engine.Core().CanPlayFromList(params, "Hum"));

        engine.StopSound(id, 0.0f, nullptr);
        Frame();
        EXPECT_EQ(engine.Core().Instances().Count(), 0u);
        // Stopping the revived sound frees its place under the limit, which the next case needs
        // because it uses the same name.
        EXPECT_TRUE(engine.Core().CanPlayFromList(params, "Hum"));
    }
}

TEST_F(DistanceCulling, ImportantAndStoppingLoopsAreNeverMadeZombies)
{
    SoundSource* source = SourceAt(0.0f, 0.0f, 0.0f);
    ListenerBack(5.0f);
    const u32 important =
        PlayAt(source, "click.wav", RangeTen(SoundParamWrapper::kFlagImportant, 0))->GetId();
    const u32 stopping = PlayAt(source, "click.wav", RangeTen(0, 0))->GetId();
    ASSERT_TRUE(StartsPlaying(important));
    ASSERT_TRUE(StartsPlaying(stopping));
    // The stop is handled while the listener is still near, so the sound is already fading when it
    // falls out of range.
    engine.StopSound(stopping, 0.5f, nullptr);
    Frame();
    ListenerBack(100.0f);
    // Ten frames of 10 ms use up 0.1 s of the 0.5 s fade. At 100 m both loops are far beyond the
    // 12 m limit, yet both keep their voices.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_TRUE(Playing(important));
    EXPECT_TRUE(Playing(stopping));
    EXPECT_TRUE(Find(stopping)->IsStopping());
    // The fading loop ends through its fade, not through distance.
    ASSERT_TRUE(FramesUntil([&] { return Find(stopping) == nullptr; }));
    EXPECT_TRUE(Playing(important));
}

TEST_F(DistanceCulling, ALoopPausedAsAZombieComesBackPaused)
{
    SoundSource* source = SourceAt(0.0f, 0.0f, 0.0f);
    ListenerBack(5.0f);
    const u32 id = PlayAt(source, "hum.ogg", RangeTen(0, 0))->GetId();
    ASSERT_TRUE(StartsPlaying(id));
    engine.PauseSound(id, 0.0f, nullptr, 0xFFFFFFFF);
    // The pause is still queued when the listener moves, so one frame handles both, and the zombie
    // has to carry the paused state.
    ListenerBack(30.0f);
    Frame();
    ASSERT_TRUE(IsZombie(id));
    ListenerBack(5.0f);
    ASSERT_TRUE(StartsPlaying(id));
    EXPECT_TRUE(Find(id)->IsPaused());
    // The revived loop has a voice again, but the voice stays stopped until the resume command.
    EXPECT_FALSE(Recorded(Find(id))->Playing);
    engine.ResumeSound(id, 0.0f, nullptr, 0xFFFFFFFF);
    Frame();
    EXPECT_TRUE(Recorded(Find(id))->Playing);
}

TEST_F(DistanceCulling, StoppingASourceWithAFadeKeepsItsKeepAliveSoundsWhereTheyWere)
{
    SoundSource* source = SourceAt(0.0f, 0.0f, 0.0f);
    SoundSource* other = SourceAt(0.0f, 0.0f, 1.0f);
    // The listener stands to one side, so that walking to the other side later changes the output
    // matrix of a sound that still follows its source.
    ListenerAt(5.0f, 0.0f, 0.0f);
    // R = 100 here, so distance has no part in what happens to the three audible loops.
    SoundParamWrapper wide = Block(0, 0);
    wide.FullVolumeRange = 50.0f;
    SoundParamWrapper keepAlive = wide;
    keepAlive.Flags = SoundParamWrapper::kFlagKeepAlive;
    SoundParamWrapper narrow = Block(0, 0);
    narrow.FullVolumeRange = 1.0f; // R 2: a zombie 5 m away
    const u32 kept = PlayAt(source, "click.wav", keepAlive)->GetId();
    const u32 faded = PlayAt(source, "click.wav", wide)->GetId();
    const u32 zombie = PlayAt(source, "click.wav", narrow)->GetId();
    const u32 elsewhere = PlayAt(other, "click.wav", wide)->GetId();
    ASSERT_TRUE(FramesUntil([&] { return Playing(kept) && Playing(faded) && Playing(elsewhere); }));
    ASSERT_TRUE(IsZombie(zombie));
    // Copies, because later frames may overwrite the recorded matrices.
    const std::vector<float> keptMatrix = Recorded(Find(kept))->OutputMatrix;
    const std::vector<float> elsewhereMatrix = Recorded(Find(elsewhere))->OutputMatrix;

    // Called directly and not queued, so the results can be checked without running a frame. The
    // zombie is removed, the keep-alive sound is detached and plays on, and the other audible one
    // is detached and starts to fade.
    SoundInstanceBase::StopSourceSounds(engine.Core().Instances(), source, 0.3f);
    EXPECT_EQ(Find(zombie), nullptr);
    EXPECT_EQ(Find(kept)->GetSource(), nullptr);
    EXPECT_FALSE(Find(kept)->IsStopping());
    EXPECT_EQ(Find(faded)->GetSource(), nullptr);
    EXPECT_TRUE(Find(faded)->IsStopping());
    EXPECT_EQ(Find(elsewhere)->GetSource(), other);
    EXPECT_FALSE(Find(elsewhere)->IsStopping());
    // Nothing refers to the source any more: it may go.
    SoundSource::Destroy(source);
    // Drops the entry of the destroyed source, which was the first one made, so the fixture does
    // not hold a pointer to it.
    sources.erase(sources.begin());

    // The listener walks round to the other side: the sound that lost its
    // source stays where it was heard last, the other source's follows.
    ListenerAt(-5.0f, 0.0f, 0.0f);
    Frame();
    // One 10 ms frame into a 0.3 s fade: 1 - 0.01 / 0.3 = about 0.967.
    EXPECT_NEAR(Find(faded)->GetLastAppliedVolume(), 1.0f - 0.01f / 0.3f, 1e-3f);
    EXPECT_EQ(Recorded(Find(kept))->OutputMatrix, keptMatrix);
    EXPECT_NE(Recorded(Find(elsewhere))->OutputMatrix, elsewhereMatrix);
    // Thirty more frames bring the total to 0.31 s, past the end of the fade.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(Find(faded), nullptr);
    EXPECT_TRUE(Playing(kept));
    EXPECT_TRUE(Recorded(Find(kept))->Playing);
    EXPECT_TRUE(Playing(elsewhere));

    // Without a fade every sound of the source stops at once.
    journal->TakeCalls();
    SoundInstanceBase::StopSourceSounds(engine.Core().Instances(), other, 0.0f);
    EXPECT_EQ(Find(elsewhere), nullptr);
    const std::vector<std::string> calls = journal->TakeCalls();
    EXPECT_EQ(calls, (std::vector<std::string>{"stop", "destroy"}));
    EXPECT_TRUE(Playing(kept));
    // The kept loop is endless and has no source any more, so it has to be stopped by its id.
    engine.StopSound(kept, 0.0f, nullptr);
    Frame();
}
