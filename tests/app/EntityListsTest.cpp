/*
 * Calls the game's entity list passes one at a time, without running a frame, and compares what
 * the fakes recorded with the expected order. Network time is set by hand and decides which entity
 * events are due. Much of the testing is about lists that change under a pass: entities leave, are
 * deleted, or add events while the list is being walked. The trigger check queue is tested alone
 * at the end, without a game.
 */
#include "GameFakes.h"
#include "app/game/Game.h"
#include "core/clock/EngineClock.h"
#include "core/clock/SimulationClock.h"
#include "core/profiler/Profiler.h"
#include "scene/entities/TriggerCheckQueue.h"
#include "scene/hooks/InitBatch.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
using fakes::SteppedClock;
using fakes::TestEntity;

class EntityListsTest : public ::testing::Test
{
protected:
    // The three fakes are handed over as pointers. They are declared before game, so they are
    // still alive while it is destroyed.
    void SetUp() override
    {
        game.SetDelegate(&delegate);
        game.SetScriptCalls(&scripts);
        game.SetFrameServices(&services);
    }

    // The network clock's local time becomes `localUs`.
    void SetNetworkTime(i64 localUs) { network.Update(-1, 1.0f, localUs); }

    std::vector<std::string> log;
    fakes::RecordingDelegate delegate;
    fakes::RecordingScripts scripts;
    fakes::FakeServices services;
    EngineClock engine;
    SimulationClock network;
    Profiler profiler{&SteppedClock::Now};
    TriggerCheckQueue triggers;
    Game game{Game::Collaborators{&SteppedClock::Now, &engine, &network, &profiler, &triggers}};
};

// The script callbacks below capture nothing, so they reach the game through this pointer. A test
// has to set it before the pass that runs its callback.
Game* g_game = nullptr;

TEST_F(EntityListsTest, AListenerLeavingDuringItsOwnTickIsSweptAfterThePass)
{
    TestEntity first("A");
    TestEntity second("B");
    auto dying = std::make_unique<TestEntity>("C");
    game.AddTickListener(&first);
    game.AddTickListener(&first); // registered once
    game.AddTickListener(dying.get());
    game.AddTickListener(&second);
    // Deleted without being removed first, so the list has to cope with an entry whose object is
    // gone.
    dying.reset();

    g_game = &game;
    scripts.OnObjectCall = [](ScriptObject* object, const char*)
    {
        if (std::string(object->GetLuaClassName()) == "A")
        {
            g_game->RemoveTickListener(object);
            // The three entries are A, C and B. C is already deleted and A has just left, yet the
            // count stays at 3, because shrinking the list here would shift B under the running
            // walk.
            EXPECT_EQ(g_game->GetTickListenerCount(), 3); // emptied in place
        }
    };
    game._TickLuaListeners();
    EXPECT_EQ(scripts.Calls, (std::vector<std::string>{"A.OnTick", "B.OnTick"}));
    EXPECT_EQ(game.GetTickListenerCount(), 1);

    // The smooth tick serves the same listeners, so after the sweep only B is left to be called.
    game._SmoothTickLuaListeners();
    EXPECT_EQ(scripts.Calls.back(), "B.OnSmoothTick");
}

TEST_F(EntityListsTest, AnimatedListsServeLiveEntitiesAndSweepTheRest)
{
    TestEntity kept("K", &log);
    auto gone = std::make_unique<TestEntity>("G", &log);
    TestEntity removed("R", &log);
    for (Entity* entity :
         {static_cast<Entity*>(&kept), static_cast<Entity*>(gone.get()), static_cast<Entity*>(&removed)})
    {
        game.AddAnimatedEntity(entity);
        game.AddReplicatedAnimEntity(entity);
    }
    // The two ways out of the lists are tested together: G is deleted while still listed, R is
    // removed while still alive. Neither may be called, and both entries must be gone after one
    // pass.
    gone.reset();
    game.RemoveAnimatedEntity(&removed);
    game.RemoveReplicatedAnimEntity(&removed);

    game._AnimateEntities();
    game._UpdateReplicatedAnimEntities();
    EXPECT_EQ(log, (std::vector<std::string>{"K.Animate", "K.PostUpdate"}));
    EXPECT_EQ(game.GetAnimatedEntityCount(), 1);
    EXPECT_EQ(game.GetReplicatedAnimEntityCount(), 1);
}

TEST_F(EntityListsTest, TimedEntitiesLeaveWhenNothingIsLeftToUpdate)
{
    TestEntity busy("Busy", &log);
    TestEntity done("Done", &log);
    // An entity with nothing left to update still gets the pass in which it says so, which is why
    // the counter reads 2 while only one entity stays listed.
    done.StillUpdating = false;
    game.RegisterUpdatingEntity(&busy, false);
    game.RegisterUpdatingEntity(&done, false);
    game.RegisterUpdatingEntity(&done, false); // the mark keeps it to one entry
    SetNetworkTime(5'000);

    game._UpdateTimedEntities();
    EXPECT_EQ(busy.LastReplicatedTime, 5'000);
    EXPECT_EQ(game.GetTimedEntityCount(), 1);
    // The mark has to be cleared with the entry. Left set, it would keep the entity from being
    // registered again.
    EXPECT_FALSE(done.TimedUpdateMark);
    EXPECT_TRUE(busy.TimedUpdateMark);
    EXPECT_FLOAT_EQ(profiler.GetCounterValue(kCounterMPPropsEntityTickNum), 2.0f);
}

TEST_F(EntityListsTest, EventsOfEqualTimeApplyInArrivalOrderAndLaterOnesWait)
{
    TestEntity a("A");
    TestEntity b("B");
    TestEntity late("Late");
    TestEntity behind("Behind");
    for (TestEntity* entity : {&a, &b, &late, &behind})
        entity->NetworkEventMark = true;
    a.SetFlags(ENTITYFLAG_DISABLE_UPDATE);
    // Inserted out of order on purpose: the list must end up as A, B, Late, Behind. At network
    // time 5,000 the two events dated 1,000 are due and the two dated 9,000 are not.
    game.InsertEntityEvent(&late, 9'000, kNetEventInit);
    game.InsertEntityEvent(&a, 1'000, kNetEventInit);
    game.InsertEntityEvent(&behind, 9'000, kNetEventInit);
    game.InsertEntityEvent(&b, 1'000, kNetEventInit);
    SetNetworkTime(5'000);

    game._ProcessEntityEvents(false);
    EXPECT_EQ(scripts.Calls, (std::vector<std::string>{"A.OnNetInit", "B.OnNetInit"}));
    // Applying the init event also lifts the flag that was set on A above.
    EXPECT_EQ(a.GetFlags() & ENTITYFLAG_DISABLE_UPDATE, 0u);
    ASSERT_EQ(game.GetSortedEntityEvents().Size(), 2);
    // Late was inserted before Behind with the same time, so it has to stay in front.
    EXPECT_EQ(game.GetSortedEntityEvents()[0].Target.Get(), &late);
    EXPECT_EQ(game.GetSortedEntityEvents()[1].Target.Get(), &behind);

    game._ProcessEntityEvents(true); // everything, whatever its time
    EXPECT_EQ(scripts.Calls.back(), "Behind.OnNetInit");
    EXPECT_EQ(game.GetSortedEntityEvents().Size(), 0);
}

TEST_F(EntityListsTest, AnEventAScriptAddsInThePastIsAppliedOnceAndNotLost)
{
    TestEntity first("First");
    TestEntity second("Second");
    TestEntity added("Added");
    for (TestEntity* entity : {&first, &second, &added})
        entity->NetworkEventMark = true;
    game.InsertEntityEvent(&first, 1'000, kNetEventInit);
    game.InsertEntityEvent(&second, 2'000, kNetEventInit);
    SetNetworkTime(5'000);

    // Applying the second event runs a script that adds an event dated
    // before every event of the walk.
    g_game = &game;
    // Static so that the callback below can use it without a capture.
    static TestEntity* s_added;
    s_added = &added;
    scripts.OnObjectCall = [](ScriptObject* object, const char*)
    {
        // Time 500 sorts before both events of the walk. An insert at the front moves Second from
        // index 1 to index 2, so a walk that just went on to the next index would meet Second
        // again.
        if (static_cast<TestEntity*>(object)->Name == "Second")
            g_game->InsertEntityEvent(s_added, 500, kNetEventInit);
    };
    game._ProcessEntityEvents(false);
    scripts.OnObjectCall = nullptr;

    // One call applies all three. Added comes last despite its earlier date, because it arrived
    // when the other two had already been reached.
    EXPECT_EQ(scripts.Calls,
              (std::vector<std::string>{"First.OnNetInit", "Second.OnNetInit", "Added.OnNetInit"}));
    EXPECT_EQ(game.GetSortedEntityEvents().Size(), 0);
}

TEST_F(EntityListsTest, ATearOffReachesMarkedChildrenFirst)
{
    TestEntity parent("Parent");
    TestEntity first("First");
    TestEntity second("Second");
    TestEntity unmarked("Unmarked");
    for (TestEntity* child : {&first, &second, &unmarked})
        child->SetParent(&parent);
    for (TestEntity* entity : {&parent, &first, &second})
        entity->NetworkEventMark = true;
    // At network time 5,000 only the parent's tear-off, dated 1,000, is due. The children's own
    // events at 50,000 and 60,000 are there to show that the parent's event takes them along.
    game.InsertEntityEvent(&first, 50'000, kNetEventTearOff);
    game.InsertEntityEvent(&parent, 1'000, kNetEventTearOff);
    game.InsertEntityEvent(&second, 60'000, kNetEventTearOff);
    game.InsertEntityEvent(&parent, 70'000, kNetEventInit);
    EXPECT_EQ(parent.GetMultiplayerId(), NULL_ENTITY_MULTIPLAYER_ID);
    SetNetworkTime(5'000);

    game._ProcessEntityEvents(false);
    // The children come in the reverse of the order in which they were attached, and the parent
    // last. The child without the mark is not torn off.
    EXPECT_EQ(delegate.Hooks,
              (std::vector<std::string>{"OnTornOff.Second", "OnTornOff.First", "OnTornOff.Parent"}));
    EXPECT_FALSE(parent.NetworkEventMark);
    EXPECT_FALSE(first.NetworkEventMark);
    // Only the parent's later, not yet due event is left.
    ASSERT_EQ(game.GetSortedEntityEvents().Size(), 1);
    // The children's later tear-offs are gone too, since they have already been carried out; a
    // second run would report them twice.
    EXPECT_EQ(game.GetSortedEntityEvents()[0].Kind, kNetEventInit);
}

TEST_F(EntityListsTest, QueuedEventsWaitForTheNetworkTickAndDestructionDeletes)
{
    // Allocated with new and never deleted here, because applying the destroy event deletes it.
    auto doomed = new TestEntity("Doomed", &log);
    doomed->SetMultiplayerId(12);
    doomed->NetworkEventMark = true;
    TestEntity other("Other");
    other.SetMultiplayerId(13);
    game.QueueEntityEvent(&other, kNetEventInit);
    EXPECT_TRUE(game.IsEntityEventPending(13));
    EXPECT_FALSE(game.IsEntityEventPending(12));
    game.QueueEntityEvent(doomed, kNetEventDestroy);
    // The id is taken away as soon as the destruction is queued, before any event is applied.
    EXPECT_EQ(doomed->GetMultiplayerId(), NULL_ENTITY_MULTIPLAYER_ID);

    SetNetworkTime(100'000);
    game._ProcessEntityEvents(false);
    // Queued events have no place in the sorted list yet, so processing leaves them alone however
    // late the network time is.
    EXPECT_EQ(game.GetQueuedEntityEventCount(), 2);

    // Has to be set up while the entity is alive. It turns null on deletion, whereas the raw
    // pointer would dangle.
    SafePointer<Entity> watch(doomed);
    // Moves both events into the sorted list at the given time. The network clock already stands
    // at 100,000, so they are due in the very next pass.
    game._ScheduleQueuedEntityEvents(100'000);
    EXPECT_EQ(game.GetQueuedEntityEventCount(), 0);
    game._ProcessEntityEvents(false);
    EXPECT_TRUE(watch.IsNull());
    EXPECT_NE(std::find(log.begin(), log.end(), "Doomed.Commit0"), log.end()); // committed before applying
    EXPECT_EQ(game.GetSortedEntityEvents().Size(), 0);
    EXPECT_FALSE(game.IsEntityEventPending(13));
}

TEST_F(EntityListsTest, AClientKeepsOnlyTheTimedUpdate)
{
    fakes::FakeMultiplayer multiplayer;
    multiplayer.Client = true;
    game.SetMultiplayerEngine(&multiplayer);
    TestEntity entity("E");
    // The second argument is true here, unlike in the tests above, yet on a client the entity
    // joins only the timed list and gets no replication mark.
    game.RegisterUpdatingEntity(&entity, true);
    EXPECT_EQ(game.GetTimedEntityCount(), 1);
    EXPECT_EQ(game.GetReplicatedEntityCount(), 0);
    EXPECT_FALSE(entity.ReplicateThisTickMark);
}

TEST_F(EntityListsTest, SceneInitialisationSkipsCompoundPartsButTellsTheDelegate)
{
    TestEntity plain("Plain", &log);
    TestEntity part("Part", &log);
    part.SetFlags(ENTITYFLAG_PARTOFCOMPOUND);
    TestEntity special("Special", &log);
    special.SetFlags(ENTITYFLAG_NO_SCENE_INIT);

    // No entity is handed to the game; the pass finds those that exist. The two flags suppress
    // InitInGame only, so the delegate still hears of all three, in order of creation.
    game._InitSceneEntitiesInGame();
    EXPECT_EQ(log, (std::vector<std::string>{"Plain.InitInGame"}));
    EXPECT_EQ(delegate.Hooks, (std::vector<std::string>{"InitEntityScript.Plain", "InitEntityScript.Part",
                                                        "InitEntityScript.Special"}));
    EXPECT_FALSE(InitBatch::IsOpen()) << "the pass opened a batch and ran it";
}

TEST_F(EntityListsTest, AClientSceneLosesServerOnlyEntitiesBeforeAnyInitialisation)
{
    TestEntity shared("Shared", &log);
    // The game deletes this entity, so it must come from new and have no other owner.
    auto serverOnly = new TestEntity("ServerOnly", &log);
    serverOnly->LoadedClientSide = false;
    SafePointer<Entity> watch(serverOnly);

    ASSERT_TRUE(game.SwitchScene("Shelter", NEWSCENEREQUEST_NETWORKCLIENT));
    game._InitSceneEntitiesInGame();
    EXPECT_TRUE(watch.IsNull());
    // ServerOnly is absent from the log, which shows that it was deleted without ever being
    // initialised.
    EXPECT_EQ(log, (std::vector<std::string>{"Shared.InitInGame"}));
}

TEST(TriggerCheckQueueTest, RunsEachQueuedEntityOnceWhileArmed)
{
    std::vector<std::string> log;
    TriggerCheckQueue queue;
    TestEntity entity("E", &log);
    // An entity offered before arming is dropped, not kept for later.
    queue.Enqueue(&entity); // not armed yet
    EXPECT_EQ(queue.GetCount(), 0);

    queue.Arm();
    queue.Enqueue(&entity);
    // The mark set by the first call makes this one do nothing, so the check runs once.
    queue.Enqueue(&entity);
    EXPECT_EQ(queue.GetCount(), 1);
    queue.ProcessQueued();
    EXPECT_EQ(log, (std::vector<std::string>{"E.TriggerCheck"}));
    // Cleared after the run, which lets the entity be queued again below.
    EXPECT_FALSE(entity.TriggerCheckMark);

    queue.Enqueue(&entity);
    queue.Disarm(); // dropped without running
    queue.ProcessQueued();
    EXPECT_EQ(log.size(), 1u);
    // Dropping an entry must clear its mark as well, or the entity could never be queued again.
    EXPECT_FALSE(entity.TriggerCheckMark);
    EXPECT_FALSE(queue.IsArmed());
}
} // namespace
