/*
 * Commands wait on the ring until TickAt runs the worker once, so the tests queue calls, tick, and
 * then read the instance list, the source or the core's registry. Play answers an id before the
 * worker applies the limits, so a played sound is told from a refused one by its instance, not by
 * its id. Sounds are counted by entry name in two places: at the source for the emitter limit, in
 * the core for the entry limit. The clock leaves 100 s only in the last test, where a fade needs
 * time.
 */
#include "audio/sources/SoundSourceFixture.h"

// What the sound thread does with a source's commands: plays under the
// per-emitter and per-entry limits, the kind of instance, the place the
// sounds are heard from, and the source's end.

namespace
{
using SoundSourcePlay = SoundSourceFixture;

// 0 means no limit for either; the first caps an entry at one source, the second across sources.
SoundParamWrapper LimitedBlock(u32 emitterLimit, u32 entryLimit)
{
    SoundParamWrapper block = SoundParamWrapper::Defaults();
    block.EmitterSoundsLimit = emitterLimit;
    block.PlayedSoundsLimit = entryLimit;
    return block;
}

TEST_F(SoundSourcePlay, AnEmitterLimitOfOnePlaysOneSoundAtATimePerSource)
{
    SoundSource* dog = MakeSource();
    SoundSource* other = MakeSource(10.0f, 0.0f, 0.0f);
    const SoundParamWrapper block = LimitedBlock(1, 0);

    const u32 first = SoundSource::Play(dog, "bark_1.ogg", &block, "Bark");
    // Queued behind the first play, which takes the only place. "bark" and "Bark" are one entry,
    // so the worker drops this one when it reaches it.
    const u32 refused = SoundSource::Play(dog, "bark_2.ogg", &block, "bark");
    const u32 elsewhere = SoundSource::Play(other, "bark_2.ogg", &block, "Bark");
    TickAt(100.0);
    EXPECT_NE(refused, 0u) << "a refused play still answers an id";
    ASSERT_EQ(InstancesOf(dog).size(), 1u);
    EXPECT_EQ(InstancesOf(dog)[0]->GetId(), first);
    EXPECT_EQ(dog->CountPlaying("BARK"), 1u) << "entry names count without letter case";
    ASSERT_EQ(InstancesOf(other).size(), 1u) << "the limit is per source";
    EXPECT_EQ(InstancesOf(other)[0]->GetId(), elsewhere);

    // Once the first has ended, the next request plays.
    engine.StopSound(first, 0.0f, nullptr);
    // One tick at an unchanged time is enough for the stopped sound to leave the list and give up
    // its count.
    TickAt(100.0);
    EXPECT_TRUE(InstancesOf(dog).empty());
    EXPECT_EQ(dog->CountPlaying("Bark"), 0u);
    const u32 next = SoundSource::Play(dog, "bark_3.ogg", &block, "Bark");
    TickAt(100.0);
    ASSERT_EQ(InstancesOf(dog).size(), 1u);
    EXPECT_EQ(InstancesOf(dog)[0]->GetId(), next);
}

TEST_F(SoundSourcePlay, WithoutALimitOrAnEntryNameNothingIsCounted)
{
    SoundSource* source = MakeSource();
    const SoundParamWrapper unlimited = LimitedBlock(0, 0);
    const SoundParamWrapper limited = LimitedBlock(1, 1);
    // Three rounds of three plays make 9 sounds. The first kind has a name but no limit, the
    // others have limits of 1 but no entry name to count under.
    for (int i = 0; i < 3; ++i)
    {
        SoundSource::Play(source, "hum.ogg", &unlimited, "Hum");
        SoundSource::Play(source, "hum.ogg", &limited, nullptr);
        SoundSource::Play(source, "hum.ogg", &limited, "");
    }
    TickAt(100.0);
    EXPECT_EQ(InstancesOf(source).size(), 9u);
    EXPECT_EQ(source->CountPlaying("Hum"), 0u);
    EXPECT_EQ(engine.Core().Registry().GetEntryCount(), 0u);
}

TEST_F(SoundSourcePlay, AnEntryLimitCapsTheEntryAcrossSourcesButNotPlaysWithoutOne)
{
    const SoundParamWrapper block = LimitedBlock(0, 2);
    SoundSource* sources[3] = {MakeSource(), MakeSource(1.0f), MakeSource(2.0f)};
    for (SoundSource* source : sources)
        SoundSource::Play(source, "rain.ogg", &block, "Rain");
    // The plays are handled in the order sent: the first two sources take both places, and the
    // third is refused although it has no sound of its own.
    TickAt(100.0);
    EXPECT_EQ(InstancesOf(sources[0]).size(), 1u);
    EXPECT_EQ(InstancesOf(sources[1]).size(), 1u);
    EXPECT_TRUE(InstancesOf(sources[2]).empty());
    ASSERT_NE(engine.Core().Registry().Find("rain"), nullptr);
    EXPECT_EQ(engine.Core().Registry().Find("rain")->size(), 2u);

    // Plays without a source are not held to the limits.
    engine.PlaySystemSound("rain.ogg", &block, "Rain");
    TickAt(100.0);
    EXPECT_EQ(InstancesOf(nullptr).size(), 1u);

    // An ended sound frees its place for the next play at any source.
    engine.StopSound(InstancesOf(sources[0])[0]->GetId(), 0.0f, nullptr);
    // No tick separates the stop from this play, so the place has to be free by the time the
    // worker reaches the play, not after a later wake-up.
    SoundSource::Play(sources[2], "rain.ogg", &block, "Rain");
    TickAt(100.0);
    EXPECT_EQ(InstancesOf(sources[2]).size(), 1u);
}

TEST_F(SoundSourcePlay, TheBlocksStreamedFlagChoosesTheKindAndExclusivityDoesNothingHere)
{
    SoundSource* source = MakeSource();
    struct Case
    {
        u32 flags;
        int statics;
        int streams;
    };
    // Only the streamed flag decides between the two kinds; the exclusive flag alone still gives a
    // static sound.
    const Case cases[] = {
        {0, 1, 0},
        {SoundParamWrapper::kFlagStreamed, 0, 1},
        {SoundParamWrapper::kFlagExclusiveStream, 1, 0},
        {SoundParamWrapper::kFlagStreamed | SoundParamWrapper::kFlagExclusiveStream, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        factory.StaticCount = 0;
        factory.StreamedCount = 0;
        SoundParamWrapper block = SoundParamWrapper::Defaults();
        block.Flags = c.flags;
        const u32 id = SoundSource::Play(source, "music.ogg", &block, "Music");
        TickAt(100.0);
        EXPECT_EQ(factory.StaticCount, c.statics);
        EXPECT_EQ(factory.StreamedCount, c.streams);
        const std::vector<SoundInstanceBase*> playing = InstancesOf(source);
        ASSERT_FALSE(playing.empty());
        // Sounds from earlier cases are still playing. The list keeps the order of play, so the
        // newest is at the back.
        EXPECT_EQ(playing.back()->GetId(), id);
        EXPECT_STREQ(playing.back()->GetFileName().c_str(), "music.ogg");
        EXPECT_STREQ(playing.back()->GetSecondName().c_str(), "Music");
    }
    EXPECT_EQ(InstancesOf(source).size(), 4u) << "an exclusive play at a source ends no other";
}

TEST_F(SoundSourcePlay, AnAltitudeOverrideHoldsTheHeightWhileTheOwnerMovesAndLetsGoAtOnce)
{
    SoundSource* source = MakeSource(1.0f, 3.0f, 2.0f);
    // A negative value means no override, and a new source starts that way.
    EXPECT_LT(source->GetAltitudeOverride(), 0.0f);

    SoundSource::SetAltitudeOverride(source, 1.5f);
    TickAt(100.0);
    EXPECT_EQ(source->GetMatrix()[3], Vector(1.0f, 1.5f, 2.0f, 1.0f));
    SoundSource::SetMatrix(source, SourcePlacedAt(5.0f, 7.0f, -2.0f));
    TickAt(100.0);
    EXPECT_EQ(source->GetMatrix()[3], Vector(5.0f, 1.5f, -2.0f, 1.0f));

    // Back to the owner's own height as last received, without a move.
    SoundSource::SetAltitudeOverride(source, -1.0f);
    TickAt(100.0);
    // The 7 arrived while the override held y at 1.5, so the source has to keep the owner's height
    // apart from the one in use.
    EXPECT_EQ(source->GetMatrix()[3], Vector(5.0f, 7.0f, -2.0f, 1.0f));
    SoundSource::SetMatrix(source, SourcePlacedAt(6.0f, 9.0f, -2.0f));
    SoundSource::SetAltitudeOverride(source, 0.0f);
    TickAt(100.0);
    EXPECT_EQ(source->GetMatrix()[3], Vector(6.0f, 0.0f, -2.0f, 1.0f)) << "0 is a height, not none";

    SoundSource::SetVelocity(source, Vector(3.0f, 0.0f, -1.0f, 0.0f));
    TickAt(100.0);
    EXPECT_EQ(source->GetVelocity(), Vector(3.0f, 0.0f, -1.0f, 0.0f));
}

TEST_F(SoundSourcePlay, CommandsApplyInTheOrderSent)
{
    SoundSource* source = MakeSource();
    SoundSource::SetMatrix(source, SourcePlacedAt(1.0f, 0.0f, 0.0f));
    SoundSource::SetMatrix(source, SourcePlacedAt(2.0f, 0.0f, 0.0f));
    SoundSource::SetAltitudeOverride(source, 4.0f);
    SoundSource::SetMatrix(source, SourcePlacedAt(3.0f, 1.0f, 0.0f));
    TickAt(100.0);
    // All four commands run in one tick. x is 3 from the last matrix, and y is 4 because the
    // override holds against that matrix's own 1.
    EXPECT_EQ(source->GetMatrix()[3], Vector(3.0f, 4.0f, 0.0f, 1.0f));
}

// Destroying a source fades its sounds out over 0.3 s on the sound thread;
// a keep-alive sound plays on where it was. The source itself goes at once
// (the leak checker watches it).
TEST_F(SoundSourcePlay, DestroyFadesTheSoundsOutAndKeepAliveSoundsPlayOn)
{
    SoundSource* source = MakeSource(4.0f, 0.0f, 0.0f);
    // The limits make this sound a counted one, which gives the registry check at the end an entry
    // to find.
    SoundParamWrapper counted = LimitedBlock(1, 1);
    SoundParamWrapper keepAlive = SoundParamWrapper::Defaults();
    keepAlive.Flags = 0x80;
    const u32 fading = SoundSource::Play(source, "engine.ogg", &counted, "Engine");
    const u32 lasting = SoundSource::Play(source, "alarm.ogg", &keepAlive, nullptr);
    TickAt(100.0);
    ASSERT_EQ(InstanceCount(), 2u);

    SoundSource::Destroy(source);
    Forget(source);
    TickAt(100.0);
    ASSERT_EQ(InstanceCount(), 2u);
    // The source is deleted by now. InstancesOf only compares the address and never reads through
    // it.
    EXPECT_TRUE(InstancesOf(source).empty()) << "every instance let go of the source";
    SoundInstanceBase* const first = engine.Core().Instances().Head();
    SoundInstanceBase* const second = first->Next();
    EXPECT_EQ(first->GetId(), fading);
    EXPECT_TRUE(first->IsStopping());
    EXPECT_EQ(second->GetId(), lasting);
    EXPECT_FALSE(second->IsStopping());

    // The fade began at 100.0 and lasts 0.3 s: after 0.2 s both sounds remain, after 0.35 s the
    // first is gone.
    TickAt(100.2);
    EXPECT_EQ(InstanceCount(), 2u) << "still fading";
    TickAt(100.35);
    ASSERT_EQ(InstanceCount(), 1u);
    EXPECT_EQ(engine.Core().Instances().Head()->GetId(), lasting);
    // The entry stays in the registry with an empty list, so Find still answers it rather than
    // null.
    EXPECT_EQ(engine.Core().Registry().Find("Engine")->size(), 0u) << "the entry's place is free again";
}
} // namespace
