/*
 * Lua scripts register sound entries and play them at a spawned crate, and the tests compare the
 * plays that come out of the crate's sound source with the entry's settings. A play is only queued
 * by the script call; `Plays()` has the test engine handle the queue before its list is read.
 * Entries, default ranges and altitude source are static state of `SoundEntriesContainer`, so the
 * fixture resets them both before and after each test.
 */
#include "bindings/entities/EntityScriptScene.h"
#include "support/LogCapture.h"

#include "audio/SoundEntriesContainer.h"
#include "support/SoundCommandLog.h"
#include "support/SoundSourceTestEngine.h"

#include <cmath>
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
    // The base set-up comes first because `Spawn` and `Run` need its scene and script host.
    // `Reset` must precede the script, since a name left over from an earlier test would make
    // `AddSoundEntry` refuse the new entry.
    void SetUp() override
    {
        EntityScriptScene::SetUp();
        Reset();
        m_crate = Spawn(MakeTemplate("SoundCrate"), "crate", "crate");
        // Each entry leaves one range negative: 'Scene' its minimum, 'Solid' its maximum. The
        // default ranges are set after both entries are added, so the tests also show that a
        // negative range is resolved when the entry plays, not when it is added.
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
    // Static state outlives the fixture, so what is set here is also what the next test in the
    // process starts from.
    static void Reset()
    {
        SoundEntriesContainer::RemoveAllSoundEntries();
        SoundEntriesContainer::SetSoundEntriesDefaultRanges(50.0f, 0.0f);
        SoundEntriesContainer::SetListenerAltitudeSource(nullptr);
    }
    // The plays that reached the sound thread.
    const std::vector<SourcePlay>& Plays()
    {
        m_sounds.HandleQueued();
        return m_sounds.Plays();
    }

    // Before the scene's entities, whose sources send to it.
    SoundSourceTestEngine m_sounds;
    Entity* m_crate = nullptr;
};

TEST_F(SoundEntryAtEntityTest, PositionalEntriesPlayAtTheEntitysSourceWithTheirRanges)
{
    SoundCommandLog().Clear();

    // The entry's own volume of 0.5 is multiplied by the call's factor of 2, which gives the 1.0
    // expected below.
    const double sceneId = Number("return gSoundEntriesContainer:PlaySoundEntry('Scene', crate, 2, 0.5, 2)");
    const double solidId = Number("return gSoundEntriesContainer:PlaySoundEntry('Solid', crate, 0, 0)");

    const std::vector<SourcePlay>& plays = Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(SoundCommandLog().Count(kSoundCommandPlay), 0u) << "nothing plays without position";

    const SourcePlay& scene = plays[0];
    EXPECT_EQ(scene.Id, sceneId);
    // Without this check the comparison below would also pass if both pointers were null.
    ASSERT_NE(m_crate->FindSoundSource(), nullptr);
    EXPECT_EQ(scene.Source, m_crate->FindSoundSource());
    EXPECT_EQ(scene.FileName, "scene.wav");
    EXPECT_EQ(scene.EntryName, "Scene");
    EXPECT_EQ(scene.Params.Flags, SoundParamWrapper::kFlagSceneSound);
    EXPECT_FLOAT_EQ(scene.Params.Volume, 1.0f);
    EXPECT_EQ(scene.Params.Channel, 2);
    EXPECT_FLOAT_EQ(scene.Params.StartDelay, 0.5f);
    EXPECT_EQ(scene.Params.LoopCount, 1u);
    EXPECT_FLOAT_EQ(scene.Params.FullVolumeRange, 6.0f) << "the default for a negative range";
    EXPECT_FLOAT_EQ(scene.Params.ZeroVolumeRange, 30.0f);

    // Mirror image of the first entry: the minimum of 2 is kept and the maximum of -1 becomes the
    // default 60.
    const SourcePlay& solid = plays[1];
    EXPECT_EQ(solid.Id, solidId);
    EXPECT_EQ(solid.Params.Flags, 0u) << "a true 3D entry is no scene sound";
    EXPECT_FLOAT_EQ(solid.Params.FullVolumeRange, 2.0f);
    EXPECT_FLOAT_EQ(solid.Params.ZeroVolumeRange, 60.0f);
}

TEST_F(SoundEntryAtEntityTest, SceneSoundRangesWidenByTheListenersAltitudeTrue3DOnesDoNot)
{
    // Altitude and range combine as the sides of a right triangle: a minimum of 3 at altitude 4
    // gives sqrt(9 + 16) = 5. The maximum of -1 first becomes 60 and is then widened to sqrt(3600
    // + 16), about 60.13.
    SoundEntriesContainer::SetListenerAltitudeSource([] { return 4.0f; });
    Run("local near = SoundEntryParams:Instance() near:AddSound('near.wav') "
        "near.RangeMin = 3; near.RangeMax = -1 "
        "gSoundEntriesContainer:AddSoundEntry('Near', near) "
        "gSoundEntriesContainer:PlaySoundEntry('Near', crate, 0, 0) "
        "gSoundEntriesContainer:PlaySoundEntry('Solid', crate, 0, 0)");

    const std::vector<SourcePlay>& plays = Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FLOAT_EQ(plays[0].Params.FullVolumeRange, 5.0f);
    EXPECT_FLOAT_EQ(plays[0].Params.ZeroVolumeRange, std::sqrt(60.0f * 60.0f + 16.0f))
        << "the table's default, widened as well";
    EXPECT_FLOAT_EQ(plays[1].Params.FullVolumeRange, 2.0f);
    EXPECT_FLOAT_EQ(plays[1].Params.ZeroVolumeRange, 60.0f);
}

// A refused play answers id 0, logs one message and queues nothing. The crate still has no source
// afterwards, which shows that a source appears only once something plays at the entity.
TEST_F(SoundEntryAtEntityTest, APositionalEntryNeedsAnEntity)
{
    LogCapture log;
    EXPECT_EQ(Number("return gSoundEntriesContainer:PlaySoundEntry('Scene', nil, 0, 0)"), 0.0);
    EXPECT_EQ(log.Count("Attempt to play 3d sound entry Scene without entity specified!!!"), 1) << log.All();
    EXPECT_TRUE(Plays().empty());
    EXPECT_EQ(m_crate->FindSoundSource(), nullptr) << "no entity was asked for a source";
}
} // namespace
