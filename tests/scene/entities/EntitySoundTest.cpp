#include "audio/SoundCallRecord.h"
#include "audio/SoundEngine.h"
#include "audio/SoundParamWrapper.h"
#include "scene/entities/Entity.h"
#include "support/SoundCommandLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace
{
SoundSource* PlaceholderEmitter(uintptr_t address)
{
    return reinterpret_cast<SoundSource*>(address);
}

// Forgets its placeholder emitter before the entity's destruction would post
// its release to a sound engine that is not running.
class SoundTestEntity : public Entity
{
public:
    ~SoundTestEntity() override { SetSoundEmitter(nullptr); }
};

Matrix PlacedAt(float x, float y, float z)
{
    Matrix world = Matrix::ONE;
    world[3] = Vector(x, y, z, 1.0f);
    return world;
}

class EntitySound : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SoundCallRecord::Clear();
        commands.Clear();
    }
    void TearDown() override { SoundCallRecord::Clear(); }

    SoundCommandLog commands;
};

struct WrapperCase
{
    const char* label;
    std::function<void(Entity&)> call;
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
        SoundCallRecord::Clear();
        commands.Clear();
        SoundCallRecord::SetEmitterToHandOut(PlaceholderEmitter(0x1000));
        SoundTestEntity entity;
        entity.SetGlobalLocationMatrix(PlacedAt(4.0f, 2.0f, -7.0f));
        wrapper.call(entity);

        if (wrapper.createsSource)
        {
            const std::vector<SoundCall> creations = SoundCallRecord::GetCalls(SoundCallKind::CreateSource);
            ASSERT_EQ(creations.size(), 1u);
            EXPECT_EQ(creations[0].World, PlacedAt(4.0f, 2.0f, -7.0f));
            EXPECT_EQ(entity.GetSoundEmitter(), PlaceholderEmitter(0x1000));
            // The source is made once: a second call uses it.
            wrapper.call(entity);
            EXPECT_EQ(SoundCallRecord::CountCalls(SoundCallKind::CreateSource), 1u);
        }
        else
        {
            // Nothing to steer on an entity that never played: no source, no command.
            EXPECT_TRUE(SoundCallRecord::GetCalls().empty());
            EXPECT_TRUE(commands.All().empty());
            EXPECT_EQ(entity.GetSoundEmitter(), nullptr);
        }
    }
}

TEST_F(EntitySound, EachCommandReachesTheEngineWithItsArgumentsAndTheSource)
{
    SoundSource* const source = PlaceholderEmitter(0x2000);
    SoundTestEntity entity;
    entity.SetSoundEmitter(source);

    entity.StopSound(5, 0.25f);
    entity.StopAllSounds(1.0f);
    entity.PauseSound(6, 0.5f, 0x3);
    entity.ResumeSound(Entity::kAllEntitySounds, 0.75f, 0xFFFFFFFFu);
    entity.SetVolume(0.4f, 2.0f, 0x8, 7);
    entity.ExitLoop(8);
    entity.SetSoundAltitudeOverride(-1.0f);
    entity.SetVelocityForDopplerEffect(Vector(3.0f, 0.0f, -2.0f, 0.0f));

    struct Expected
    {
        u32 command;
        u32 id;
        float fadeTime;
        u32 flags;
    };
    const Expected expected[] = {
        {kSoundCommandStop, 5, 0.25f, 0},
        {kSoundCommandStop, SoundEngine::kAllSounds, 1.0f, 0},
        {kSoundCommandPause, 6, 0.5f, 0x3},
        {kSoundCommandResume, SoundEngine::kAllSounds, 0.75f, 0xFFFFFFFFu},
        {kSoundCommandSetVolume, 7, 2.0f, 0x8},
        {kSoundCommandExitLoop, 8, 0.0f, 0},
    };
    const std::vector<QueuedSoundCommand>& queued = commands.All();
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
    EXPECT_EQ(queued[4].Volume, 0.4f);
    // The source's own calls stay with the source.
    const std::vector<SoundCall>& calls = SoundCallRecord::GetCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Kind, SoundCallKind::SetAltitudeOverride);
    EXPECT_EQ(calls[0].Value, -1.0f);
    EXPECT_EQ(calls[1].Kind, SoundCallKind::SetVelocity);
    EXPECT_EQ(calls[1].Velocity, Vector(3.0f, 0.0f, -2.0f, 0.0f));
    for (const SoundCall& call : calls)
        EXPECT_EQ(call.Source, source);
}

TEST_F(EntitySound, PlaysGetRisingIdsAndCarryTheBlock)
{
    SoundCallRecord::SetEmitterToHandOut(PlaceholderEmitter(0x3000));
    SoundTestEntity first;
    SoundTestEntity second;
    SoundParamWrapper block = SoundParamWrapper::Defaults();
    block.Volume = 0.5f;
    block.LoopCount = 0;

    const u32 a = first.PlaySound("Engine", &block);
    const u32 b = second.PlaySound("Horn", nullptr);
    const u32 c = first.PlaySound("Engine", nullptr);
    EXPECT_GT(a, 0u);
    EXPECT_GT(b, a);
    EXPECT_GT(c, b);
    EXPECT_EQ(first.PlaySound(nullptr, &block), 0u);

    const std::vector<SoundCall> plays = SoundCallRecord::GetCalls(SoundCallKind::PlayAtSource);
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].Id, a);
    EXPECT_EQ(plays[0].Name, "Engine");
    EXPECT_EQ(plays[0].Params.Volume, 0.5f);
    EXPECT_EQ(plays[0].Params.LoopCount, 0u);
    EXPECT_EQ(plays[1].Params.Volume, 1.0f);
    EXPECT_EQ(plays[1].Params.LoopCount, 1u);
    for (const SoundCall& play : plays)
        EXPECT_EQ(play.Source, PlaceholderEmitter(0x3000));
}

TEST_F(EntitySound, WhileTheEngineMakesNoSourcePlaysStillAnswerIdsAndCommandsStaySilent)
{
    SoundTestEntity entity;

    const u32 a = entity.PlaySound("Bark", nullptr);
    const u32 b = entity.PlaySound("Bark", nullptr);
    EXPECT_GT(b, a);
    EXPECT_EQ(entity.GetSoundEmitter(), nullptr);
    entity.StopSound(a, 0.0f);
    entity.ExitLoop(b);

    EXPECT_EQ(SoundCallRecord::CountCalls(SoundCallKind::PlayAtSource), 2u);
    EXPECT_EQ(commands.Count(kSoundCommandStop), 0u);
    EXPECT_EQ(commands.Count(kSoundCommandExitLoop), 0u);
}
} // namespace
