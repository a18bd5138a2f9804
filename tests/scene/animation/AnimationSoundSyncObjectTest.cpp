#include "scene/animation/AnimationSoundSyncObject.h"
#include "scene/entities/Entity.h"
#include "support/SoundCommandLog.h"
#include "support/SoundSourceTestEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The sound thread's commands the code under test queued (the program's
// worker does not run in this program).
SoundCommandLog& Commands()
{
    static SoundCommandLog log;
    return log;
}

class SoundSync : public ::testing::Test
{
protected:
    void SetUp() override { Commands().Clear(); }
    void TearDown() override { Commands().Clear(); }

    // The sound names played since the last call, in order, positioned (at
    // the entity's source, as the sound thread got them) or not.
    std::vector<std::string> TakePlayed()
    {
        // Both kinds of play take their ids from one counter: sorted by id
        // they are in the order they were asked for.
        sounds.HandleQueued();
        std::map<u32, std::string> byId;
        for (const SourcePlay& play : sounds.Plays())
            byId[play.Id] = play.FileName;
        for (const QueuedSoundCommand& play : Commands().Of(kSoundCommandPlay))
            byId[play.Id] = play.Name;
        sounds.ClearPlays();
        Commands().Clear();
        std::vector<std::string> names;
        for (const auto& [id, name] : byId)
            names.push_back(name);
        return names;
    }

    // Plays each progress in turn, collecting what each one fired.
    std::vector<std::vector<std::string>> Run(const std::vector<float>& progresses, bool forward = true)
    {
        std::vector<std::vector<std::string>> fired;
        for (float progress : progresses)
        {
            sync.Fire(progress, 1.0f, forward);
            fired.push_back(TakePlayed());
        }
        return fired;
    }

    SoundSourceTestEngine sounds;
    Entity entity;
    AnimationSoundSyncObject sync{&entity};
};

using Fired = std::vector<std::vector<std::string>>;
} // namespace

TEST_F(SoundSync, EventsFireOnceAsProgressPassesThem)
{
    sync.AddSoundEvent(0.25f, "Step1", 5.0f, 20.0f, 0);
    sync.AddSoundEvent(0.75f, "Step2", 5.0f, 20.0f, 0);
    // A loop: the wrap to 0.1 fires nothing, the next pass fires again.
    EXPECT_EQ(Run({0.2f, 0.5f, 0.8f, 0.1f, 0.25f, 0.25f, 1.0f}),
              (Fired{{}, {"Step1"}, {"Step2"}, {}, {"Step1"}, {}, {"Step2"}}));
}

TEST_F(SoundSync, WrapFiresOnlyFromTheStart)
{
    sync.AddSoundEvent(0.95f, "Late", 5.0f, 20.0f, 0);
    sync.AddSoundEvent(0.02f, "Early", 5.0f, 20.0f, 0);
    sync.AddSoundEvent(0.0f, "Start", 5.0f, 20.0f, 0);
    // The event at 0 fires on the first call and not again on the next one.
    // 0.9 -> 0.05 skips the event at 0.95 and fires those up to 0.05, the
    // one at 0 again.
    EXPECT_EQ(Run({0.0f, 0.9f, 0.05f, 0.5f}), (Fired{{"Start"}, {"Early"}, {"Early", "Start"}, {}}));
}

TEST_F(SoundSync, AProgressHeldAtTheStartFiresItsEventOnce)
{
    sync.AddSoundEvent(0.0f, "Start", 5.0f, 20.0f, 0);
    // A paused clock keeps the progress at 0 for several updates.
    EXPECT_EQ(Run({0.0f, 0.0f, 0.0f, 0.3f}), (Fired{{"Start"}, {}, {}, {}}));
}

TEST_F(SoundSync, BackwardPlayFiresNothingButMovesTheProgress)
{
    sync.AddSoundEvent(0.25f, "Step", 5.0f, 20.0f, 0);
    EXPECT_EQ(Run({0.5f, 0.1f}, false), (Fired{{}, {}}));
    EXPECT_EQ(sync.GetLastProgress(), AnimationSoundSyncObject::ToFixedProgress(0.1f));
    // From 0.1 forward again: the event is ahead and fires.
    EXPECT_EQ(Run({0.3f}), (Fired{{"Step"}}));
}

TEST_F(SoundSync, NothingFiresOnceTheEntityIsGone)
{
    auto owner = std::make_unique<Entity>();
    AnimationSoundSyncObject orphan(owner.get());
    orphan.AddSoundEvent(0.5f, "Step", 5.0f, 20.0f, 0);
    owner.reset();
    orphan.Fire(0.75f, 1.0f, true);
    EXPECT_TRUE(TakePlayed().empty());
    EXPECT_EQ(orphan.GetLastProgress(), 49152u);
}

TEST_F(SoundSync, PositionedOrNotByTheFullVolumeRange)
{
    sync.AddSoundEvent(0.1f, "AtEntity", 4.0f, 30.0f, 3);
    sync.AddSoundEvent(0.1f, "Flat", 0.0f, 30.0f, 5);
    sync.Fire(0.2f, 0.4f, true);

    sounds.HandleQueued();
    const std::vector<SourcePlay>& positioned = sounds.Plays();
    ASSERT_EQ(positioned.size(), 1u);
    EXPECT_EQ(positioned[0].FileName, "AtEntity");
    EXPECT_EQ(positioned[0].Source, entity.FindSoundSource());
    EXPECT_EQ(positioned[0].Params.Channel, 3);
    EXPECT_FLOAT_EQ(positioned[0].Params.Volume, 0.4f);
    EXPECT_FLOAT_EQ(positioned[0].Params.FullVolumeRange, 4.0f);
    EXPECT_FLOAT_EQ(positioned[0].Params.ZeroVolumeRange, 30.0f);
    // Everything else comes from the defaults.
    const SoundParamWrapper defaults = SoundParamWrapper::Defaults();
    EXPECT_EQ(positioned[0].Params.LoopCount, defaults.LoopCount);
    EXPECT_EQ(positioned[0].Params.FrequencyRatio, defaults.FrequencyRatio);
    EXPECT_EQ(positioned[0].Params.StreamingBufferSize, defaults.StreamingBufferSize);

    const std::vector<QueuedSoundCommand> flat = Commands().Of(kSoundCommandPlay);
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_EQ(flat[0].Name, "Flat");
    EXPECT_EQ(flat[0].Params.Channel, 5);
    EXPECT_FLOAT_EQ(flat[0].Params.Volume, 0.4f);
    EXPECT_FLOAT_EQ(flat[0].Params.FullVolumeRange, 0.0f);
}

TEST_F(SoundSync, EventTimesAndClear)
{
    struct Case
    {
        float progress;
        u32 fixed;
    };
    for (const Case& c :
         {Case{1.5f, 65536u}, Case{1.0f, 65536u}, Case{-0.5f, 0u}, Case{0.5f, 32768u}, Case{0.3f, 19660u}})
    {
        SCOPED_TRACE(c.progress);
        EXPECT_EQ(AnimationSoundSyncObject::ToFixedProgress(c.progress), c.fixed);
    }

    sync.AddSoundEvent(1.5f, "End", 5.0f, 20.0f, 0);
    sync.AddSoundEvent(0.5f, nullptr, 5.0f, 20.0f, 0);
    ASSERT_EQ(sync.GetEventCount(), 2);
    EXPECT_EQ(sync.GetEvent(0).time, 65536u);
    EXPECT_TRUE(sync.GetEvent(1).soundName.IsEmpty());
    // An event without name plays nothing.
    sync.Fire(0.6f, 1.0f, true);
    EXPECT_TRUE(TakePlayed().empty());

    sync.Clear();
    EXPECT_EQ(sync.GetEventCount(), 0);
    sync.Fire(1.0f, 1.0f, true);
    EXPECT_TRUE(TakePlayed().empty());
}
