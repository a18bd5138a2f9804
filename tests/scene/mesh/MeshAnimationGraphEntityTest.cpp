/*
 * Drives animation graph entities through chains of states, first without a mesh and then with a
 * skeletal one. StartAnimation searches the template's graph for a path, queues its states and
 * starts the first transition; OnAnimationFinishing then takes the next state from the queue. A
 * state becomes current when the transition towards it starts, not when it ends, and the
 * transition counter rises at that same moment. The tests read this progress from the current
 * state, the queue, the counter and the captured log.
 */
#include "MeshAnimationTestKit.h"

#include "scene/MeshAnimationGraphEntity.h"
#include "scene/animation/BaseAnimation.h"
#include "scene/templates/MeshAnimationGraphTemplate.h"
#include "support/LogCapture.h"

#include <string>
#include <vector>

namespace
{
// A graph template named in memory, as the template manager names loaded
// ones.
struct NamedGraphTemplate : MeshAnimationGraphTemplate
{
    using Resource::SetResourceName;
};

// Graph entities made from in-memory templates, driving the kit's skeletal
// meshes (or nothing).
class AnimationGraphScene : public meshanimkit::MeshAnimationScene
{
protected:
    void TearDown() override
    {
        // The base teardown runs while the graph templates still exist, because entities in the
        // scene hold uses of them. Clearing Graphs first would leave those entities with dangling
        // templates.
        meshanimkit::MeshAnimationScene::TearDown();
        Graphs.clear();
    }

    NamedGraphTemplate* MakeGraph(const std::string& definition)
    {
        auto graph = std::make_unique<NamedGraphTemplate>();
        graph->SetResourceName("Graphs/Test");
        EXPECT_TRUE(graph->SetPropertyFromString("Definition", definition.c_str()));
        graph->OnPropertyChanged("Definition");
        Graphs.push_back(std::move(graph));
        // The newest graph stays last in the list, and tests that alter a template later reach it
        // through Graphs.back().
        return Graphs.back().get();
    }

    MeshAnimationGraphEntity* PlaceGraph(MeshAnimationGraphTemplate* graph, const char* name = "Graph")
    {
        Entity* entity = Manager._CreateEntity(graph, nullptr, Matrix::ONE, 0, SafePointer<Player>());
        auto* made = dynamic_cast<MeshAnimationGraphEntity*>(entity);
        EXPECT_NE(made, nullptr);
        // The expectation above does not stop the test, so a failed cast still gets here and must
        // not be dereferenced.
        if (made != nullptr)
            made->SetName(name);
        return made;
    }

    // A graph entity of `definition` believing its mesh is in `state`.
    MeshAnimationGraphEntity* PlaceGraphIn(const std::string& definition, const char* state)
    {
        MeshAnimationGraphEntity* entity = PlaceGraph(MakeGraph(definition));
        // A new entity has no known state, so this call adopts the state directly. No transition
        // is counted, and tests can expect the counter to start from 0.
        entity->StartAnimation("", state);
        EXPECT_STREQ(entity->GetCurrentState().c_str(), state);
        return entity;
    }

    // Copies the waiting states in queue order into plain strings, so a test can compare the whole
    // queue at once. The state now current is no longer among them.
    static std::vector<std::string> QueueOf(const MeshAnimationGraphEntity* entity)
    {
        std::vector<std::string> names;
        for (const NameString& name : entity->GetStateQueue())
            names.emplace_back(name.c_str());
        return names;
    }

    // Texts of the lines logged on the engine channel.
    std::vector<std::string> EngineLines() const
    {
        std::vector<std::string> lines;
        for (const LogCapture::Line& line : Log.Lines())
        {
            // Lines from other channels are dropped, so comparisons of the full list depend on
            // engine messages alone.
            if (line.channel == kChannelEngine)
                lines.push_back(line.text);
        }
        return lines;
    }

    std::vector<std::unique_ptr<NamedGraphTemplate>> Graphs;
    LogCapture Log;
};

// Each line reads from-state, to-state, transition animation. The three lines form a one-way ring,
// so idle to run takes two transitions through walk, while run to idle takes one.
constexpr const char* kChain = "idle walk idle_to_walk\nwalk run walk_to_run\nrun idle run_to_idle\n";
} // namespace

TEST_F(AnimationGraphScene, WithoutAKnownStateTheTargetBecomesCurrentQuietly)
{
    MeshAnimationGraphEntity* entity = PlaceGraph(MakeGraph(kChain));
    EXPECT_TRUE(entity->GetCurrentState().IsEmpty());
    Log.Clear();
    entity->StartAnimation("anything", "walk");
    EXPECT_STREQ(entity->GetCurrentState().c_str(), "walk");
    // Asking for the current state plays directly and queues nothing.
    entity->StartAnimation("anything", "walk");
    EXPECT_STREQ(entity->GetCurrentState().c_str(), "walk");
    EXPECT_TRUE(entity->GetStateQueue().IsEmpty());
    // Adopting a first state and asking for the current one both leave the counter alone; it
    // counts transitions taken through the graph.
    EXPECT_EQ(entity->GetTransitionCounter(), 0u);
    EXPECT_TRUE(EngineLines().empty()) << Log.All();
}

TEST_F(AnimationGraphScene, AnUndefinedTargetIsLoggedAndChangesNothing)
{
    MeshAnimationGraphEntity* entity = PlaceGraphIn(kChain, "idle");
    entity->StartAnimation("anything", "swim");
    // No line of kChain mentions swim. The name Graph in the message is the default that
    // PlaceGraph gives the entity.
    EXPECT_TRUE(Log.Contains("Undefined animation state swim in entity Graph")) << Log.All();
    EXPECT_STREQ(entity->GetCurrentState().c_str(), "idle");
    EXPECT_EQ(entity->GetTransitionCounter(), 0u);
}

TEST_F(AnimationGraphScene, AChainIsQueuedLoggedAndWalkedOnEachFinishingWithoutAMesh)
{
    MeshAnimationGraphEntity* entity = PlaceGraphIn(kChain, "idle");
    Log.Clear();
    entity->StartAnimation("never_played", "run");

    // The full path is logged before its first state leaves the queue, so walk is listed here
    // although only run is still waiting below. The last line ends in a space because there is no
    // mesh to name.
    EXPECT_EQ(EngineLines(),
              (std::vector<std::string>{"Animation graph state queue:", "walk", "run",
                                        "Starting transition animation idle_to_walk for mesh "}));
    EXPECT_STREQ(entity->GetCurrentState().c_str(), "walk");
    EXPECT_EQ(QueueOf(entity), std::vector<std::string>{"run"});
    EXPECT_EQ(entity->GetTransitionCounter(), 1u);

    // Any finishing event moves on, whatever its id and however it ended.
    entity->OnAnimationFinishing(77, false);
    EXPECT_STREQ(entity->GetCurrentState().c_str(), "run");
    EXPECT_TRUE(entity->GetStateQueue().IsEmpty());
    // The second step took run from the queue: idle to walk made the counter 1, walk to run made
    // it 2.
    EXPECT_EQ(entity->GetTransitionCounter(), 2u);
    EXPECT_TRUE(Log.Contains("Starting transition animation walk_to_run for mesh ")) << Log.All();

    // With nothing queued, finishing does nothing.
    entity->OnAnimationFinishing(2, true);
    EXPECT_EQ(entity->GetTransitionCounter(), 2u);
    EXPECT_STREQ(entity->GetCurrentState().c_str(), "run");
}

TEST_F(AnimationGraphScene, AnUnreachableStateLogsNothingAndStartsNothing)
{
    // "c" leads to "a" but nothing leads to "c".
    MeshAnimationGraphEntity* entity = PlaceGraphIn("a b ab\nb a ba\nc a ca", "a");
    Log.Clear();
    // The search from "a" finds "b", which leads back to "a", and ends there. Since "c" is a
    // defined state, the undefined state message does not appear either.
    entity->StartAnimation("anything", "c");
    EXPECT_TRUE(EngineLines().empty()) << Log.All();
    EXPECT_STREQ(entity->GetCurrentState().c_str(), "a");
    EXPECT_TRUE(entity->GetStateQueue().IsEmpty());
    EXPECT_EQ(entity->GetTransitionCounter(), 0u);
}

TEST_F(AnimationGraphScene, PathsOfEqualLengthFollowTheEarlierTransitions)
{
    struct Case
    {
        const char* definition;
        const char* firstTransition;
    };
    // In the first two graphs "d" is two steps away through "b" or "c", and swapping the opening
    // lines swaps the winner. In the third, the path through "b" and "c" takes three steps and the
    // direct one takes one. The first transition's name is enough to tell which path was chosen.
    const Case cases[] = {
        {"a b ab\na c ac\nb d bd\nc d cd", "ab"},
        {"a c ac\na b ab\nb d bd\nc d cd", "ac"},
        // A longer path listed first loses to a shorter one.
        {"a b ab\nb c bc\nc d cd\na d ad", "ad"},
    };
    for (const Case& c : cases)
    {
        MeshAnimationGraphEntity* entity = PlaceGraphIn(c.definition, "a");
        Log.Clear();
        entity->StartAnimation("anything", "d");
        // The space after the name makes the match cover the whole name, not just the start of a
        // longer one.
        EXPECT_TRUE(Log.Contains(std::string("Starting transition animation ") + c.firstTransition + " "))
            << c.definition << "\n"
            << Log.All();
    }
}

TEST_F(AnimationGraphScene, StatesBeyondTheSearchCapAreLoggedAndSkipped)
{
    // A hub leading to 1,100 states: those listed after the first 1,024 of
    // the graph cannot be searched.
    std::string definition;
    // With hub this makes 1,101 states. State s1050 falls beyond the first 1,024, while s1000
    // falls within them and is one step from hub.
    for (int i = 1; i <= 1100; ++i)
        definition += "hub s" + std::to_string(i) + " go" + std::to_string(i) + "\n";
    MeshAnimationGraphEntity* entity = PlaceGraphIn(definition, "hub");

    Log.Clear();
    entity->StartAnimation("anything", "s1050");
    EXPECT_TRUE(Log.Contains("Animation state table inconsistency or too many states")) << Log.Count("");
    EXPECT_TRUE(entity->GetStateQueue().IsEmpty());
    EXPECT_EQ(entity->GetTransitionCounter(), 0u);

    Log.Clear();
    // The same entity is used again: the failed request left it in hub, so a reachable target
    // still starts normally.
    entity->StartAnimation("anything", "s1000");
    EXPECT_STREQ(entity->GetCurrentState().c_str(), "s1000");
    EXPECT_TRUE(Log.Contains("Starting transition animation go1000 ")) << Log.All();
}

TEST_F(AnimationGraphScene, ATemplateChangeEmptiesTheQueueAndKeepsTheState)
{
    MeshAnimationGraphEntity* entity = PlaceGraphIn(kChain, "idle");
    entity->StartAnimation("anything", "run");
    ASSERT_EQ(QueueOf(entity), std::vector<std::string>{"run"});
    // The notice alone empties the queue, even though the definition text is unchanged. The state
    // survives as walk, which was already current when its transition began.
    Graphs.back()->OnPropertyChanged("Definition");
    EXPECT_TRUE(entity->GetStateQueue().IsEmpty());
    EXPECT_STREQ(entity->GetCurrentState().c_str(), "walk");
}

TEST_F(AnimationGraphScene, AMissingTransitionAbortsTheQueue)
{
    MeshAnimationGraphEntity* entity = PlaceGraphIn(kChain, "idle");
    entity->StartAnimation("anything", "run");
    // The structure loses walk's transition while the chain runs.
    auto& states = const_cast<DynarraySafe<MeshAnimationGraphState>&>(Graphs.back()->GetStates());
    // Index 1 is walk, the second state of kChain. Editing the structure in place sends no change
    // notice, which would have emptied the queue before the missing transition could be met.
    states[1].m_transitions.Clear();
    Log.Clear();
    // The queue still holds run, but walk no longer has a transition to it. The entity drops the
    // queue and stays in walk.
    entity->OnAnimationFinishing(1, true);
    EXPECT_TRUE(Log.Contains("Mesh animation graph inconsistency. Aborting animation queue")) << Log.All();
    EXPECT_TRUE(entity->GetStateQueue().IsEmpty());
    EXPECT_STREQ(entity->GetCurrentState().c_str(), "walk");
}

TEST_F(AnimationGraphScene, ASavedTransitionToNoStateIsLoggedAndSkipped)
{
    MeshAnimationGraphEntity* entity = PlaceGraphIn(kChain, "idle");
    // A loaded structure may name a state it does not list.
    auto& states = const_cast<DynarraySafe<MeshAnimationGraphState>&>(Graphs.back()->GetStates());
    MeshAnimationGraphStateTransition toMissing;
    toMissing.m_toState = NameString("prone");
    toMissing.m_animation = NameString("drop");
    // Lands at index 1 of idle's transitions, behind the one to walk.
    states[0].m_transitions.Add(toMissing);
    Graphs.back()->ResolveTransitions();
    // Resolving turns state names into indices, and -1 marks a name that matches no state. The
    // search has to skip such an entry rather than use it as an index.
    ASSERT_EQ(states[0].m_transitions[1].m_targetIndex, -1);

    Log.Clear();
    entity->StartAnimation("anything", "run");
    EXPECT_TRUE(Log.Contains("Animation state table inconsistency or too many states")) << Log.All();
    // The bad entry costs a log line but not the search, which still finds run by way of walk.
    EXPECT_EQ(QueueOf(entity), std::vector<std::string>{"run"});
    EXPECT_STREQ(entity->GetCurrentState().c_str(), "walk");
}

TEST_F(AnimationGraphScene, ADestroyedMeshMakesStartsSilentButStatesAdvance)
{
    MeshEntity* mesh = PlaceSkeletal();
    MeshAnimationGraphEntity* entity = PlaceGraphIn(kChain, "idle");
    entity->SetControlledMesh(mesh);
    EXPECT_EQ(entity->GetControlledMesh(), mesh);
    // No tree node was set in this test, so "root" is the default.
    EXPECT_STREQ(entity->GetTreeNode().c_str(), "root");
    mesh->Release();
    // The entity must see null here, not a pointer to the released mesh.
    EXPECT_EQ(entity->GetControlledMesh(), nullptr);

    entity->StartAnimation("Idle", "run");
    entity->OnAnimationFinishing(1, true);
    EXPECT_STREQ(entity->GetCurrentState().c_str(), "run");
    // One step came from StartAnimation and one from the finishing event, just as without any mesh
    // from the start.
    EXPECT_EQ(entity->GetTransitionCounter(), 2u);
}

namespace
{
// Index of the newest animation on the mesh's root node that is not
// finishing; -1 when there is none.
i32 PlayingOnRoot(MeshEntity* mesh)
{
    MeshHierarchyInstance* instance = mesh->GetHierarchyInstance();
    i32 playing = -1;
    for (i32 i = 0; instance != nullptr && i < instance->GetNodeAnimationCount(meshanimkit::kRootNode); ++i)
    {
        const BaseAnimation* animation = instance->GetNodeAnimation(meshanimkit::kRootNode, i);
        // A replaced animation can stay on the node while it finishes, so it is passed over. Later
        // matches overwrite earlier ones, which relies on the node listing newer animations last.
        // A mesh without an instance skips the loop and gives -1.
        if (!animation->IsFinishing())
            playing = animation->GetParams().AnimationIndex;
    }
    return playing;
}

// These follow the slot order of the kit's DefaultAnimations and are compared with AnimationIndex,
// so reordering the kit's list means changing them too.
constexpr i32 kIdle = 0;
constexpr i32 kWalk = 1;
constexpr i32 kWave = 2;
} // namespace

TEST_F(AnimationGraphScene, AMeshPlaysTheChainAsEachTransitionFinishes)
{
    MeshEntity* mesh = PlaceSkeletal();
    mesh->SetName("Walker");
    // The transitions carry the names of the kit's animations, so the mesh has something to play
    // at every step.
    MeshAnimationGraphEntity* entity = PlaceGraph(MakeGraph("standing moving Walk\nmoving greeting Wave\n"
                                                            "greeting standing Idle\n"));
    entity->SetControlledMesh(mesh);

    entity->StartAnimation("Idle", "standing");
    EXPECT_EQ(PlayingOnRoot(mesh), kIdle) << "no known state: the given animation plays";

    entity->StartAnimation("Idle", "greeting");
    EXPECT_TRUE(Log.Contains("Starting transition animation Walk for mesh Walker")) << Log.All();
    EXPECT_EQ(PlayingOnRoot(mesh), kWalk) << "the given animation is not played";
    EXPECT_STREQ(entity->GetCurrentState().c_str(), "moving");

    // Walk lasts 2 s and starts finishing 0.3 s before its end.
    Step(1.0f);
    Evaluate(mesh);
    EXPECT_EQ(PlayingOnRoot(mesh), kWalk);
    // This brings Walk to 1.8 s, past the 1.7 s where its finishing begins but before its end at 2
    // s. Wave therefore starts while Walk is still finishing.
    Step(0.8f);
    Evaluate(mesh);
    EXPECT_EQ(PlayingOnRoot(mesh), kWave);
    EXPECT_STREQ(entity->GetCurrentState().c_str(), "greeting");
    EXPECT_TRUE(entity->GetStateQueue().IsEmpty());
    // Walk and Wave are counted; the opening Idle was played directly and is not.
    EXPECT_EQ(entity->GetTransitionCounter(), 2u);
}

TEST_F(AnimationGraphScene, ANewRequestReplacesTheRunningTransitionWithoutSkippingAStep)
{
    MeshEntity* mesh = PlaceSkeletal();
    MeshAnimationGraphEntity* entity = PlaceGraph(MakeGraph("standing moving Walk\nmoving greeting Wave\n"
                                                            "greeting standing Idle\n"));
    entity->SetControlledMesh(mesh);
    entity->StartAnimation("Idle", "standing");
    // The entity counts as being in moving from here on, while Walk is still playing. The next
    // request is therefore searched from moving, not from standing.
    entity->StartAnimation("Idle", "greeting");
    Step(1.0f);
    Evaluate(mesh);
    ASSERT_EQ(PlayingOnRoot(mesh), kWalk);

    // Starting Wave replaces Walk mid-way, which reports Walk finishing
    // early; that report must not move the new chain on.
    entity->StartAnimation("Idle", "standing");
    // The path from moving to standing goes through greeting, so Wave comes first.
    EXPECT_EQ(PlayingOnRoot(mesh), kWave);
    EXPECT_STREQ(entity->GetCurrentState().c_str(), "greeting");
    EXPECT_EQ(QueueOf(entity), std::vector<std::string>{"standing"});
    // Walk made the counter 1 and Wave made it 2. Had Walk's early report been accepted, Idle
    // would have started at once, leaving the queue empty and the counter at 3.
    EXPECT_EQ(entity->GetTransitionCounter(), 2u);

    // Wave lasts 0.5 s: its finishing window opens after 0.2 s.
    Step(0.3f);
    Evaluate(mesh);
    EXPECT_EQ(PlayingOnRoot(mesh), kIdle);
    EXPECT_STREQ(entity->GetCurrentState().c_str(), "standing");
    EXPECT_TRUE(entity->GetStateQueue().IsEmpty());
    // Wave's own finishing is accepted, unlike Walk's early report, and the last queued state
    // starts Idle as the third transition.
    EXPECT_EQ(entity->GetTransitionCounter(), 3u);
}
