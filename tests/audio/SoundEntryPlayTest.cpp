#include "audio/SoundCallRecord.h"
#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundSourceOwner.h"
#include "support/LogCapture.h"
#include "support/SoundCommandLog.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
SoundSource* PlaceholderEmitter(uintptr_t address)
{
    return reinterpret_cast<SoundSource*>(address);
}

// An owner that makes its source on first use, from the emitter the record
// hands out, as entities do.
class FakeOwner : public SoundSourceOwner
{
public:
    SoundSource* GetSoundSource() override
    {
        if (m_source == nullptr)
            m_source = GetSoundEngine().CreateSoundSource(Matrix::ONE);
        return m_source;
    }

private:
    SoundSource* m_source = nullptr;
};

class SoundEntryPlay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SoundCallRecord::Clear();
        commands.Clear();
    }
    void TearDown() override { SoundCallRecord::Clear(); }

    SoundCommandLog commands;

    static SoundEntryLevels Levels(float volume, float rangeMin, float rangeMax, float pitch)
    {
        SoundEntryLevels levels;
        levels.Volume = volume;
        levels.RangeMin = rangeMin;
        levels.RangeMax = rangeMax;
        levels.Pitch = pitch;
        return levels;
    }
};

TEST_F(SoundEntryPlay, EntryLevelsAreFoundWithoutRegardToCaseAndZeroOtherwise)
{
    SoundCallRecord::DefineEntry("Step_Gravel", Levels(0.8f, 2.0f, 30.0f, 1.1f));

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
    SoundCallRecord::SetEmitterToHandOut(PlaceholderEmitter(0x100));
    FakeOwner owner;
    LogCapture log;
    float outVolume = -1.0f;

    EXPECT_EQ(SoundEntriesContainer::PlaySoundEntry("Nothing", &owner, 0, 0.0f, 1.0f, nullptr, 0, &outVolume),
              0u);
    EXPECT_EQ(SoundEntriesContainer::PlaySoundEntry(nullptr, &owner, 0, 0.0f, 1.0f, nullptr, 0, &outVolume),
              0u);

    EXPECT_EQ(outVolume, -1.0f);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(SoundCallRecord::CountCalls(SoundCallKind::CreateSource), 1u);
    // A null name is refused before anything is asked of the owner or kept.
    const std::vector<SoundCall> plays = SoundCallRecord::GetCalls(SoundCallKind::PlaySoundEntry);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].Name, "Nothing");
    EXPECT_EQ(plays[0].Source, PlaceholderEmitter(0x100));
    EXPECT_EQ(plays[0].Id, 0u);
}

TEST_F(SoundEntryPlay, ADefinedEntryPlaysWithItsLevelsAppliedToTheBlock)
{
    FakeOwner owner;
    DynarraySafe<NameString> tags;
    tags.Add(NameString("Wood"));
    tags.Add(NameString("Heavy"));

    struct Case
    {
        const char* label;
        u32 extraFlags;
        float fullRange;
        float zeroRange;
    };
    const Case cases[] = {
        {"positioned", 0u, 4.0f, 25.0f},
        {"without position", SoundParamWrapper::kFlagNoPosition | SoundParamWrapper::kFlagImportant, 0.0f,
         0.0f},
    };
    u32 previousId = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        SoundCallRecord::Clear();
        SoundCallRecord::DefineEntry("Door", Levels(0.5f, 4.0f, 25.0f, 1.25f));
        float outVolume = 0.0f;
        const u32 id = SoundEntriesContainer::PlaySoundEntry("door", &owner, 3, 0.25f, 0.6f, &tags,
                                                             c.extraFlags, &outVolume);
        EXPECT_GT(id, previousId);
        previousId = id;
        EXPECT_EQ(outVolume, 0.5f);

        const std::vector<SoundCall> plays = SoundCallRecord::GetCalls(SoundCallKind::PlaySoundEntry);
        ASSERT_EQ(plays.size(), 1u);
        const SoundCall& play = plays[0];
        EXPECT_EQ(play.Id, id);
        EXPECT_EQ(play.Channel, 3);
        EXPECT_EQ(play.StartDelay, 0.25f);
        EXPECT_EQ(play.Volume, 0.6f);
        EXPECT_EQ(play.Flags, c.extraFlags);
        ASSERT_EQ(play.Tags.size(), 2u);
        EXPECT_STREQ(play.Tags[0].c_str(), "Wood");
        EXPECT_STREQ(play.Tags[1].c_str(), "Heavy");

        EXPECT_FLOAT_EQ(play.Params.Volume, 0.3f);
        EXPECT_EQ(play.Params.FrequencyRatio, 1.25f);
        EXPECT_EQ(play.Params.Channel, 3);
        EXPECT_EQ(play.Params.StartDelay, 0.25f);
        EXPECT_EQ(play.Params.Flags, c.extraFlags);
        EXPECT_EQ(play.Params.FullVolumeRange, c.fullRange);
        EXPECT_EQ(play.Params.ZeroVolumeRange, c.zeroRange);
        EXPECT_EQ(play.Params.LoopCount, 1u);
    }
}

TEST_F(SoundEntryPlay, APositionedEntryWithoutAnOwnerIsRefusedAndLogged)
{
    SoundCallRecord::DefineEntry("Shot", Levels(1.0f, 5.0f, 50.0f, 1.0f));
    LogCapture log;

    EXPECT_EQ(SoundEntriesContainer::PlaySoundEntry("Shot", nullptr, 0, 0.0f, 1.0f, nullptr, 0), 0u);
    EXPECT_EQ(log.Count("Attempt to play 3d sound entry Shot without entity specified"), 1);

    // Without position no owner is needed.
    EXPECT_NE(SoundEntriesContainer::PlaySoundEntry("Shot", nullptr, 0, 0.0f, 1.0f, nullptr,
                                                    SoundParamWrapper::kFlagNoPosition),
              0u);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SoundEntryPlay, PlaysShareOneIdCounterAndNullFilesAreRefused)
{
    SoundCallRecord::DefineEntry("Click", Levels(1.0f, 0.0f, 0.0f, 1.0f));
    FakeOwner owner;
    SoundEngine& engine = GetSoundEngine();

    const u32 first = engine.PlaySystemSound("ui/click.ogg", nullptr, nullptr);
    const u32 second = engine.PlayAtSource(nullptr, "steps.ogg", nullptr, "Steps");
    const u32 third = SoundEntriesContainer::PlaySoundEntry("Click", &owner, 0, 0.0f, 1.0f, nullptr, 0);
    EXPECT_GT(first, 0u);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, second + 1);

    EXPECT_EQ(engine.PlaySystemSound(nullptr, nullptr, nullptr), 0u);
    EXPECT_EQ(engine.PlayAtSource(nullptr, nullptr, nullptr, "Steps"), 0u);
    EXPECT_EQ(engine.PlaySystemSound("next.ogg", nullptr, nullptr), third + 1);

    const std::vector<QueuedSoundCommand> system = commands.Of(kSoundCommandPlay);
    ASSERT_EQ(system.size(), 2u);
    EXPECT_EQ(system[0].Name, "ui/click.ogg");
    EXPECT_EQ(system[0].Id, first);
    // A play without a block carries the defaults.
    EXPECT_EQ(system[0].Params.FullVolumeRange, 3.0f);
    EXPECT_EQ(system[0].Params.StreamingBufferSize, 65536u);
    const std::vector<SoundCall> atSource = SoundCallRecord::GetCalls(SoundCallKind::PlayAtSource);
    ASSERT_EQ(atSource.size(), 1u);
    EXPECT_EQ(atSource[0].SecondName, "Steps");
}

TEST_F(SoundEntryPlay, AFullRecordDropsItsOlderHalfAndKeepsTheNewest)
{
    SoundEngine& engine = GetSoundEngine();
    u32 lastId = 0;
    for (u32 i = 0; i < SoundCallRecord::kMaxKeptCalls + 1; ++i)
        lastId = engine.PlayAtSource(nullptr, "tick.ogg", nullptr, nullptr);

    const std::vector<SoundCall>& calls = SoundCallRecord::GetCalls();
    ASSERT_EQ(calls.size(), SoundCallRecord::kMaxKeptCalls / 2 + 1);
    EXPECT_EQ(calls.back().Id, lastId);
    EXPECT_EQ(calls.front().Id, lastId - SoundCallRecord::kMaxKeptCalls / 2);
}
} // namespace
