/*
 * Drives a scene over the global entity manager with entities that log each hook into one shared
 * list, so a single comparison checks both who was called and in what order. Entities are placed
 * under the manager's root before StartNew, which gathers them and runs their set-up hooks. Tests
 * then drain the list and trigger one step at a time: a day, an update, a drawing pass or a
 * removal. The system calls made by the scene itself go to a separate global log, which the
 * fixture clears around each test.
 */
#include "game/shelter/DravonScene.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/GameSystemCallLog.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The running scene's stand-in over the program's entity manager: which
// entities it takes, the order of its set-up and first day, its updates and
// its removals.
namespace
{
// A game entity that writes "<name>:<hook>" into a shared list for every
// hook the scene calls on it.
class RecordingGameEntity : public DravonGameEntity
{
public:
    // The name is set at once because every record is prefixed with it.
    RecordingGameEntity(std::vector<std::string>& calls, const char* name) : m_calls(calls) { SetName(name); }
    void Init() override { Record("Init"); }
    void AfterInit() override { Record("AfterInit"); }
    void OnAfterSceneInit() override { Record("OnAfterSceneInit"); }
    void OnDayBegin() override { Record("OnDayBegin"); }
    void OnAfterDayBegin() override { Record("OnAfterDayBegin"); }
    void Update() override { Record("Update"); }
    // Recorded as "PostRender", not under the method's own name; this is the hook
    // DrawSceneOverlays reaches.
    void OnRoomHook() override { Record("PostRender"); }
    // Records before handing on to the base class, while the entity's name is still intact.
    void Release() override
    {
        Record("Release");
        DravonGameEntity::Release();
    }

private:
    void Record(const char* hook) { m_calls.push_back(std::string(GetName().c_str()) + ":" + hook); }
    std::vector<std::string>& m_calls;
};

class DravonSceneRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        // The outsider never gets a parent, so the fixture deletes it itself. In tests that make
        // none the pointer is null and the delete does nothing.
        delete m_outsider;
        Manager.Close();
        // No scene of this test outlives it.
        DravonScene::StartNew();
        // Must follow StartNew, which writes to this log itself; the other way round its entries
        // would be left behind.
        ClearGameSystemCalls();
    }

    // A recording game entity under `parent` (null: the scene root).
    RecordingGameEntity* Add(const char* name, Entity* parent = nullptr)
    {
        // An entity has to be added before StartNew to take part in the set-up.
        auto* entity = new RecordingGameEntity(m_calls, name);
        entity->SetParent(parent != nullptr ? parent : Manager.GetRootEntity());
        return entity;
    }
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> calls;
        calls.swap(m_calls);
        return calls;
    }

    EntityManager& Manager = GetEntityManager();
    std::vector<std::string> m_calls;
    RecordingGameEntity* m_outsider = nullptr;
};

using Calls = std::vector<std::string>;
} // namespace

TEST_F(DravonSceneRun, SetsUpEveryGameEntityOfTheSceneHookByHookAndBeginsNoDay)
{
    Add("Resident");
    RecordingGameEntity* guard = Add("Guard");
    // A child of another entity is taken as well, and comes after its parent in every round.
    Add("Helper", guard);
    // Not in the scene: no part of its set-up.
    m_outsider = new RecordingGameEntity(m_calls, "Outsider");

    DravonScene& scene = DravonScene::StartNew();

    // Each hook runs over all entities before the next hook starts, so an AfterInit can count on
    // every Init being done, the child's included.
    EXPECT_EQ(TakeCalls(), (Calls{"Resident:Init", "Guard:Init", "Helper:Init", "Resident:AfterInit",
                                  "Guard:AfterInit", "Helper:AfterInit", "Resident:OnAfterSceneInit",
                                  "Guard:OnAfterSceneInit", "Helper:OnAfterSceneInit"}))
        << "the morning's flow begins the day, once";
    EXPECT_EQ(scene.GetCurrentDay(), 0u) << "a new game's day 0: the before-day sequence counts the first";
    EXPECT_EQ(scene.GetGameEntities().Size(), 3);
    const Dynarray<const char*>& recorded = GetGameSystemCalls();
    const std::vector<std::string> expected = {"DravonScene::Create",
                                               "DravonScene::InitScene",
                                               "DravonScene::RecalculateComfortFromInventory",
                                               "DravonCustomContentManager::ReleaseCustomPortraits",
                                               "DravonSpeakableCommentsConfig::ResetRuntime",
                                               "DravonDilemmasConfig::PrepareForScene",
                                               "DravonScene::UpdateRoomOccupation"};
    // Copied into strings so that the texts are compared, not the addresses of the character
    // pointers.
    EXPECT_EQ(std::vector<std::string>(recorded.begin(), recorded.end()), expected);

    // Goes from day 0 straight to day 2 and still runs each day hook once per entity, not once per
    // day passed.
    scene.AdvanceCharactersToDay(2);
    EXPECT_EQ(scene.GetCurrentDay(), 2u);
    EXPECT_EQ(TakeCalls(),
              (Calls{"Resident:OnDayBegin", "Guard:OnDayBegin", "Helper:OnDayBegin",
                     "Resident:OnAfterDayBegin", "Guard:OnAfterDayBegin", "Helper:OnAfterDayBegin"}));

    // Started again (a scene switch or a continued game), a scene goes on
    // with the campaign's day.
    EXPECT_EQ(DravonScene::StartNew().GetCurrentDay(), 2u);
}

TEST_F(DravonSceneRun, RemovesAScheduledEntityOnceThroughItsReleaseAfterTheNextUpdatesOfAll)
{
    Add("Resident");
    RecordingGameEntity* guard = Add("Guard");
    DravonScene& scene = DravonScene::StartNew();
    TakeCalls();

    scene.ScheduleKill(guard);
    // Scheduling the same entity twice must still lead to a single Release.
    scene.ScheduleKill(guard);
    EXPECT_TRUE(scene.IsScheduledForKill(guard));
    EXPECT_EQ(TakeCalls(), Calls{}) << "the removal waits for the update";

    // The guard gets its Update in this pass before it is released. Only afterwards is it gone
    // from both the entity manager and the scene's list, leaving one entity.
    scene.UpdateScene();
    EXPECT_EQ(TakeCalls(), (Calls{"Resident:Update", "Guard:Update", "Guard:Release"}));
    EXPECT_EQ(Manager.FindEntityByName("Guard"), nullptr);
    EXPECT_EQ(scene.GetGameEntities().Size(), 1);

    scene.UpdateScene();
    EXPECT_EQ(TakeCalls(), Calls{"Resident:Update"});
}

TEST_F(DravonSceneRun, UpdatesAndDrawsOnlyTheEntitiesStillAlive)
{
    RecordingGameEntity* resident = Add("Resident");
    Add("Guard");
    DravonScene& scene = DravonScene::StartNew();
    // Registered as a dweller too, so that the count of 0 at the end shows the dweller list
    // letting go of it.
    scene.AddDweller(resident);
    TakeCalls();

    scene.UpdateScene();
    scene.DrawSceneOverlays();
    EXPECT_EQ(TakeCalls(),
              (Calls{"Resident:Update", "Guard:Update", "Resident:PostRender", "Guard:PostRender"}));

    // Destroyed by someone else: the scene's slot and dweller go empty.
    Manager.DestroyEntity(resident);
    // Drops whatever the destruction itself recorded.
    TakeCalls();
    // Drawing comes first on purpose of the check: it meets the emptied slot before any update has
    // run, and has to skip it unaided.
    scene.DrawSceneOverlays();
    scene.UpdateScene();
    EXPECT_EQ(TakeCalls(), (Calls{"Guard:PostRender", "Guard:Update"}));
    EXPECT_EQ(scene.GetGameEntities().Size(), 1);
    EXPECT_EQ(scene.GetDwellerCount(), 0);
}

TEST_F(DravonSceneRun, RemembersDeathsAndHasNoLocationState)
{
    RecordingGameEntity* guard = Add("Guard");
    DravonScene& scene = DravonScene::StartNew();
    // Reporting a death stores the entity together with its cause, and the entity can still be
    // reached through the record.
    scene.OnEntityDied(guard, NameString("Hunger"));
    ASSERT_EQ(scene.GetDeaths().Size(), 1);
    EXPECT_EQ(scene.GetDeaths()[0].entity.Get(), guard);
    EXPECT_EQ(scene.GetDeaths()[0].cause, NameString("Hunger"));
    EXPECT_EQ(scene.GetLocationState(), nullptr);

    // Spawn points are kept in a list of their own and lead back to the entity that was added.
    scene.AddSpawnPoint(guard);
    ASSERT_EQ(scene.GetSpawnPoints().Size(), 1);
    EXPECT_EQ(scene.GetSpawnPoints()[0].Get(), guard);
}
