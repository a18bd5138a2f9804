/*
 * Follows an ambient sound entity from its start through its timed plays to its stop. Entities
 * come from in-memory templates; a started one asks AmbientGame's scheduler for a callback, and
 * Advance moves the clock and runs that callback, which plays the entry and, unless it loops,
 * schedules the next play. Plays are read from the test sound engine, which handles its queue when
 * SoundsPlayed asks, and stops from the command log. Entries, tags and that log outlive a test, so
 * the fixture empties them before and after it.
 */
#include "scene/AmbientSoundEntity.h"
#include "audio/SoundEntriesContainer.h"
#include "core/random/RandomLCG.h"
#include "scene/GameHooksStub.h"
#include "scene/hooks/EntityScriptHooks.h"
#include "scene/mesh/MeshEntityScene.h"
#include "scene/scheduler/ScriptSchedulerHelper.h"
#include "scene/templates/AmbientSoundTemplate.h"
#include "support/LogCapture.h"
#include "support/SoundCommandLog.h"
#include "support/SoundSourceTestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The sound thread's commands the code under test queued (the worker does
// not run in this program).
SoundCommandLog& Commands()
{
    static SoundCommandLog log;
    return log;
}

struct NamedAmbientTemplate : AmbientSoundTemplate
{
    using Resource::SetResourceName;
};

// A running game whose game clock the test moves; callbacks run when the
// test updates the scheduler.
class AmbientGame : public fakes::GameHooksStub
{
public:
    ScriptSchedulerHelper* GetGameScheduler(bool gameplay) override
    {
        return gameplay ? nullptr : &Scheduler;
    }
    Time GetGameClockTime(bool) override { return Now; }

    void Advance(float seconds)
    {
        // The clock moves before the update, so a callback that schedules again counts its delay
        // from the new Now. There is one update per call, so a play scheduled inside it comes with
        // the next Advance at the earliest.
        Now = Now + Time::FromSeconds(seconds);
        Scheduler.Update(Now, nullptr);
    }

    ScriptSchedulerHelper Scheduler;
    // Starting at 10 s keeps due times apart from delays: a delay of 5 s comes due at 15.
    Time Now = Time::FromSeconds(10.0);
};

// The draws the shared generator gives from `seed`, as fractions of [0, 1):
// state s steps to s * 214013 + 2531011 and yields (old s >> 16) / 65536.
std::vector<float> SharedDraws(u32 seed, int count)
{
    std::vector<float> draws;
    u32 state = seed;
    for (int i = 0; i < count; ++i)
    {
        // The draw uses the state before the step, so the first depends on the seed's upper 16
        // bits alone: 0x2468ACE1 gives 0x2468 = 9320, and 9320 / 65536 is about 0.1422. The
        // largest, 65535 / 65536, stays below 1.
        draws.push_back(static_cast<float>(state >> 16) / 65536.0f);
        state = state * 214013u + 2531011u;
    }
    return draws;
}

// A sound list of the entry, chosen only under all of its tags.
SoundEntrySoundList TaggedList(const char* tag, const char* sound)
{
    SoundEntrySoundList list;
    list.Tags.Add(NameString(tag));
    list.Sounds.Add(NameString(sound));
    return list;
}

// Ambient sound entities of in-memory templates in a running game; their
// sources send to an engine the test runs, which keeps what it played.
class AmbientSoundScene : public meshtest::MeshScene
{
protected:
    void SetUp() override
    {
        meshtest::MeshScene::SetUp();
        SoundEntriesContainer::RemoveAllSoundEntries();
        Commands().Clear();
        SoundEntriesContainer::GetAmbientTags().Clear();
        EntityGameHooks::Install(&Game);
    }
    void TearDown() override
    {
        // The scene goes down first, while the game hooks, the sound entries and the templates its
        // entities were made from still exist; Ambients, which owns those templates, is emptied
        // last.
        meshtest::MeshScene::TearDown();
        EntityGameHooks::Install(nullptr);
        SoundEntriesContainer::RemoveAllSoundEntries();
        Commands().Clear();
        SoundEntriesContainer::GetAmbientTags().Clear();
        Ambients.clear();
    }

    // The wait before a play is delay plus a draw times delayVar, so a delayVar of 0 gives a fixed
    // wait.
    static void DefineEntry(const char* name, float delay, float delayVar, bool loop)
    {
        SoundEntryParams params;
        params.AddSound((std::string(name) + ".ogg").c_str());
        params.RandomDelay = delay;
        params.RandomVar = delayVar;
        params.Loop = loop;
        params.True3D = true;
        ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry(name, params));
    }

    AmbientSoundTemplate* MakeAmbientTemplate(const char* soundEntry)
    {
        auto made = std::make_unique<NamedAmbientTemplate>();
        made->SetResourceName("Ambient/Test");
        made->SetSoundEntry(soundEntry);
        Ambients.push_back(std::move(made));
        return Ambients.back().get();
    }

    // Made as the editor makes it: not initialised in game.
    AmbientSoundEntity* PlaceInEditor(const char* soundEntry, bool activeAtStart = true)
    {
        Entity* entity = Manager._CreateEntity(MakeAmbientTemplate(soundEntry), nullptr, Matrix::ONE, 0,
                                               SafePointer<Player>());
        AmbientSoundEntity* ambient = AmbientSoundEntity::From(entity);
        EXPECT_NE(ambient, nullptr);
        if (ambient != nullptr)
        {
            // Must be set before the entity is initialised in game, which is when it decides
            // whether to start.
            ambient->SetActiveAtStart(activeAtStart);
            Made.emplace_back(ambient);
        }
        return ambient;
    }

    AmbientSoundEntity* PlaceInGame(const char* soundEntry, bool activeAtStart = true)
    {
        AmbientSoundEntity* ambient = PlaceInEditor(soundEntry, activeAtStart);
        if (ambient != nullptr)
            Manager._InitEntityInGame(ambient);
        return ambient;
    }

    // Gives -1 when no play is pending, which the tests use to see that a timer is gone.
    static float Remaining(AmbientSoundEntity* ambient)
    {
        return EntityScriptHooks::GetCallbackRemainingTime(ambient, AmbientSoundEntity::kNextPlayCallback,
                                                           SCRIPTCALL_GAMETIME);
    }
    // The plays that reached the sound thread so far.
    const std::vector<SourcePlay>& SoundsPlayed()
    {
        Sounds.HandleQueued();
        return Sounds.Plays();
    }
    u32 Plays() { return static_cast<u32>(SoundsPlayed().size()); }

    SoundSourceTestEngine Sounds;
    AmbientGame Game;
    std::vector<std::unique_ptr<NamedAmbientTemplate>> Ambients;
    std::vector<SafePointer<Entity>> Made;
};

TEST_F(AmbientSoundScene, FirstDelaysFollowTheSharedGeneratorFromItsSeed)
{
    DefineEntry("Wind", 2.0f, 4.0f, false);
    AmbientSoundEntity* ambient = PlaceInEditor("Wind");
    ASSERT_NE(ambient, nullptr);
    constexpr u32 kSeed = 0x2468ACE1u;
    const std::vector<float> draws = SharedDraws(kSeed, 3);
    // Seeded after the entity is created and just before its initialisation, so the first delay
    // takes draws[0]: 2 + 0.1422 * 4, about 2.569 s. The later delays match draws[1] and draws[2]
    // only if nothing else draws in between.
    SeedRandomLCG(kSeed);

    Manager._InitEntityInGame(ambient);
    EXPECT_TRUE(ambient->IsPlaying());
    EXPECT_EQ(Plays(), 0u) << "the first play waits for its delay";
    const float first = 2.0f + draws[0] * 4.0f;
    EXPECT_NEAR(Remaining(ambient), first, 1e-4f);

    Game.Advance(first);
    ASSERT_EQ(Plays(), 1u);
    const float second = 2.0f + draws[1] * 4.0f;
    EXPECT_NEAR(Remaining(ambient), second, 1e-4f);

    Game.Advance(second);
    EXPECT_EQ(Plays(), 2u);
    EXPECT_NEAR(Remaining(ambient), 2.0f + draws[2] * 4.0f, 1e-4f);
}

TEST_F(AmbientSoundScene, PlaysItsEntryAtItselfOnTheAmbientChannelWithTheAmbientTags)
{
    SoundEntryParams params;
    params.Lists.push_back(TaggedList("Day", "birds_day.ogg"));
    params.Lists.push_back(TaggedList("Night", "birds_night.ogg"));
    params.RandomDelay = 1.0f;
    params.RandomVar = 0.0f;
    params.True3D = true;
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("Birds", params));
    // With only Night among the ambient tags, the list tagged Day is ruled out, so the file is
    // known without fixing a random choice.
    SoundEntriesContainer::GetAmbientTags().Add(NameString("Night"));
    AmbientSoundEntity* ambient = PlaceInGame("Birds");
    ASSERT_NE(ambient, nullptr);
    Game.Advance(1.0f);

    const std::vector<SourcePlay>& plays = SoundsPlayed();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].EntryName, "Birds");
    EXPECT_EQ(plays[0].FileName, "birds_night.ogg") << "the list of the ambient tags";
    EXPECT_EQ(plays[0].Source, ambient->FindSoundSource());
    EXPECT_NE(plays[0].Source, nullptr);
    EXPECT_EQ(plays[0].Params.Channel, AmbientSoundEntity::kAmbientSoundChannel);
    EXPECT_NE(plays[0].Id, 0u);
}

TEST_F(AmbientSoundScene, AFixedDelayReplaysExactlyThatOften)
{
    DefineEntry("Drip", 5.0f, 0.0f, false);
    AmbientSoundEntity* ambient = PlaceInGame("Drip");
    ASSERT_NE(ambient, nullptr);
    for (u32 round = 1; round <= 3; ++round)
    {
        // 4.999 s is just short of the delay and 0.001 s completes it; because each play restarts
        // the full 5 s, the same two steps work in all three rounds.
        Game.Advance(4.999f);
        EXPECT_EQ(Plays(), round - 1);
        Game.Advance(0.001f);
        EXPECT_EQ(Plays(), round);
        EXPECT_NEAR(Remaining(ambient), 5.0f, 1e-4f);
    }
}

TEST_F(AmbientSoundScene, StartPlaysAtOnceAndTwiceKeepsOneTimer)
{
    DefineEntry("Drip", 5.0f, 0.0f, false);
    AmbientSoundEntity* ambient = PlaceInGame("Drip", false);
    ASSERT_NE(ambient, nullptr);
    EXPECT_FALSE(ambient->IsPlaying());

    ambient->Start(true);
    // The second start finds the entity playing, so it adds neither a play nor a timer.
    ambient->Start(true);
    EXPECT_EQ(Plays(), 1u);
    EXPECT_EQ(Game.Scheduler.GetCount(), 1);
    EXPECT_NEAR(Remaining(ambient), 5.0f, 1e-4f);
}

TEST_F(AmbientSoundScene, StopFadesEverySoundOutAndCancelsThePendingPlay)
{
    DefineEntry("Drip", 5.0f, 0.0f, false);
    AmbientSoundEntity* ambient = PlaceInGame("Drip", false);
    ASSERT_NE(ambient, nullptr);
    ambient->Start(true);

    ambient->Stop();
    EXPECT_FALSE(ambient->IsPlaying());
    EXPECT_EQ(Remaining(ambient), -1.0f);
    const std::vector<QueuedSoundCommand> stops = Commands().Of(kSoundCommandStop);
    ASSERT_EQ(stops.size(), 1u);
    // One command covers all of the entity's sounds, so Stop needs no id of the play it ends.
    EXPECT_EQ(stops[0].Id, Entity::kAllEntitySounds);
    EXPECT_FLOAT_EQ(stops[0].FadeTime, 0.3f);
    EXPECT_EQ(stops[0].Source, ambient->FindSoundSource());
    EXPECT_NE(stops[0].Source, nullptr);
    // Twice the 5 s delay: a timer left behind would have played by now.
    Game.Advance(10.0f);
    EXPECT_EQ(Plays(), 1u) << "the cancelled play never comes";

    ambient->Stop();
    EXPECT_EQ(Commands().Count(kSoundCommandStop), 1u) << "stopping an idle entity";
    ambient->Start(true);
    EXPECT_EQ(Plays(), 2u) << "after a stop, a start plays at once again";
}

TEST_F(AmbientSoundScene, ALoopingEntryPlaysOnceAndKeepsSounding)
{
    DefineEntry("Hum", 3.0f, 0.0f, true);
    AmbientSoundEntity* started = PlaceInGame("Hum", false);
    ASSERT_NE(started, nullptr);
    started->Start(true);
    EXPECT_EQ(Plays(), 1u);
    EXPECT_EQ(Remaining(started), -1.0f) << "nothing to schedule after a looping play";
    // 60 s would hold twenty delays of 3 s, yet the count stays at 1 since the loop keeps sounding
    // by itself.
    Game.Advance(60.0f);
    EXPECT_EQ(Plays(), 1u);
    started->Stop();
    ASSERT_EQ(Commands().Count(kSoundCommandStop), 1u);
    EXPECT_FLOAT_EQ(Commands().Of(kSoundCommandStop)[0].FadeTime, 0.3f);

    // Activated at start, a looping entry still waits for its first play,
    // then plays once.
    AmbientSoundEntity* atStart = PlaceInGame("Hum");
    ASSERT_NE(atStart, nullptr);
    EXPECT_NEAR(Remaining(atStart), 3.0f, 1e-4f);
    Game.Advance(3.0f);
    EXPECT_EQ(Plays(), 2u);
    EXPECT_EQ(Remaining(atStart), -1.0f);
}

TEST_F(AmbientSoundScene, StaysSilentUntilStartedWhenNotActiveAtStartOrNotInGame)
{
    DefineEntry("Drip", 1.0f, 0.0f, false);
    AmbientSoundEntity* inactive = PlaceInGame("Drip", false);
    // This one is active at start but never initialised in game, so the flag is not acted on.
    AmbientSoundEntity* editor = PlaceInEditor("Drip");
    ASSERT_TRUE(inactive && editor);
    Game.Advance(30.0f);
    EXPECT_EQ(Plays(), 0u);
    EXPECT_FALSE(inactive->IsPlaying());
    EXPECT_FALSE(editor->IsPlaying());
    EXPECT_EQ(Game.Scheduler.GetCount(), 0);
}

TEST_F(AmbientSoundScene, UnknownOrEmptyEntriesScheduleNothing)
{
    AmbientSoundEntity* unknown = PlaceInGame("Nowhere");
    AmbientSoundEntity* empty = PlaceInGame("");
    ASSERT_TRUE(unknown && empty);
    // The entity counts as playing once switched on, even though a missing entry gives it no delay
    // to schedule.
    EXPECT_TRUE(unknown->IsPlaying());
    EXPECT_EQ(Game.Scheduler.GetCount(), 0);

    LogCapture log;
    // A start on an entity that is already on plays nothing, so each is stopped first. The capture
    // begins after placement and counts just the attempts made from here on.
    unknown->Stop();
    unknown->Start(true);
    empty->Stop();
    empty->Start(true);
    EXPECT_EQ(log.Count("Attempt to play nonexistent sound entry Nowhere"), 1)
        << "the sound side refuses the unknown entry; an empty entry is never played";
    EXPECT_EQ(Plays(), 0u);
    EXPECT_EQ(Game.Scheduler.GetCount(), 0);
}

TEST_F(AmbientSoundScene, WithoutARunningGameTheEntityStaysActiveWithoutATimer)
{
    DefineEntry("Drip", 1.0f, 0.0f, false);
    // Replaces the hooks SetUp installed, before the entity is placed, since initialisation is
    // when it tries to schedule. Game itself still exists, so its scheduler can be checked for
    // staying empty.
    EntityGameHooks::Install(nullptr);
    LogCapture log;
    AmbientSoundEntity* ambient = PlaceInGame("Drip");
    ASSERT_NE(ambient, nullptr);
    EXPECT_TRUE(log.Contains("Cannot schedule callback [6] because the game is not active")) << log.All();
    EXPECT_TRUE(ambient->IsPlaying());
    EXPECT_EQ(Game.Scheduler.GetCount(), 0);
}
} // namespace
