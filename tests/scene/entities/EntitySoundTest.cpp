/*
 * Checks the sound calls of an entity along their two routes. Plays, placement, altitude and
 * velocity go through the entity's own SoundSource and take effect when the test runs
 * sounds.HandleQueued. Stop, pause, resume, volume and loop exit go to the program's engine and
 * are read back from the command log. The source is made on first need and then kept, and steering
 * an entity that has none sends nothing. A test must therefore create the source before it expects
 * steering commands.
 */
#include "audio/SoundEngine.h"
#include "audio/SoundParamWrapper.h"
#include "audio/sources/SoundSource.h"
#include "scene/entities/Entity.h"
#include "support/SoundCommandLog.h"
#include "support/SoundSourceTestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// Row 3 of the matrix holds the position; the rest stays identity.
Matrix PlacedAt(float x, float y, float z)
{
    Matrix world = Matrix::ONE;
    world[3] = Vector(x, y, z, 1.0f);
    return world;
}

// The entity's sources send their commands to an engine the test runs
// itself; the steering commands (stop, pause, ...) go to the program's
// engine, which does not run here, and are read back from its ring.
class EntitySound : public ::testing::Test
{
protected:
    // The ring belongs to the program's engine and outlives a single test, so commands left by an
    // earlier one are dropped here.
    void SetUp() override { commands.Clear(); }

    SoundSourceTestEngine sounds;
    SoundCommandLog commands;
};

struct WrapperCase
{
    const char* label;
    std::function<void(Entity&)> call;
    // True for calls that must leave the entity with a source, false for those that only steer an
    // existing one.
    bool createsSource;
};

const WrapperCase kWrappers[] = {
    {"PlaySound", [](Entity& e) { e.PlaySound("Bark", nullptr); }, true},
    {"SetSoundAltitudeOverride", [](Entity& e) { e.SetSoundAltitudeOverride(1.5f); }, true},
    {"SetVelocityForDopplerEffect", [](Entity& e) { e.SetVelocityForDopplerEffect(Vector(1, 0, 0, 0)); },
     true},
    {"GetSoundSource", [](Entity& e) { e.GetSoundSource(); }, true},
    {"StopSound", [](Entity& e) { e.StopSound(Entity::kAllEntitySounds, 0.5f); }, false},
    {"StopAllSounds", [](Entity& e) { e.StopAllSounds(0.5f); }, false},
    {"PauseSound", [](Entity& e) { e.PauseSound(3, 0.5f, 0xFFFFFFFFu); }, false},
    {"ResumeSound", [](Entity& e) { e.ResumeSound(3, 0.5f, 0xFFFFFFFFu); }, false},
    {"SetVolume", [](Entity& e) { e.SetVolume(0.2f, 0.5f, 0, Entity::kAllEntitySounds); }, false},
    {"ExitLoop", [](Entity& e) { e.ExitLoop(Entity::kAllEntitySounds); }, false},
};

TEST_F(EntitySound, OnlyCallsThatNeedAPlaceToSoundFromMakeTheSource)
{
    for (const WrapperCase& wrapper : kWrappers)
    {
        SCOPED_TRACE(wrapper.label);
        commands.Clear();
        // A fresh entity for each row, since a source made by one call would change what the next
        // one does.
        Entity entity;
        // Placed before the call, because a new source has to start at the entity's position and
        // not at the origin.
        entity.SetGlobalLocationMatrix(PlacedAt(4.0f, 2.0f, -7.0f));
        wrapper.call(entity);

        if (wrapper.createsSource)
        {
            // FindSoundSource only looks and may answer null, while GetSoundSource makes the
            // source if there is none. Using the latter here would hide a call that failed to make
            // one.
            SoundSource* source = entity.FindSoundSource();
            ASSERT_NE(source, nullptr);
            // The placement is a queued command, so the source's matrix is read only after the
            // queue has been handled.
            sounds.HandleQueued();
            // Only x and z are compared, since the altitude row replaces the entity's height of 2
            // with 1.5.
            EXPECT_EQ(source->GetMatrix()[3][0], 4.0f) << "made at the entity's place";
            EXPECT_EQ(source->GetMatrix()[3][2], -7.0f);
            // The source is made once: a second call uses it.
            wrapper.call(entity);
            EXPECT_EQ(entity.FindSoundSource(), source);
            EXPECT_EQ(entity.GetSoundSource(), source);
        }
        else
        {
            // Nothing to steer on an entity that never played: no source, no command.
            EXPECT_TRUE(commands.All().empty());
            EXPECT_EQ(entity.FindSoundSource(), nullptr);
        }
    }
}

TEST_F(EntitySound, EachCommandReachesTheEngineWithItsArgumentsAndTheSource)
{
    Entity entity;
    entity.SetGlobalLocationMatrix(PlacedAt(0.0f, 3.0f, 0.0f));
    // The source has to exist first; without it the steering calls below would send nothing.
    SoundSource* const source = entity.GetSoundSource();

    entity.StopSound(5, 0.25f);
    entity.StopAllSounds(1.0f);
    entity.PauseSound(6, 0.5f, 0x3);
    entity.ResumeSound(Entity::kAllEntitySounds, 0.75f, 0xFFFFFFFFu);
    entity.SetVolume(0.4f, 2.0f, 0x8, 7);
    entity.ExitLoop(8);
    entity.SetSoundAltitudeOverride(1.5f);
    entity.SetVelocityForDopplerEffect(Vector(3.0f, 0.0f, -2.0f, 0.0f));

    struct Expected
    {
        u32 command;
        u32 id;
        float fadeTime;
        u32 flags;
    };
    // Rows stand in call order. The entity's kAllEntitySounds arrives as the engine's kAllSounds,
    // and StopAllSounds becomes a plain stop with that id.
    const Expected expected[] = {
        {kSoundCommandStop, 5, 0.25f, 0},
        {kSoundCommandStop, SoundEngine::kAllSounds, 1.0f, 0},
        {kSoundCommandPause, 6, 0.5f, 0x3},
        {kSoundCommandResume, SoundEngine::kAllSounds, 0.75f, 0xFFFFFFFFu},
        {kSoundCommandSetVolume, 7, 2.0f, 0x8},
        {kSoundCommandExitLoop, 8, 0.0f, 0},
    };
    const std::vector<QueuedSoundCommand>& queued = commands.All();
    // Eight calls leave six commands here, as altitude and velocity travel through the source
    // instead. The assert also keeps the loop below within the table.
    ASSERT_EQ(queued.size(), std::size(expected));
    for (size_t i = 0; i < queued.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(queued[i].Command, expected[i].command);
        EXPECT_EQ(queued[i].Source, source);
        EXPECT_EQ(queued[i].Id, expected[i].id);
        EXPECT_EQ(queued[i].FadeTime, expected[i].fadeTime);
        EXPECT_EQ(queued[i].Flags, expected[i].flags);
    }
    // Row 4 is the volume command, the only one whose volume was given.
    EXPECT_EQ(queued[4].Volume, 0.4f);

    // The source's own commands reach the sound thread.
    sounds.HandleQueued();
    EXPECT_EQ(source->GetAltitudeOverride(), 1.5f);
    // The entity stands at height 3, but the override puts the source at 1.5.
    EXPECT_EQ(source->GetMatrix()[3][1], 1.5f);
    EXPECT_EQ(source->GetVelocity(), Vector(3.0f, 0.0f, -2.0f, 0.0f));
}

// The altitude override holds while the entity moves; -1 gives the
// entity's own height back at once.
TEST_F(EntitySound, TheSourceFollowsTheEntityUnderItsAltitudeOverride)
{
    Entity entity;
    entity.SetGlobalLocationMatrix(PlacedAt(1.0f, 2.0f, 3.0f));
    // The override creates the source itself, so it is already there to find before the entity
    // moves.
    entity.SetSoundAltitudeOverride(1.5f);
    SoundSource* const source = entity.FindSoundSource();
    entity.SetGlobalLocationMatrix(PlacedAt(5.0f, 6.0f, 7.0f));
    sounds.HandleQueued();
    // x and z follow the move to (5, 6, 7), while the height stays at the override's 1.5 instead
    // of 6.
    EXPECT_EQ(source->GetMatrix()[3], Vector(5.0f, 1.5f, 7.0f, 1.0f));

    // The entity does not move between this call and the check, so the height of 6 must come back
    // from the call alone.
    entity.SetSoundAltitudeOverride(-1.0f);
    sounds.HandleQueued();
    EXPECT_EQ(source->GetMatrix()[3], Vector(5.0f, 6.0f, 7.0f, 1.0f));
    entity.SetGlobalLocationMatrix(PlacedAt(8.0f, 9.0f, 10.0f));
    sounds.HandleQueued();
    EXPECT_EQ(source->GetMatrix()[3], Vector(8.0f, 9.0f, 10.0f, 1.0f));
}

TEST_F(EntitySound, PlaysGetRisingIdsAndCarryTheBlockToTheSoundThread)
{
    // Held by pointer so that the entities can end inside the test, while the engine still handles
    // their last commands.
    auto first = std::make_unique<Entity>();
    auto second = std::make_unique<Entity>();
    SoundParamWrapper block = SoundParamWrapper::Defaults();
    block.Volume = 0.5f;
    block.LoopCount = 0;

    const u32 a = first->PlaySound("engine.ogg", &block);
    const u32 b = second->PlaySound("horn.ogg", nullptr);
    const u32 c = first->PlaySound("engine.ogg", nullptr);
    EXPECT_GT(a, 0u);
    // Ids come from one sequence shared by all entities: the second entity's play lies between the
    // two of the first.
    EXPECT_GT(b, a);
    EXPECT_GT(c, b);
    // A missing file name is answered with 0, which is never the id of a real play, and nothing is
    // queued: three plays arrive, not four.
    EXPECT_EQ(first->PlaySound(nullptr, &block), 0u);
    sounds.HandleQueued();

    const std::vector<SourcePlay>& plays = sounds.Plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].Id, a);
    EXPECT_EQ(plays[0].FileName, "engine.ogg");
    EXPECT_EQ(plays[0].EntryName, "") << "a file played directly has no entry name";
    EXPECT_EQ(plays[0].Params.Volume, 0.5f);
    EXPECT_EQ(plays[0].Params.LoopCount, 0u);
    // Without a parameter block the play gets the defaults, volume 1 and one loop. They also show
    // that the first play's block did not carry over.
    EXPECT_EQ(plays[1].Params.Volume, 1.0f);
    EXPECT_EQ(plays[1].Params.LoopCount, 1u);
    EXPECT_EQ(plays[0].Source, first->FindSoundSource());
    EXPECT_EQ(plays[1].Source, second->FindSoundSource());
    EXPECT_EQ(plays[2].Source, first->FindSoundSource());

    // The entity's end is its source's last command: the sound thread lets
    // go of the source and deletes it (the leak checker sees it).
    first.reset();
    second.reset();
    sounds.HandleQueued();
}

TEST_F(EntitySound, WhileNoSoundThreadRunsPlaysStillAnswerIdsAndNothingIsQueued)
{
    // Taking the engine away stands for a program without a sound thread. The calls below must
    // work without anyone to receive them.
    SoundSource::SetEngine(nullptr);
    {
        Entity entity;
        const u32 a = entity.PlaySound("bark.ogg", nullptr);
        const u32 b = entity.PlaySound("bark.ogg", nullptr);
        EXPECT_GT(b, a);
        EXPECT_NE(entity.FindSoundSource(), nullptr);
        // A move with a source but no engine must also pass without queueing anything.
        entity.SetGlobalLocationMatrix(PlacedAt(1.0f, 0.0f, 0.0f));
    }
    // Restored only after the entity's scope has closed, so its destruction is covered without an
    // engine too. The empty play list then shows that nothing was kept back for later.
    SoundSource::SetEngine(&sounds);
    EXPECT_TRUE(commands.All().empty());
    sounds.HandleQueued();
    EXPECT_TRUE(sounds.Plays().empty());
}
} // namespace
