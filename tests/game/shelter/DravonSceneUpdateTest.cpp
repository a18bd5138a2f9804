/*
 * Runs DravonScene against the game's global state and checks what a call leaves behind: entity
 * lists, the game system call log, move requests and the slowdown's progress. The fixture lays out
 * one room, starts a new scene over it and offers helpers that build entities; recorders write
 * into m_calls and spot components into m_moves, which a test reads after the scene has worked.
 * Parameters, gameplay timer, time multiplier and scavenge flag are global, so SetUp keeps the
 * parameter values and TearDown puts everything back. Logs are emptied just before a measured
 * step, so that setup work does not count.
 */
#include "app/game/Game.h"
#include "core/math/Matrix.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/RecordingComponent.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/movement/DravonCellDescriptor.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/movement/GraphRoomFixture.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

// The scene's frame over a real entity manager and a world built from a
// room: the order of its steps, dead slots, removals, the dead told to the
// campaign, the steps aside of crowding characters, sending a character off
// and the hit slowdown.
namespace sceneupdatetest
{
using Calls = std::vector<std::string>;
using graphfixture::At;
using graphfixture::WorldBox;

// A game entity that writes "<name>:Update" for every update and
// "<name>:Release" when it is destroyed.
class UpdateRecordingEntity : public DravonGameEntity
{
public:
    UpdateRecordingEntity(Calls& calls, const char* name) : m_calls(calls) { SetName(name); }
    void Init() override {}
    void AfterInit() override {}
    void OnAfterSceneInit() override {}
    void OnDayBegin() override {}
    void OnAfterDayBegin() override {}
    // The entry is written before the hook runs, so whatever the hook triggers in the scene is
    // logged after this update.
    void Update() override
    {
        m_calls.push_back(std::string(GetName().c_str()) + ":Update");
        if (m_onUpdate)
            m_onUpdate();
    }
    // Logged before the base call, while the name can still be read from an entity that has not
    // been torn down.
    void Release() override
    {
        m_calls.push_back(std::string(GetName().c_str()) + ":Release");
        DravonGameEntity::Release();
    }

    // Optional, and empty by default. It runs inside the scene's update loop, which lets a test
    // change the scene in the middle of a frame.
    std::function<void()> m_onUpdate;

private:
    // Refers to the fixture's list and is written to even on release, so the entity has to be gone
    // before the fixture is.
    Calls& m_calls;
};

// Answers the walking node it stands on and its conflict priority, and
// keeps the move requests it is sent.
class SceneUpdateSpot : public DravonComponent
{
public:
    // The priority query has no branch in the handler: its payload stays as the sender filled it,
    // so two of these characters do not differ in priority through this component.
    SceneUpdateSpot(i32 node, std::vector<DravonMoveRequest>& moves) : m_node(node), m_moves(moves)
    {
        SubscribeTo(DRAVON_EVENT_GETOCCUPIEDWALKINGNODE);
        SubscribeTo(DRAVON_EVENT_GETCONCLICTRESOLUTIONPRIORITY);
        SubscribeTo(DRAVON_EVENT_GOTOCELL);
    }
    // The event decides what the payload is: an i32 to fill in for the node query, a request to
    // read for the move. The request is copied into the list, so it outlives the call. The node is
    // never changed by a move, so a character told to step aside still reports its old node in the
    // next frame.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_GETOCCUPIEDWALKINGNODE)
            *static_cast<i32*>(payload) = m_node;
        if (eventId == DRAVON_EVENT_GOTOCELL)
            m_moves.push_back(*static_cast<const DravonMoveRequest*>(payload));
    }

private:
    i32 m_node;
    std::vector<DravonMoveRequest>& m_moves;
};

// A yard (x 0 to 620, z 0 to 10, depth 0 to 2) as the running scene's world.
class SceneUpdate : public graphfixture::GraphRoomTest
{
protected:
    // The room is added before the scene starts, and the world pointer is taken from the started
    // scene. The call log is cleared last, which drops the calls made by this setup.
    void SetUp() override
    {
        GraphRoomTest::SetUp();
        const DravonMainParams& params = GetDravonMainParams();
        // Copies are taken before the ambient interval is overwritten below; taken later, the
        // saved value would be the test's 0 and TearDown would leave it in place for other tests.
        m_saved.ambientInterval = params.m_ambientEffectTimeInterval;
        m_saved.disableResolving = params.m_disableDwellerResolvingPosition;
        m_saved.slowdown = params.m_enableSlowdownOnDwellerHit;
        m_saved.fadeIn = params.m_slowdownOnDwellerHitFadeInTime;
        m_saved.duration = params.m_slowdownOnDwellerHitDurationTime;
        GetDravonMainParams().m_ambientEffectTimeInterval = 0.0f;
        GetGame().GetGameplayTimer().Reset();
        AddRoom("Yard", WorldBox(0, 0, 0, 620, 2, 10));
        m_scene = &DravonScene::StartNew();
        m_world = m_scene->GetDravonObject();
        ClearGameSystemCalls();
    }
    // The base fixture is torn down while the test's parameters still hold; then a fresh scene
    // replaces the one the test filled, and the parameters, timer and time multiplier go back. The
    // multiplier matters after a slowdown test, which could otherwise leave later tests with
    // scaled time. The log is cleared at the end because the teardown may itself add calls.
    void TearDown() override
    {
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GraphRoomTest::TearDown();
        DravonScene::StartNew();
        DravonMainParams& params = GetDravonMainParams();
        params.m_ambientEffectTimeInterval = m_saved.ambientInterval;
        params.m_disableDwellerResolvingPosition = m_saved.disableResolving;
        params.m_enableSlowdownOnDwellerHit = m_saved.slowdown;
        params.m_slowdownOnDwellerHitFadeInTime = m_saved.fadeIn;
        params.m_slowdownOnDwellerHitDurationTime = m_saved.duration;
        GetGame().GetGameplayTimer().Reset();
        GetGame().SetTimeMultiplier(1.0f, 0.0f);
        ClearGameSystemCalls();
    }

    // The entity is hung under the manager's root and then listed in the scene, which is what gets
    // it updated. Tests do not delete the pointer: it goes through the manager's DestroyEntity or
    // the scene's kill list.
    UpdateRecordingEntity* AddRecorder(const char* name)
    {
        auto* entity = new UpdateRecordingEntity(m_calls, name);
        entity->SetParent(GetEntityManager().GetRootEntity());
        m_scene->AddEntity(entity);
        return entity;
    }
    // A plain game entity of the manager, at (x, 1, z).
    DravonGameEntity* AddCharacter(const char* name, float x, float z)
    {
        auto* character = new DravonGameEntity();
        character->SetName(name);
        character->SetParent(GetEntityManager().GetRootEntity());
        // Row 3 of the matrix holds the position; rows 0 to 2 stay those of the identity, so the
        // character starts unrotated. It is not put in a scene list here: the caller picks
        // AddDweller, AddEnemy or neither.
        Matrix place = Matrix::ONE;
        place[3] = At(x, 1.0f, z);
        character->SetGlobalLocationMatrix(place);
        return character;
    }
    // A character on `node` that steps aside when it must.
    DravonGameEntity* AddSpotCharacter(const char* name, float x, i32 node)
    {
        // The node is given apart from x, so two characters a little apart can claim the same
        // node, as with x 10 and 10.5 both on the porch.
        DravonGameEntity* character = AddCharacter(name, x, 0.0f);
        character->AddComponent(new SceneUpdateSpot(node, m_moves));
        character->SetResolvePositionConflicts(true);
        return character;
    }
    // Height 1 is the height AddCharacter uses, so nodes and characters lie on one level.
    i32 Node(float x, float z) { return m_world->FindOrCreateNode(x, 1.0f, z); }
    // Writes one link per direction, a to b and then b to a. Both ids must name existing nodes
    // with a free link slot, since neither is checked.
    void Link(i32 a, i32 b)
    {
        for (const auto& [from, to] : {std::pair<i32, i32>{a, b}, std::pair<i32, i32>{b, a}})
        {
            DravonWalkingNode& node = *m_world->GetNode(from);
            DravonWalkingLink& link = node.Links[node.LinkCount++];
            // Resets the slot first, so that fields not set here hold their defaults and nothing
            // left from earlier use.
            link = DravonWalkingLink();
            link.Target = to;
            link.Type = DRAVON_LINKKIND_SIMPLE;
        }
    }
    // Swapping empties the list without replacing the vector object, so the reference held by each
    // recorder stays valid and later entries start from zero.
    Calls TakeCalls()
    {
        Calls taken;
        taken.swap(m_calls);
        return taken;
    }
    // Compares text and not pointers, because the log holds C strings and equal names need not
    // share an address.
    static i32 CallsOf(const char* call)
    {
        i32 count = 0;
        for (const char* recorded : GetGameSystemCalls())
            count += std::string(recorded) == call ? 1 : 0;
        return count;
    }
    // A slot whose entity is gone shows as "-", so a list that still carries dead slots differs
    // from a compacted one in both length and content.
    std::vector<std::string> NamesOf(const DynarraySafe<SafePointer<DravonGameEntity>>& list) const
    {
        std::vector<std::string> names;
        for (const SafePointer<DravonGameEntity>& slot : list)
            names.push_back(slot.Get() != nullptr ? slot.Get()->GetName().c_str() : "-");
        return names;
    }

    DravonScene* m_scene = nullptr;
    Dravon* m_world = nullptr;
    Calls m_calls;
    std::vector<DravonMoveRequest> m_moves;
    struct
    {
        float ambientInterval = 0.0f;
        bool disableResolving = false;
        bool slowdown = false;
        float fadeIn = 0.0f;
        float duration = 0.0f;
    } m_saved;
};
} // namespace sceneupdatetest

using namespace sceneupdatetest;

// The list starts as Yard, Cook, Guard, Medic, Scout. With the Guard gone, slot 2 is empty, so
// Scout moves from the end into it and is updated there, before Medic in slot 3. Skipping the
// refilled slot would lose Scout's update; keeping the old last slot would update Scout twice.
TEST_F(SceneUpdate, ADeadSlotTakesTheLastEntityWhichIsStillUpdatedOnce)
{
    AddRecorder("Cook");
    UpdateRecordingEntity* guard = AddRecorder("Guard");
    AddRecorder("Medic");
    AddRecorder("Scout");
    GetEntityManager().DestroyEntity(guard);
    // Drops the "Guard:Release" entry, which would otherwise stand before the updates.
    TakeCalls();

    m_scene->UpdateScene();
    EXPECT_EQ(TakeCalls(), (Calls{"Cook:Update", "Scout:Update", "Medic:Update"}));
    EXPECT_EQ(NamesOf(m_scene->GetGameEntities()),
              (std::vector<std::string>{"Yard", "Cook", "Scout", "Medic"}));

    // The last slot going empty just shortens the list.
    GetEntityManager().DestroyEntity(GetEntityManager().FindEntityByName("Medic"));
    TakeCalls();
    m_scene->UpdateScene();
    EXPECT_EQ(TakeCalls(), (Calls{"Cook:Update", "Scout:Update"}));
    EXPECT_EQ(NamesOf(m_scene->GetGameEntities()), (std::vector<std::string>{"Yard", "Cook", "Scout"}));
}

TEST_F(SceneUpdate, TheKillListLeavesItsCellsIsDestroyedAfterTheUpdatesAndRefreshesTheRooms)
{
    UpdateRecordingEntity* cook = AddRecorder("Cook");
    UpdateRecordingEntity* scout = AddRecorder("Scout");
    DravonGameEntity* watcher = AddCharacter("Watcher", 20.0f, 5.0f);
    Calls heard;
    // The watcher shares the cook's cell and so hears who leaves it. It is not in the scene's
    // entity list, which is why only the Yard remains there at the end.
    watcher->AddComponent(new RecordingComponent(heard, "Watcher", {DRAVON_EVENT_DWELLERLEAVESROOM}));
    m_world->EnterCell(watcher, 20.0f, 5.0f);
    m_world->EnterCell(cook, 20.0f, 5.0f);
    DravonCellDescriptor* cell = cook->GetCurrentCell();
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->Occupants.Size(), 2);
    // The scout schedules itself while it updates, as a used-up item does;
    // once gone, it schedules the cook, which waits for the next frame.
    scout->m_onUpdate = [&] { m_scene->ScheduleKill(scout); };
    // The cook is scheduled before the frame and the scout during it. Both still get their update,
    // and both are released in this same frame, in the order they were scheduled.
    m_scene->ScheduleKill(cook);
    TakeCalls();
    ClearGameSystemCalls();

    m_scene->UpdateScene();
    EXPECT_EQ(TakeCalls(), (Calls{"Cook:Update", "Scout:Update", "Cook:Release", "Scout:Release"}));
    EXPECT_EQ(heard, Calls{"Watcher:2"}) << "the cook left its cell once";
    ASSERT_EQ(cell->Occupants.Size(), 1);
    EXPECT_EQ(cell->Occupants[0].Get(), watcher);
    // Two entities were removed, yet the rooms are refreshed once: the refresh belongs to the
    // frame's removals as a whole.
    EXPECT_EQ(CallsOf("DravonScene::UpdateRoomOccupation"), 1);
    EXPECT_EQ(NamesOf(m_scene->GetGameEntities()), std::vector<std::string>{"Yard"});

    // Nothing scheduled: no refresh.
    ClearGameSystemCalls();
    m_scene->UpdateScene();
    EXPECT_EQ(CallsOf("DravonScene::UpdateRoomOccupation"), 0);
}

TEST_F(SceneUpdate, EveryFrameTellsTheCampaignOfDeadDwellersAndRunsTheHeatOutsideAScavenge)
{
    DravonGameEntity* alive = AddCharacter("Marta", 10.0f, 0.0f);
    DravonGameEntity* dead = AddCharacter("Boris", 12.0f, 0.0f);
    m_scene->AddDweller(alive);
    m_scene->AddDweller(dead);
    // Reads as null once the entity is destroyed, so the check below does not touch the freed
    // dweller.
    const SafePointer<DravonGameEntity> watched(dead);
    dead->SilentDie();
    ClearGameSystemCalls();

    m_scene->UpdateScene();
    // Told before the dead dweller's own removal, which SilentDie asked for.
    const Dynarray<const char*>& calls = GetGameSystemCalls();
    // Other calls may stand between these three, so they are filtered out. Comparing the whole
    // list also proves that each of the three was made exactly once.
    std::vector<std::string> order;
    for (const char* call : calls)
    {
        const std::string name(call);
        if (name == "DravonGlobalState::ForgetDeadDweller" || name == "DravonScene::UpdateRoomOccupation" ||
            name == "DravonScene::UpdateHeat")
            order.push_back(name);
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"DravonGlobalState::ForgetDeadDweller",
                                        "DravonScene::UpdateRoomOccupation", "DravonScene::UpdateHeat"}));
    EXPECT_TRUE(watched.IsNull());
    EXPECT_EQ(m_scene->GetDwellerCount(), 1);

    // By this frame the dead dweller has been removed, so the campaign has nobody to be told of,
    // and the scavenge flag alone accounts for the missing heat.
    GetDravonGameDelegate().SetScavengeForTesting(true);
    ClearGameSystemCalls();
    m_scene->UpdateScene();
    EXPECT_EQ(CallsOf("DravonScene::UpdateHeat"), 0) << "a scavenge location has no shelter heat";
    EXPECT_EQ(CallsOf("DravonGlobalState::ForgetDeadDweller"), 0);
}

// The graph has two separate pairs, 10 to 12 and 30 to 32, so each crowded node has one neighbour
// and the destination is certain. Marta goes to (12, 1, 0) and the raider to (32, 1, 0). Both are
// turned beforehand, so that keeping the facing and dropping it give different matrices.
TEST_F(SceneUpdate, CrowdingCharactersStepAsideQueuedBehindTheirAnimation)
{
    const i32 porch = Node(10.0f, 0.0f);
    const i32 hall = Node(12.0f, 0.0f);
    Link(porch, hall);
    const i32 cellar = Node(30.0f, 0.0f);
    const i32 stairs = Node(32.0f, 0.0f);
    Link(cellar, stairs);
    // Of two equals on one node the later keeps it: the first steps aside.
    DravonGameEntity* marta = AddSpotCharacter("Marta", 10.0f, porch);
    marta->SetGlobalRotation(Vector(0.0f, 0.0f, 180.0f, 0.0f));
    m_scene->AddDweller(marta);
    m_scene->AddDweller(AddSpotCharacter("Boris", 10.5f, porch));
    DravonGameEntity* raider = AddSpotCharacter("Raider", 30.0f, cellar);
    raider->SetGlobalRotation(Vector(0.0f, 0.0f, 90.0f, 0.0f));
    m_scene->AddEnemy(raider);
    m_scene->AddEnemy(AddSpotCharacter("Dog", 30.5f, cellar));

    m_scene->UpdateScene();
    ASSERT_EQ(m_moves.size(), 2u);
    // Points into m_moves, as does the enemy reference below; neither may be used after the list
    // is cleared or grows.
    const DravonMoveRequest& dweller = m_moves[0];
    EXPECT_TRUE(dweller.QueueSimpleAnimation);
    Matrix facingBack;
    facingBack.LoadComplexTransformation(At(12.0f, 1.0f, 0.0f), Vector(0.0f, 0.0f, 180.0f, 0.0f),
                                         Vector(1.0f, 1.0f, 1.0f, 0.0f));
    for (int row = 0; row < 4; ++row)
    {
        SCOPED_TRACE(row);
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(dweller.DestinationTransform[row][column], facingBack[row][column], 1e-5f)
                << "a dweller keeps its facing (here its own: it has no mesh)";
    }
    const DravonMoveRequest& enemy = m_moves[1];
    EXPECT_TRUE(enemy.QueueSimpleAnimation);
    Matrix translation;
    translation.LoadTranslation(32.0f, 1.0f, 0.0f);
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
            EXPECT_FLOAT_EQ(enemy.DestinationTransform[row][column], translation[row][column])
                << "an enemy goes to the bare translation";
    }

    // Characters with their switch off, or the main switch, move nobody.
    m_moves.clear();
    // The partners keep their switch on and still do not move, since they are the ones that hold
    // the nodes.
    marta->SetResolvePositionConflicts(false);
    raider->SetResolvePositionConflicts(false);
    m_scene->UpdateScene();
    EXPECT_TRUE(m_moves.empty());
    // Switched on again first, so that the main switch alone can explain the empty list that
    // follows.
    marta->SetResolvePositionConflicts(true);
    raider->SetResolvePositionConflicts(true);
    GetDravonMainParams().m_disableDwellerResolvingPosition = true;
    m_scene->UpdateScene();
    EXPECT_TRUE(m_moves.empty());
}

// No frame runs here: the request reaches the character within the call itself. A null character
// is passed over, which leaves one request for two calls.
TEST_F(SceneUpdate, SendCharacterToQueuesABareTranslation)
{
    DravonGameEntity* scout = AddSpotCharacter("Scout", 10.0f, -1);
    m_scene->SendCharacterTo(scout, At(4.0f, 1.0f, 8.0f));
    m_scene->SendCharacterTo(nullptr, At(4.0f, 1.0f, 8.0f));
    ASSERT_EQ(m_moves.size(), 1u);
    EXPECT_TRUE(m_moves[0].QueueSimpleAnimation);
    EXPECT_EQ(m_moves[0].DestinationTransform[3], At(4.0f, 1.0f, 8.0f));
    EXPECT_EQ(m_moves[0].DestinationTransform[0], Vector(1.0f, 0.0f, 0.0f, 0.0f));
}

// The limit is fade-in plus duration, 0.25 + 1.0 = 1.25 real seconds. Each step adds gameplay time
// divided by time scale, 0.25 / 0.5 = 0.5, so two steps reach 1.0 and the third reaches 1.5 and
// ends it.
TEST_F(SceneUpdate, TheSlowdownLastsItsTimeInRealSecondsOrUntilOneSideIsGone)
{
    DravonMainParams& params = GetDravonMainParams();
    params.m_slowdownOnDwellerHitFadeInTime = 0.25f;
    params.m_slowdownOnDwellerHitDurationTime = 1.0f;
    DravonGameEntity* raider = AddCharacter("Raider", 10.0f, 0.0f);
    DravonGameEntity* marta = AddCharacter("Marta", 12.0f, 0.0f);
    DravonGameEntity* boris = AddCharacter("Boris", 14.0f, 0.0f);

    // Switched off, a hit changes nothing.
    params.m_enableSlowdownOnDwellerHit = false;
    m_scene->BeginDwellerHitSlowdown(raider, marta);
    EXPECT_FALSE(m_scene->IsSlowdownActive());
    EXPECT_TRUE(m_scene->GetSlowdownTargets().IsEmpty());

    params.m_enableSlowdownOnDwellerHit = true;
    m_scene->BeginDwellerHitSlowdown(raider, marta);
    m_scene->BeginDwellerHitSlowdown(raider, boris);
    // A hit with no shooter adds nothing, and the raider's second hit does not list him twice.
    m_scene->BeginDwellerHitSlowdown(nullptr, marta);
    EXPECT_TRUE(m_scene->IsSlowdownActive());
    EXPECT_EQ(NamesOf(m_scene->GetSlowdownShooters()), std::vector<std::string>{"Raider"});
    EXPECT_EQ(NamesOf(m_scene->GetSlowdownTargets()), (std::vector<std::string>{"Marta", "Boris"}));

    // Half-speed frames of 0.25 gameplay seconds are 0.5 real seconds.
    m_scene->UpdateDwellerHitSlowdown(0.25f, 0.5f);
    m_scene->UpdateDwellerHitSlowdown(0.25f, 0.5f);
    EXPECT_FLOAT_EQ(m_scene->GetSlowdownElapsed(), 1.0f);
    EXPECT_TRUE(m_scene->IsSlowdownActive());
    m_scene->UpdateDwellerHitSlowdown(0.25f, 0.5f);
    EXPECT_FALSE(m_scene->IsSlowdownActive()) << "fade-in and duration passed";
    EXPECT_TRUE(m_scene->GetSlowdownShooters().IsEmpty());
    EXPECT_TRUE(m_scene->GetSlowdownTargets().IsEmpty());

    // Early end: the targets die or go, one after the other; through the
    // scene's frame on the gameplay clock.
    m_scene->BeginDwellerHitSlowdown(raider, marta);
    m_scene->BeginDwellerHitSlowdown(raider, boris);
    EXPECT_FLOAT_EQ(m_scene->GetSlowdownElapsed(), 0.0f) << "a new hit starts the count again";
    // Marta leaves by dying and Boris by being destroyed, so both ways of losing a target are
    // covered. The slowdown goes on while one target is left.
    marta->SilentDie();
    GetGame().GetGameplayTimer().Tick(0.1f);
    m_scene->UpdateScene();
    EXPECT_TRUE(m_scene->IsSlowdownActive());
    EXPECT_EQ(NamesOf(m_scene->GetSlowdownTargets()), std::vector<std::string>{"Boris"});
    GetEntityManager().DestroyEntity(boris);
    m_scene->UpdateScene();
    EXPECT_FALSE(m_scene->IsSlowdownActive()) << "nobody hit is left";
}

// A NaN from 0 / 0 would stay in the sum and make each comparison with the limit false. The
// slowdown would then look active as expected, so the elapsed time is checked as well.
TEST_F(SceneUpdate, FrozenTimeNeverEndsTheSlowdown)
{
    GetDravonMainParams().m_enableSlowdownOnDwellerHit = true;
    DravonGameEntity* raider = AddCharacter("Raider", 10.0f, 0.0f);
    DravonGameEntity* marta = AddCharacter("Marta", 12.0f, 0.0f);
    m_scene->BeginDwellerHitSlowdown(raider, marta);
    for (int frame = 0; frame < 1000; ++frame)
    {
        // A time scale of 0 steps 0 gameplay seconds: no 0 / 0.
        m_scene->UpdateDwellerHitSlowdown(0.0f, 0.0f);
        // A paused gameplay clock at a live scale.
        m_scene->UpdateDwellerHitSlowdown(0.0f, 1.0f);
    }
    EXPECT_TRUE(m_scene->IsSlowdownActive());
    EXPECT_EQ(m_scene->GetSlowdownElapsed(), 0.0f);
    EXPECT_FALSE(std::isnan(m_scene->GetSlowdownElapsed()));
}
