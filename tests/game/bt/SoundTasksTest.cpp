/*
 * Runs the sound tasks one update at a time on characters in a test scene, then checks what
 * reached a sound engine, what is left on the character's blackboard and what was logged. A
 * typical test makes a node, sets its properties by name, steps it through RunOnce and reads
 * Commands or Engine. Plays at a source appear in Engine after HandleQueued and stay there until
 * ClearPlays, so loops over cases drain them each round. The entry table and the gameplay sound
 * parameters are global state, which TearDown empties again.
 */
#include "game/bt/tasks/SoundTasks.h"
#include "SceneTaskFixture.h"
#include "TaskParameterTable.h"
#include "ai/generic/BTTaskChangePropertyDecorator.h"
#include "ai/speakers/BehaviourTreePropertySpeaker.h"
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundEntry.h"
#include "audio/engine/SoundCommandIds.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/bt/GameTaskClasses.h"
#include "game/characters/DravonHearingTarget.h"
#include "game/characters/DravonSensorComponent.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/shelter/DravonSoundEntry.h"
#include "game/story/ambience/DravonSoundParams.h"
#include "scene/MeshEntity.h"
#include "support/SoundCommandLog.h"
#include "support/SoundSourceTestEngine.h"

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

// The sound tasks over the program's real sound-entry table and entity
// manager, in a running scene. Plays at an entity reach a sound engine
// whose worker side the test drives (SoundSourceTestEngine); plays without
// position and stops go to the program's sound engine, whose command ring
// the test reads back (SoundCommandLog).
namespace
{
// These names serve both as keys of the table filled in SetUp and as the expected entry name of a
// play, so a test can compare the play with the very property it set.
constexpr const char* kPopEntry = "UI_Pop";       // heard without position
constexpr const char* kCreakEntry = "Door_Creak"; // positional: needs an entity
constexpr const char* kStepsEntry = "Steps";      // lists chosen by tags

// The base fixture brings the scene, the log, the agents and node ownership. This class adds a
// known set of sound entries and one observer for each of the two routes a sound can take.
class SoundTasks : public SceneTaskFixture
{
protected:
    void SetUp() override
    {
        SceneTaskFixture::SetUp();
        // The table is static and outlives a test, so it is emptied before the names are added;
        // AddEntry asserts that the container accepts each of them.
        SoundEntriesContainer::RemoveAllSoundEntries();
        SoundEntriesContainer::EnableSoundsPlay(true);
        AddEntry(kPopEntry, true, {{{}, "pop.ogg"}});
        AddEntry(kCreakEntry, false, {{{}, "creak.ogg"}});
        // The order of the lists matters. Without a body there is no filter and the first list
        // plays, which the table test expects to be wood.ogg. The last list has no tags and
        // catches bodies that satisfy neither of the others.
        AddEntry(kStepsEntry, false,
                 {{{"Wood"}, "wood.ogg"}, {{"Metal", "Heavy"}, "heavy_metal.ogg"}, {{}, "any.ogg"}});
        // Boots has no untagged list, so a body without the Wood tag leaves it with nothing to
        // play.
        AddEntry("Boots", false, {{{"Wood"}, "boots_wood.ogg"}});
        // Cleared last, so the counts in a test start at zero whatever the set-up has queued.
        Commands.Clear();
    }
    void TearDown() override
    {
        // The base tear-down goes first, while the entries and both observers still exist.
        // Whatever it makes the sources queue is then dropped by the two calls at the end and
        // cannot show up in the next test.
        SceneTaskFixture::TearDown();
        GetDravonSoundParams().m_entries.Free();
        SoundEntriesContainer::RemoveAllSoundEntries();
        Commands.Clear();
        Engine.HandleQueued();
    }

    // One sound list of an entry: the tags a body must carry, all of them, and the single file to
    // play. Empty tags make a list that asks nothing of the body.
    struct ListSpec
    {
        std::vector<const char*> tags;
        const char* sound;
    };
    // The assertion at the end needs a void function. When it fails it leaves only this helper, so
    // SetUp goes on with the next entry.
    static void AddEntry(const char* name, bool withoutPosition, std::initializer_list<ListSpec> lists)
    {
        SoundEntryParams params;
        // Go by the value here, not by the field's name: true is the setting of UI_Pop, which
        // plays with no entity, and false that of Door_Creak, which is refused without one.
        params.Attenuate = withoutPosition;
        for (const ListSpec& spec : lists)
        {
            SoundEntrySoundList list;
            for (const char* tag : spec.tags)
                list.Tags.Add(NameString(tag));
            list.Sounds.Add(NameString(spec.sound));
            params.Lists.push_back(list);
        }
        ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry(name, params));
    }

    // The node is handed to Own at once, so tests keep a plain pointer for setting properties and
    // do not delete it.
    template <class T> T* Node()
    {
        auto* node = new T();
        Own(node);
        return node;
    }
    // One update of a one-node tree run by `agent`'s character.
    Agent& RunOnce(BehaviourNode& node, DravonGameEntity* character, i32 expected = kBehaviourSuccess)
    {
        // Each call makes a new agent. The status is checked with EXPECT, so the agent is returned
        // even after a mismatch and a test can step it again or release it.
        Agent& agent = MakeAgentOf(character, node);
        EXPECT_EQ(Step(agent), expected);
        return agent;
    }
    static i32 Remembered(DravonGameEntity& entity, const char* name)
    {
        // The pointer is dereferenced without a check, so the name must be usable as an integer
        // variable. The test with a bool under the same name reads it through GetBool instead.
        return *GetIntObjectVariable(entity.GetAIBlackboard(), name);
    }
    // The files played at sources, as "file@entry", then forgotten.
    std::vector<std::string> TakeSourcePlays()
    {
        // The worker side runs only when the test drives it; without this call the plays would
        // still be waiting in the queue and the result would be empty.
        Engine.HandleQueued();
        std::vector<std::string> played;
        for (const SourcePlay& play : Engine.Plays())
            played.push_back(play.FileName + "@" + play.EntryName);
        Engine.ClearPlays();
        return played;
    }
    // A body (collidable child) with a unit box, carrying `tags` as
    // animation tags.
    static MeshEntity* GiveBody(DravonGameEntity& character, std::initializer_list<const char*> tags = {})
    {
        auto* body = new MeshEntity();
        body->SetEntityKind(ENTITY_MESH);
        body->SetParent(&character);
        // The box reaches from -0.5 to 0.5 in x and y and from 0 to 1 in z, so the character's
        // origin lies in the middle of its z = 0 face.
        body->SetLocalBoundingBox(
            BoundingBox4{Vector(-0.5f, -0.5f, 0.0f, 1.0f), Vector(0.5f, 0.5f, 1.0f, 1.0f)});
        for (const char* tag : tags)
            body->AddAnimationTag(NameString(tag));
        return body;
    }

    // Declared first: the sources' last commands still find it.
    SoundSourceTestEngine Engine;
    // It collects until Clear is called, so counts add up over all runs in a test. A second task
    // that must stay silent is therefore checked by an unchanged count, not by zero.
    SoundCommandLog Commands;
};

TEST_F(SoundTasks, TheClassesAreRegisteredWithTheirParameters)
{
    LinkGameTaskClasses();
    // SoundId is the one property expected to be listenable, which is what lets a speaker higher
    // in the tree supply its value. The mount and the variable names are expected with no flags.
    const u32 in = kBehaviourPropertyListenable;
    ExpectTaskParameters("BTTaskDravonStartSoundFX",
                         {{"SoundId", in, ""}, {"MountToEntity", 0, ""}, {"RememberSoundAs", 0, ""}});
    ExpectTaskParameters("BTTaskDravonStopSoundFX", {{"SoundName", 0, ""}});
    ExpectTaskParameters("BTTaskDravonEntityPlaySoundFromTable", {{"SoundId", in, ""}});
    ExpectTaskParameters("BTTaskDravonEntityMakeSound", {{"SoundId", in, ""}});
}

// Crosses known and unknown entries with no mount, a real mount and an unknown one, and follows
// the id from the blackboard to the engine that got the play.
TEST_F(SoundTasks, StartPlaysTheEntryWhereItIsMountedAndRemembersItsId)
{
    struct StartCase
    {
        const char* soundId;
        const char* mountTo;
        // Where the sound is heard: "system" (no position), "radio" (at
        // that entity) or "none".
        const char* heard;
        const char* logged; // a fragment of the sound side's error, or null
    };
    const StartCase cases[] = {
        {kPopEntry, "", "system", nullptr},
        {kCreakEntry, "Radio", "radio", nullptr},
        {kPopEntry, "Radio", "radio", nullptr}, // a 2D entry may still play at an entity
        {kCreakEntry, "", "none", "without entity specified"},
        {kCreakEntry, "Nobody", "none", "without entity specified"}, // an unknown entity is none
        {"Missing", "", "none", "nonexistent sound entry Missing"},
        {"Missing", "Radio", "none", "nonexistent sound entry Missing"},
    };
    // Placed once before the loop, so the mount name Radio finds an entity in each case, while
    // Nobody matches none.
    DravonGameEntity* radio = PlaceCharacter("Radio", Vector(3.0f, 0.0f, 0.0f, 1.0f));
    for (const StartCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.soundId) + " at '" + c.mountTo + "'");
        // Each case expects an exact number of log lines and commands, so leftovers of the case
        // before would spoil the counts.
        m_log.Clear();
        Commands.Clear();
        DravonGameEntity* dweller = PlaceCharacter("Dweller", Vector(0.0f, 0.0f, 0.0f, 1.0f));
        auto* start = Node<BTTaskDravonStartSoundFX>();
        Set(*start, "SoundId", c.soundId);
        Set(*start, "MountToEntity", c.mountTo);
        Set(*start, "RememberSoundAs", "Music");
        RunOnce(*start, dweller);

        // The remembered number is the link between the task and the engine: it has to equal the
        // id of the queued play. The blackboard keeps it signed and the commands unsigned, hence
        // the casts below.
        const i32 id = Remembered(*dweller, "Music");
        const std::vector<QueuedSoundCommand> systemPlays = Commands.Of(kSoundCommandPlay);
        // Both routes are collected before the branches, so each branch can also check that the
        // other route stayed silent.
        Engine.HandleQueued();
        const std::vector<SourcePlay> sourcePlays = Engine.Plays();
        Engine.ClearPlays();
        const std::string heard = c.heard;
        if (heard == "system")
        {
            ASSERT_EQ(systemPlays.size(), 1u);
            EXPECT_EQ(systemPlays[0].SecondName, c.soundId);
            EXPECT_EQ(static_cast<u32>(id), systemPlays[0].Id);
            EXPECT_TRUE(sourcePlays.empty());
        }
        else if (heard == "radio")
        {
            ASSERT_EQ(sourcePlays.size(), 1u);
            EXPECT_EQ(sourcePlays[0].Source, radio->GetSoundSource());
            EXPECT_EQ(sourcePlays[0].EntryName, c.soundId);
            EXPECT_EQ(static_cast<u32>(id), sourcePlays[0].Id);
            EXPECT_TRUE(systemPlays.empty());
        }
        else
        {
            EXPECT_EQ(id, 0) << "nothing played is remembered as no sound";
            EXPECT_TRUE(systemPlays.empty());
            EXPECT_TRUE(sourcePlays.empty());
        }
        // The id is zero exactly when nothing is heard. For UI_Pop without a mount the left side
        // is false and the right side true, so they differ as required; for Missing it is the
        // other way round.
        EXPECT_NE(id == 0, heard != "none");
        // A successful start must not log anything that mentions the container, while a refused
        // one logs its reason once and not repeatedly.
        if (c.logged != nullptr)
            EXPECT_EQ(m_log.Count(c.logged), 1) << m_log.All();
        else
            EXPECT_EQ(m_log.Count("SoundEntriesContainer"), 0) << m_log.All();
        // Lets go of this case's agent before the next case places another character called
        // Dweller.
        Release(m_agents.back());
    }
}

TEST_F(SoundTasks, StartWithoutARememberingNameLeavesTheBlackboardAlone)
{
    DravonGameEntity* dweller = PlaceCharacter("Dweller", Vector(0.0f, 0.0f, 0.0f, 1.0f));
    auto* start = Node<BTTaskDravonStartSoundFX>();
    Set(*start, "SoundId", kPopEntry);
    RunOnce(*start, dweller);
    EXPECT_EQ(Commands.Count(kSoundCommandPlay), 1u);
    // Counting all variables, not looking one up, also catches a value stored under an empty name.
    EXPECT_EQ(dweller->GetAIBlackboard().GetCount(), 0);
}

TEST_F(SoundTasks, TheSoundIdIsReadThroughItsBinding)
{
    // Bound to a constant of the scope above: the variable's entry plays,
    // not the stored one; outside a scope the stored name plays.
    for (const bool scoped : {true, false})
    {
        SCOPED_TRACE(scoped ? "in a scope" : "unscoped");
        // Made with plain new because the owner is not known yet. Own takes the root further down:
        // in the scoped round that is the decorator with this node as its child, in the other
        // round it is this node itself. Node would hand the child over separately.
        auto* start = new BTTaskDravonStartSoundFX();
        // The stored name is deliberately one the table lacks, so the two rounds cannot be
        // confused: the bound value gives a play, the stored one an error and an id of 0.
        Set(*start, "SoundId", "Missing");
        Set(*start, "RememberSoundAs", "Pop");
        Bind(*start, "SoundId", "Sfx");
        BehaviourNode* root = start;
        if (scoped)
        {
            auto* speaker = new BehaviourTreePropertySpeaker();
            // The speaker's name must match the one given to Bind, since that is how the property
            // finds its value.
            speaker->SetListenerName("Sfx");
            speaker->SetValue(kPopEntry);
            auto* scope = new BTTaskChangePropertyDecorator();
            ASSERT_TRUE(scope->AddSpeaker(speaker));
            scope->AddChild(start);
            root = scope;
        }
        Own(root);
        m_log.Clear();
        Commands.Clear();
        DravonGameEntity* dweller = PlaceCharacter("Dweller", Vector(0.0f, 0.0f, 0.0f, 1.0f));
        RunOnce(*root, dweller);
        const std::vector<QueuedSoundCommand> plays = Commands.Of(kSoundCommandPlay);
        if (scoped)
        {
            ASSERT_EQ(plays.size(), 1u);
            EXPECT_EQ(plays[0].SecondName, kPopEntry);
            EXPECT_EQ(static_cast<u32>(Remembered(*dweller, "Pop")), plays[0].Id);
        }
        else
        {
            EXPECT_TRUE(plays.empty());
            EXPECT_EQ(Remembered(*dweller, "Pop"), 0);
            EXPECT_TRUE(m_log.Contains("nonexistent sound entry Missing"));
        }
    }
}

TEST_F(SoundTasks, StopEndsTheRememberedSoundOnceAndForgetsIt)
{
    DravonGameEntity* dweller = PlaceCharacter("Dweller", Vector(0.0f, 0.0f, 0.0f, 1.0f));
    auto* start = Node<BTTaskDravonStartSoundFX>();
    Set(*start, "SoundId", kPopEntry);
    Set(*start, "RememberSoundAs", "Music");
    RunOnce(*start, dweller);
    const i32 id = Remembered(*dweller, "Music");
    // With an id of 0 the comparison below could not tell a stop of this sound from a stop of
    // none.
    ASSERT_NE(id, 0);
    Commands.Clear();

    auto* stop = Node<BTTaskDravonStopSoundFX>();
    Set(*stop, "SoundName", "Music");
    // The agent is kept so that the same tree can be stepped a second time, now with the variable
    // already at 0.
    Agent& stopper = RunOnce(*stop, dweller);
    EXPECT_EQ(Remembered(*dweller, "Music"), 0);
    EXPECT_EQ(Step(stopper), kBehaviourSuccess) << "a second stop still succeeds";
    EXPECT_EQ(Remembered(*dweller, "Music"), 0);

    const std::vector<QueuedSoundCommand> stops = Commands.Of(kSoundCommandStop);
    // Each run queues one stop, the second one too, so the expected ids are the remembered one and
    // then 0. The size is asserted first because the elements are indexed next.
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0].Id, static_cast<u32>(id));
    EXPECT_EQ(stops[1].Id, 0u) << "the second stop addresses no sound";
    for (const QueuedSoundCommand& queued : stops)
    {
        EXPECT_FLOAT_EQ(queued.FadeTime, 0.0f) << "stopped at once";
        EXPECT_EQ(queued.Source, nullptr) << "whoever plays it";
    }
}

TEST_F(SoundTasks, StopOfAMissingVariableCreatesItWithNoSound)
{
    DravonGameEntity* dweller = PlaceCharacter("Dweller", Vector(0.0f, 0.0f, 0.0f, 1.0f));
    auto* stop = Node<BTTaskDravonStopSoundFX>();
    Set(*stop, "SoundName", "Never");
    RunOnce(*stop, dweller);
    // Looked up directly before Remembered goes through the integer accessor, so this checks that
    // the task itself left the variable behind.
    ASSERT_NE(dweller->GetAIBlackboard().FindVariable("Never"), nullptr);
    EXPECT_EQ(Remembered(*dweller, "Never"), 0);
    const std::vector<QueuedSoundCommand> stops = Commands.Of(kSoundCommandStop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].Id, 0u);

    // No name: nothing is asked of the engine or the blackboard.
    auto* unnamed = Node<BTTaskDravonStopSoundFX>();
    // A second character is needed for an empty blackboard, as the first one already holds Never.
    // The count of one stop below is still that of the named task.
    DravonGameEntity* other = PlaceCharacter("Other", Vector(0.0f, 0.0f, 0.0f, 1.0f));
    RunOnce(*unnamed, other);
    EXPECT_EQ(Commands.Count(kSoundCommandStop), 1u);
    EXPECT_EQ(other->GetAIBlackboard().GetCount(), 0);
}

TEST_F(SoundTasks, AVariableOfAnotherTypeIsNeitherOverwrittenNorStopped)
{
    // The name already holds a bool: the accessor logs the clash, the value
    // stays, and the task fails instead of writing over it.
    DravonGameEntity* dweller = PlaceCharacter("Dweller", Vector(0.0f, 0.0f, 0.0f, 1.0f));
    dweller->GetAIBlackboard().SetBool("Music", true);
    auto* start = Node<BTTaskDravonStartSoundFX>();
    Set(*start, "SoundId", kPopEntry);
    Set(*start, "RememberSoundAs", "Music");
    RunOnce(*start, dweller, kBehaviourFailure);
    auto* stop = Node<BTTaskDravonStopSoundFX>();
    Set(*stop, "SoundName", "Music");
    RunOnce(*stop, dweller, kBehaviourFailure);
    EXPECT_TRUE(dweller->GetAIBlackboard().GetBool("Music"));
    // Two clashes are expected, one from the start task and one from the stop task.
    EXPECT_EQ(m_log.Count("AI blackboard type inconsistency for variable Music"), 2) << m_log.All();
    EXPECT_EQ(Commands.Count(kSoundCommandStop), 0u);
}

TEST_F(SoundTasks, TheTableSoundChoosesItsListByTheBodysAnimationTags)
{
    struct TableCase
    {
        const char* entry;
        bool body;
        std::initializer_list<const char*> tags;
        const char* played; // null: nothing
    };
    // A list qualifies when the body has all of its tags; order and extra tags do not matter. Run,
    // Heavy and Metal cover the list Metal and Heavy, while Metal alone falls through to any.ogg.
    // A Wood body satisfies the untagged list as well, yet the tagged one is expected to win.
    const TableCase cases[] = {
        {kStepsEntry, false, {}, "wood.ogg"}, // no body, no filter: the first list
        {kStepsEntry, true, {}, "any.ogg"},   // a body without tags: the untagged list
        {kStepsEntry, true, {"Wood"}, "wood.ogg"},
        {kStepsEntry, true, {"Metal"}, "any.ogg"}, // one of two tags is not enough
        {kStepsEntry, true, {"Run", "Heavy", "Metal"}, "heavy_metal.ogg"},
        {"Boots", true, {"Metal"}, nullptr}, // no list qualifies
        {"Boots", false, {}, "boots_wood.ogg"},
        {"Missing", true, {"Wood"}, nullptr},
    };
    for (const TableCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.entry) + (c.body ? " with a body" : " without a body"));
        DravonGameEntity* dweller = PlaceCharacter("Dweller", Vector(0.0f, 0.0f, 0.0f, 1.0f));
        MeshEntity* body = c.body ? GiveBody(*dweller, c.tags) : nullptr;
        auto* play = Node<BTTaskDravonEntityPlaySoundFromTable>();
        Set(*play, "SoundId", c.entry);
        RunOnce(*play, dweller);
        Engine.HandleQueued();
        const std::vector<SourcePlay> plays = Engine.Plays();
        Engine.ClearPlays();
        if (c.played == nullptr)
        {
            EXPECT_TRUE(plays.empty());
        }
        else
        {
            ASSERT_EQ(plays.size(), 1u);
            EXPECT_EQ(plays[0].FileName, c.played);
            EXPECT_EQ(plays[0].EntryName, c.entry);
            EXPECT_EQ(plays[0].Source, dweller->GetSoundSource()) << "heard at the agent";
            // With a body this shows that the child's tags choose the file but its source does not
            // play it. Without one it only checks that a source is set.
            EXPECT_NE(plays[0].Source, body != nullptr ? body->GetSoundSource() : nullptr);
        }
        // Commands is not cleared in this loop, so the zero covers all cases run so far.
        EXPECT_EQ(Commands.Count(kSoundCommandPlay), 0u) << "never without position";
        Release(m_agents.back());
    }
}

TEST_F(SoundTasks, TheGameplaySoundIsMadeAtTheAgentAndHeardByOthers)
{
    // The gameplay sound carries its own range for the sensors and names a table entry for the
    // audible part, so one task run has two results to check.
    DravonSoundParamsEntry shout;
    shout.m_name = NameString("Shout");
    shout.m_range = 4.0f;
    shout.m_duration = 2.0f;
    shout.m_soundTableEntryName = NameString(kCreakEntry);
    GetDravonSoundParams().m_entries.Add(shout);

    // Real sensors: one within the range, one beyond it, and the maker's
    // own, which never hears its own sound.
    struct Listener
    {
        DravonGameEntity* character;
        DravonSensorComponent* sensor;
        bool hears;
    };
    std::vector<Listener> listeners;
    // The maker stands at x = 2 and the range is 4. Near at x = 4 is 2 away and hears the shout;
    // Far at x = 12 is 10 away and does not. The maker has to stay first, because it is picked by
    // index below.
    for (const auto& [name, x, hears] : {std::tuple{"Maker", 2.0f, false}, std::tuple{"Near", 4.0f, true},
                                         std::tuple{"Far", 12.0f, false}})
    {
        DravonGameEntity* character = PlaceCharacter(name, Vector(x, 0.0f, 1.0f, 1.0f));
        GiveBody(*character);
        auto* sensor = new DravonSensorComponent(nullptr);
        character->AddComponent(sensor);
        listeners.push_back({character, sensor, hears});
    }
    DravonGameEntity* maker = listeners[0].character;

    auto* make = Node<BTTaskDravonEntityMakeSound>();
    Set(*make, "SoundId", "Shout");
    Agent& agent = RunOnce(*make, maker);
    ASSERT_EQ(m_scene->GetGameplaySounds().Size(), 1);
    const DravonSoundEntry* sound = m_scene->GetGameplaySounds()[0];
    EXPECT_EQ(sound->Source.Get(), maker);
    EXPECT_EQ(sound->Position, maker->GetGlobalPosition());
    EXPECT_EQ(sound->Name, NameString("Shout"));
    // Shout leads to Door_Creak in the parameters and from there to creak.ogg, so the play bears
    // the table entry's name and not the gameplay name.
    EXPECT_EQ(TakeSourcePlays(), std::vector<std::string>{"creak.ogg@Door_Creak"}) << "the player hears it too";

    for (const Listener& listener : listeners)
    {
        SCOPED_TRACE(listener.character->GetName().c_str());
        // Hearing is updated by hand and only after the task has run, since the sound must already
        // be in the scene to be found.
        listener.sensor->UpdateHearing();
        const DravonHearingTargets& heard = *GetHearingTargetsVariable(listener.character->GetAIBlackboard());
        if (listener.hears)
        {
            ASSERT_EQ(heard.targets.Size(), 1);
            EXPECT_EQ(heard.targets[0].sound.Get(), sound);
        }
        else
        {
            EXPECT_EQ(heard.targets.Size(), 0) << "out of range, or its own sound";
        }
    }

    // An entry the configuration lacks starts nothing and is no failure.
    auto* unknown = Node<BTTaskDravonEntityMakeSound>();
    Set(*unknown, "SoundId", "Whisper");
    RunOnce(*unknown, maker);
    // The one sound left is the earlier shout, so Whisper has added none.
    EXPECT_EQ(m_scene->GetGameplaySounds().Size(), 1);
    Release(agent);
}

TEST_F(SoundTasks, TheGameplaySoundWithoutARunningSceneStartsNothing)
{
    DravonSoundParamsEntry shout;
    shout.m_name = NameString("Shout");
    shout.m_range = 4.0f;
    // UI_Pop can play without a position, so the silence checked below cannot be put down to a
    // missing place for the sound.
    shout.m_soundTableEntryName = NameString(kPopEntry);
    GetDravonSoundParams().m_entries.Add(shout);
    DravonScene::DestroyRunning();
    // The fixture's pointer is cleared too, so that nothing later reaches the destroyed scene
    // through it.
    m_scene = nullptr;

    auto* make = Node<BTTaskDravonEntityMakeSound>();
    Set(*make, "SoundId", "Shout");
    // Made without a character, as there is no longer a scene to place one in. The task must still
    // report success.
    Agent& agent = MakeAgent(*make);
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    EXPECT_EQ(Commands.Count(kSoundCommandPlay), 0u);
    EXPECT_TRUE(TakeSourcePlays().empty());
}
} // namespace
