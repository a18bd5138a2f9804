#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundSourceOwner.h"
#include "audio/sources/SoundSource.h"
#include "support/LogCapture.h"
#include "support/SoundCommandLog.h"

#include <gtest/gtest.h>

namespace
{
// An owner that makes its source on first use, as entities do, and destroys
// it with itself.
class FakeOwner : public SoundSourceOwner
{
public:
    ~FakeOwner() override { SoundSource::Destroy(m_source); }
    SoundSource* GetSoundSource() override
    {
        if (m_source == nullptr)
            m_source = new SoundSource(Matrix::ONE);
        return m_source;
    }
    SoundSource* Source() const { return m_source; }

private:
    SoundSource* m_source = nullptr;
};

class SoundEntryPlay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SoundEntriesContainer::RemoveAllSoundEntries();
        commands.Clear();
    }
    void TearDown() override { SoundEntriesContainer::RemoveAllSoundEntries(); }

    static void AddEntry(const char* name, float volume, float rangeMin, float rangeMax, float pitch,
                         bool is2D = false)
    {
        SoundEntryParams params;
        params.AddSound("sound.ogg");
        params.Volume = volume;
        params.RangeMin = rangeMin;
        params.RangeMax = rangeMax;
        params.Pitch = pitch;
        params.Attenuate = is2D;
        params.True3D = true;
        ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry(name, params));
    }

    SoundCommandLog commands;
};

TEST_F(SoundEntryPlay, EntryLevelsAreFoundWithoutRegardToCaseAndZeroOtherwise)
{
    AddEntry("Step_Gravel", 0.8f, 2.0f, 30.0f, 1.1f);

    const SoundEntryLevels found = SoundEntriesContainer::GetSoundEntryParams("step_GRAVEL");
    EXPECT_EQ(found.Volume, 0.8f);
    EXPECT_EQ(found.RangeMin, 2.0f);
    EXPECT_EQ(found.RangeMax, 30.0f);
    EXPECT_EQ(found.Pitch, 1.1f);

    for (const char* name : {"Step_Sand", "", static_cast<const char*>(nullptr)})
    {
        const SoundEntryLevels missing = SoundEntriesContainer::GetSoundEntryParams(name);
        EXPECT_EQ(missing.Volume, 0.0f);
        EXPECT_EQ(missing.RangeMin, 0.0f);
        EXPECT_EQ(missing.RangeMax, 0.0f);
        EXPECT_EQ(missing.Pitch, 0.0f);
    }
}

TEST_F(SoundEntryPlay, AnUnknownEntryAnswersZeroButStillTakesTheOwnersSource)
{
    FakeOwner owner;
    LogCapture log;
    float outVolume = -1.0f;

    EXPECT_EQ(SoundEntriesContainer::PlaySoundEntry(nullptr, &owner, 0, 0.0f, 1.0f, nullptr, 0, &outVolume),
              0u);
    EXPECT_EQ(owner.Source(), nullptr) << "a null name is refused before the owner is asked";
    EXPECT_EQ(SoundEntriesContainer::PlaySoundEntry("Nothing", &owner, 0, 0.0f, 1.0f, nullptr, 0, &outVolume),
              0u);
    EXPECT_NE(owner.Source(), nullptr);
    EXPECT_EQ(outVolume, -1.0f);
    EXPECT_EQ(log.Count("Attempt to play nonexistent sound entry Nothing"), 1);
}

TEST_F(SoundEntryPlay, APositionedEntryWithoutAnOwnerIsRefusedAndLogged)
{
    AddEntry("Shot", 1.0f, 5.0f, 50.0f, 1.0f);
    AddEntry("Click", 1.0f, 0.0f, 0.0f, 1.0f, true);
    LogCapture log;

    EXPECT_EQ(SoundEntriesContainer::PlaySoundEntry("Shot", nullptr, 0, 0.0f, 1.0f, nullptr, 0), 0u);
    EXPECT_EQ(log.Count("Attempt to play 3d sound entry Shot without entity specified"), 1);

    // A 2D entry needs no owner.
    EXPECT_NE(SoundEntriesContainer::PlaySoundEntry("Click", nullptr, 0, 0.0f, 1.0f, nullptr, 0), 0u);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SoundEntryPlay, PlaysShareOneIdCounterAndNullFilesAreRefused)
{
    AddEntry("Click", 1.0f, 0.0f, 0.0f, 1.0f, true);
    FakeOwner owner;
    SoundEngine& engine = GetSoundEngine();

    const u32 first = engine.PlaySystemSound("ui/click.ogg", nullptr, nullptr);
    const u32 second = SoundSource::Play(owner.GetSoundSource(), "steps.ogg", nullptr, "Steps");
    const u32 third = SoundEntriesContainer::PlaySoundEntry("Click", nullptr, 0, 0.0f, 1.0f, nullptr, 0);
    EXPECT_GT(first, 0u);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, second + 1);

    EXPECT_EQ(engine.PlaySystemSound(nullptr, nullptr, nullptr), 0u);
    EXPECT_EQ(SoundSource::Play(owner.GetSoundSource(), nullptr, nullptr, "Steps"), 0u);
    EXPECT_EQ(engine.PlaySystemSound("next.ogg", nullptr, nullptr), third + 1);

    const std::vector<QueuedSoundCommand> system = commands.Of(kSoundCommandPlay);
    ASSERT_EQ(system.size(), 3u);
    EXPECT_EQ(system[0].Name, "ui/click.ogg");
    EXPECT_EQ(system[1].Id, third);
    EXPECT_EQ(system[0].Id, first);
    // A play without a block carries the defaults.
    EXPECT_EQ(system[0].Params.FullVolumeRange, 3.0f);
    EXPECT_EQ(system[0].Params.StreamingBufferSize, 65536u);
}
} // namespace
