#include "bindings/entities/EntityScriptScene.h"
#include "support/LogCapture.h"

#include "audio/SoundCallRecord.h"
#include "audio/SoundEntriesContainer.h"
#include "support/SoundCommandLog.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

// Positional sound entries played at an entity: the entity's sound source
// plays them, with the entry's ranges (the table's defaults for negative
// ones) and, for scene sounds, widened by the listener's altitude, which is
// 0 while the game has no camera controller.

namespace
{
class SoundEntryAtEntityTest : public EntityScriptScene
{
protected:
    void SetUp() override
    {
        EntityScriptScene::SetUp();
        Reset();
        Spawn(MakeTemplate("SoundCrate"), "crate", "crate");
        Run("local scene = SoundEntryParams:Instance() scene:AddSound('scene.wav') "
            "scene.RangeMin = -1; scene.RangeMax = 30; scene.Volume = 0.5 "
            "gSoundEntriesContainer:AddSoundEntry('Scene', scene) "
            "local true3d = SoundEntryParams:Instance() true3d:AddSound('true.wav') "
            "true3d.True3D = true; true3d.RangeMin = 2; true3d.RangeMax = -1 "
            "gSoundEntriesContainer:AddSoundEntry('Solid', true3d) "
            "gSoundEntriesContainer:SetSoundEntriesDefaultRanges(6, 60)");
    }
    void TearDown() override
    {
        Reset();
        EntityScriptScene::TearDown();
    }
    static void Reset()
    {
        SoundCallRecord::Clear();
        SoundEntriesContainer::RemoveAllSoundEntries();
        SoundEntriesContainer::SetSoundEntriesDefaultRanges(50.0f, 0.0f);
        SoundEntriesContainer::SetListenerAltitudeSource(nullptr);
    }
};

TEST_F(SoundEntryAtEntityTest, PositionalEntriesPlayAtTheEntitysSourceWithTheirRanges)
{
    SoundSource* emitter = reinterpret_cast<SoundSource*>(uintptr_t{0x2000});
    SoundCallRecord::SetEmitterToHandOut(emitter);
    SoundCommandLog().Clear();

    const double sceneId = Number("return gSoundEntriesContainer:PlaySoundEntry('Scene', crate, 2, 0.5, 2)");
    const double solidId = Number("return gSoundEntriesContainer:PlaySoundEntry('Solid', crate, 0, 0)");

    const std::vector<SoundCall> plays = SoundCallRecord::GetCalls(SoundCallKind::PlayAtSource);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(SoundCommandLog().Count(kSoundCommandPlay), 0u);

    const SoundCall& scene = plays[0];
    EXPECT_EQ(scene.Id, sceneId);
    EXPECT_EQ(scene.Source, emitter);
    EXPECT_EQ(scene.Name, "scene.wav");
    EXPECT_EQ(scene.SecondName, "Scene");
    EXPECT_EQ(scene.Params.Flags, SoundParamWrapper::kFlagSceneSound);
    EXPECT_FLOAT_EQ(scene.Params.Volume, 1.0f);
    EXPECT_EQ(scene.Params.Channel, 2);
    EXPECT_FLOAT_EQ(scene.Params.StartDelay, 0.5f);
    EXPECT_EQ(scene.Params.LoopCount, 1u);
    EXPECT_FLOAT_EQ(scene.Params.FullVolumeRange, 6.0f) << "the default for a negative range";
    EXPECT_FLOAT_EQ(scene.Params.ZeroVolumeRange, 30.0f);

    const SoundCall& solid = plays[1];
    EXPECT_EQ(solid.Id, solidId);
    EXPECT_EQ(solid.Params.Flags, 0u) << "a true 3D entry is no scene sound";
    EXPECT_FLOAT_EQ(solid.Params.FullVolumeRange, 2.0f);
    EXPECT_FLOAT_EQ(solid.Params.ZeroVolumeRange, 60.0f);
}

TEST_F(SoundEntryAtEntityTest, SceneSoundRangesWidenByTheListenersAltitudeTrue3DOnesDoNot)
{
    SoundCallRecord::SetEmitterToHandOut(reinterpret_cast<SoundSource*>(uintptr_t{0x2000}));
    SoundEntriesContainer::SetListenerAltitudeSource([] { return 4.0f; });
    Run("local near = SoundEntryParams:Instance() near:AddSound('near.wav') "
        "near.RangeMin = 3; near.RangeMax = -1 "
        "gSoundEntriesContainer:AddSoundEntry('Near', near) "
        "gSoundEntriesContainer:PlaySoundEntry('Near', crate, 0, 0) "
        "gSoundEntriesContainer:PlaySoundEntry('Solid', crate, 0, 0)");

    const std::vector<SoundCall> plays = SoundCallRecord::GetCalls(SoundCallKind::PlayAtSource);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FLOAT_EQ(plays[0].Params.FullVolumeRange, 5.0f);
    EXPECT_FLOAT_EQ(plays[0].Params.ZeroVolumeRange, std::sqrt(60.0f * 60.0f + 16.0f))
        << "the table's default, widened as well";
    EXPECT_FLOAT_EQ(plays[1].Params.FullVolumeRange, 2.0f);
    EXPECT_FLOAT_EQ(plays[1].Params.ZeroVolumeRange, 60.0f);
}

TEST_F(SoundEntryAtEntityTest, AnEntityWithoutASoundSourceCannotPlayAPositionalEntry)
{
    LogCapture log;
    EXPECT_EQ(Number("return gSoundEntriesContainer:PlaySoundEntry('Scene', crate, 0, 0)"), 0.0);
    EXPECT_EQ(log.Count("Attempt to play 3d sound entry Scene without entity specified!!!"), 1) << log.All();
    EXPECT_TRUE(SoundCallRecord::GetCalls(SoundCallKind::PlayAtSource).empty());
}
} // namespace
