// Entering and leaving a scavenge location over the sample data's real
// templates: a small location of an entrance, a raider and a box, loaded
// afresh for every visit as a scene file would be, with a scene script that
// records the campaign's hooks. Also the location states of a new game over
// the sample's location pack.
#include "core/math/Matrix.h"
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonLootGeneratorListConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/layers/EntityLayer.h"
#include "scene/layers/EntityLayerSystem.h"
#include "script/LuaWrapper.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace scavengelocationvisitstest
{
// The first GUID names a template, the other three name entities. Enter asks for an entity
// kScavenger built from the template kDweller, while LoadDepot gives the raider and the box their
// GUIDs at each load.
constexpr const char* kDweller = "5A1E7C30-0B4D-4E21-9A6F-3C2D8E0F1203";
constexpr const char* kScavenger = "0D0D0D0D-1111-4222-8333-444455556666";
constexpr const char* kRaider = "0E0E0E0E-1111-4222-8333-444455556666";
constexpr const char* kBox = "0F0F0F0F-1111-4222-8333-444455556666";
// The log is searched for exactly this text, so a change of the logged wording has to be made here
// as well.
constexpr const char* kEntranceMissingLine =
    "Cannot find entitiy named 'Entrance'. It's required by the scavenging system";

SimpleGUID VisitsGUID(const char* text)
{
    SimpleGUID guid;
    guid.FromString(text);
    return guid;
}

class ScavengeLocationVisits : public BuiltDataFixture
{
protected:
    // The order matters: the item configuration is loaded from the data mounted just before, and
    // the script below adds methods to DravonScene, a table that has to exist in the Lua state by
    // then.
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
        GetDravonGlobalState().Clear();
        DravonScene::DestroyRunning();
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        // Each hook appends its name and its arguments to one global string, so a single
        // comparison checks which hooks ran, in what order and with what flags. The colon form
        // takes the scene as a hidden self, so `first` is the first argument after it.
        ASSERT_TRUE(g_luaWrapper.ExecuteString(
            "hooks = ''\n"
            "function DravonScene:OnBeforeInit(first, second)\n"
            "  hooks = hooks .. 'OnBeforeInit ' .. tostring(first) .. ' ' .. tostring(second) .. ';'\n"
            "end\n"
            "function DravonScene:Init() hooks = hooks .. 'Init;' end\n"
            "function DravonScene:OnAfterInit(first)\n"
            "  hooks = hooks .. 'OnAfterInit ' .. tostring(first) .. ';'\n"
            "end\n"
            "function DravonScene:OnSaveScavengeState() hooks = hooks .. 'OnSaveScavengeState;' end\n"));
    }
    // The scene is released while the script state and the configurations are still there, then
    // the queued render tasks are flushed, and the mounted data goes last with the base fixture.
    void TearDown() override
    {
        m_scene.reset();
        RenderTaskStream::FlushTasks(true);
        g_luaWrapper.Close();
        GetDravonGlobalState().Clear();
        GetDravonItemConfig().Reset();
        GetDravonLootGeneratorListConfig().Reset();
        BuiltDataFixture::TearDown();
    }

    // The location's scene as its file holds it: the entrance (unless left
    // out), the raider and a box of `boxStacks` stacks, each entity under
    // its fixed GUID; then a scene not yet started over it.
    void LoadDepot(bool withEntrance, i32 boxStacks)
    {
        m_scene.reset();
        Manager.NewScene();
        if (withEntrance)
        {
            Entity* entrance = Manager.CreateEntityInGame("HelperObjects/Empty", nullptr, Matrix::ONE, 0);
            ASSERT_NE(entrance, nullptr) << m_log.All();
            // The entry finds the place for the scavenger by this name.
            entrance->SetName("Entrance");
            entrance->SetGlobalPosition(m_entrance);
        }
        Entity* raider = Manager.CreateEntityInGame("Characters/RaiderEntity", nullptr, Matrix::ONE, 0);
        ASSERT_NE(raider, nullptr) << m_log.All();
        // Dead enemies are remembered by GUID, so the newly created raider must carry the same one
        // at each load to be recognised as the one killed before.
        raider->SetGUID(VisitsGUID(kRaider));
        Entity* box = Manager.CreateEntityInGame("Shelter/SearchBox", nullptr, Matrix::ONE, 0);
        ASSERT_NE(box, nullptr) << m_log.All();
        box->SetGUID(VisitsGUID(kBox));
        DravonInventoryContainer& stock = DravonItemEntity::From(box)->GetEquipmentContainer();
        // Whatever the template put in the box is dropped, so that it holds just the stacks asked
        // for.
        stock.GetElements().Clear();
        const char* const kinds[] = {"Wood", "Vegetables", "Coffee", "Cigarettes"};
        // AddNewElement answers with an index, and a negative one means that nothing was added.
        // The modulo keeps the index inside the four kinds when more stacks are asked for.
        for (i32 i = 0; i < boxStacks; ++i)
            ASSERT_GE(stock.AddNewElement(NameString(kinds[i % 4]), 1), 0);
        m_scene = std::make_unique<DravonScene>();
    }
    // Sending nobody means passing two null GUIDs, for the entity and for its template. The 40 is
    // the scavenge time that the first test reads back.
    void Enter(bool sendScavenger = true)
    {
        GetDravonGlobalState().EnterScavengeLocation(m_depot, 40.0f,
                                                     sendScavenger ? VisitsGUID(kScavenger) : SimpleGUID(),
                                                     sendScavenger ? VisitsGUID(kDweller) : SimpleGUID());
    }
    // Reading also empties the record, so each call gives only the hooks since the last one. The
    // text is copied before the pop, as Lua may free a string that is no longer on its stack.
    static std::string TakeHooks()
    {
        if (!g_luaWrapper.ExecuteString("local h = hooks; hooks = ''; return h", 1))
            return "<script failed>";
        std::string hooks = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        return hooks;
    }
    // Null until an entry or a leave has created the state. It is looked up afresh at each call,
    // so no pointer is kept while states are being added.
    DravonScavengeLocationState* Depot() { return GetDravonGlobalState().FindScavengeSceneState(m_depot); }

    const NameString m_depot{"Depot"};
    const Vector m_entrance{6.0f, 0.0f, 4.0f, 1.0f};
    std::unique_ptr<DravonScene> m_scene;
    LogCapture m_log;
};

TEST_F(ScavengeLocationVisits, AFirstVisitCreatesTheStatePlacesTheScavengerAndCountsTheItems)
{
    LoadDepot(true, 3);
    // New entities would go to another active layer.
    EntityLayerSystem* layers = Manager.GetLayerSystem();
    ASSERT_NE(layers, nullptr);
    auto* night = new EntityLayer();
    night->SetName("Night");
    night->SetId(7);
    ASSERT_TRUE(layers->GetRoot().AddLayer(night));
    layers->SetActiveLayerId(7);

    Enter();

    // The second flag of OnBeforeInit and the flag of OnAfterInit are true on a first visit; the
    // next test sees both turn false on the second.
    EXPECT_EQ(TakeHooks(), "OnBeforeInit false true;Init;OnAfterInit true;");
    ASSERT_NE(Depot(), nullptr);
    EXPECT_EQ(Depot()->m_visitCount, 1u);
    // Counted once the set-up has run (the raider has armed itself by then).
    EXPECT_GT(Depot()->m_originalItemCount, 0u);
    // The count leaves out dwellers, so what the scavenger brings along does not raise the number
    // of items the location started with.
    EXPECT_EQ(Depot()->m_originalItemCount, GetDravonGlobalState().CountLocationItems());
    EXPECT_FLOAT_EQ(GetDravonGlobalState().m_scavengeTime, 40.0f);
    EXPECT_TRUE(m_scene->IsInitialised());
    Entity* scavenger = Manager.FindEntityByGUID(VisitsGUID(kScavenger));
    ASSERT_NE(scavenger, nullptr) << m_log.All();
    ASSERT_NE(scavenger->GetTemplate(), nullptr);
    EXPECT_EQ(scavenger->GetTemplate()->GetGUID(), VisitsGUID(kDweller));
    EXPECT_TRUE(scavenger->IsInGroups(DRAVON_GROUP_DWELLER));
    // Only x and z are compared with the entrance; the height is left open.
    EXPECT_FLOAT_EQ(scavenger->GetGlobalPosition().x, m_entrance.x);
    EXPECT_FLOAT_EQ(scavenger->GetGlobalPosition().z, m_entrance.z);
    EXPECT_EQ(scavenger->GetLayer(), EntityLayerSystem::kDefaultLayerId) << "the root group's layer \"Default\"";
    bool listed = false;
    for (const SafePointer<DravonGameEntity>& entity : m_scene->GetGameEntities())
        listed = listed || entity.Get() == scavenger;
    EXPECT_TRUE(listed) << "added to the scene";
    EXPECT_FALSE(m_log.Contains(kEntranceMissingLine));
}

TEST_F(ScavengeLocationVisits, AnEnemyKilledOnOneVisitIsGoneOnTheNextAndTheFirstCountStays)
{
    // The scavenger's home state: the night is written back into it.
    LoadDepot(true, 2);
    Entity* home = Manager.CreateEntityInGame(VisitsGUID(kDweller), nullptr, Matrix::ONE, 0);
    ASSERT_NE(home, nullptr) << m_log.All();
    home->SetGUID(VisitsGUID(kScavenger));
    DravonGameStateEntityState homeState;
    homeState.Capture(DravonGameEntity::From(home));
    homeState.m_flags = DravonGameStateEntityState::kFlagAway;
    GetDravonGlobalState().m_homeEntities.AddState(homeState);
    GetDravonGlobalState().m_homeEntities.SetEmpty(false);
    Manager.DestroyEntity(home);
    // The bytes are copied, because the stored state itself is overwritten when the location is
    // left.
    const std::vector<char> before(GetDravonGlobalState().m_homeEntities.m_entities[0].m_stateData.begin(),
                                   GetDravonGlobalState().m_homeEntities.m_entities[0].m_stateData.end());

    Enter();
    // Copied as a number, since Depot() gives the live state, which the second visit goes on
    // using.
    const u32 firstCount = Depot()->m_originalItemCount;
    DravonGameEntity* raider = DravonGameEntity::From(Manager.FindEntityByGUID(VisitsGUID(kRaider)));
    ASSERT_NE(raider, nullptr);
    raider->SilentDie();
    Entity* box = Manager.FindEntityByGUID(VisitsGUID(kBox));
    ASSERT_NE(box, nullptr);
    // The box was created at the origin, so finding it at x = -3 on the next visit proves that its
    // state was restored and not merely loaded.
    box->SetGlobalPosition(Vector(-3.0f, 0.0f, 1.0f, 1.0f));
    GetDravonGlobalState().m_currentDay = 5;
    // Discards the hooks of the entry, leaving only those of the save to be compared.
    TakeHooks();

    // Saving has to write the scavenger's home state before it takes the dwellers out, as
    // afterwards there is no entity left to capture; the checks below see both results.
    GetDravonGlobalState().OnSaveScavengeState(m_depot);

    EXPECT_EQ(TakeHooks(), "OnSaveScavengeState;");
    EXPECT_EQ(Manager.FindEntityByGUID(VisitsGUID(kScavenger)), nullptr) << "the dwellers leave the scene";
    ASSERT_EQ(Depot()->m_removedEntities.Size(), 1);
    EXPECT_EQ(Depot()->m_removedEntities[0], VisitsGUID(kRaider));
    // The day was changed to 5 after the entry, so this value comes from the leaving.
    EXPECT_EQ(Depot()->m_visitedOnDay, 5u);
    const DravonGameStateEntityState& after = GetDravonGlobalState().m_homeEntities.m_entities[0];
    EXPECT_NE(std::vector<char>(after.m_stateData.begin(), after.m_stateData.end()), before)
        << "the home state took the night (the scavenger stood at the entrance)";
    EXPECT_TRUE(after.IsAway()) << "its flags stay";

    // The next night: the scene file still holds the raider.
    LoadDepot(true, 4);
    // The raider must be there before the entry, or his absence afterwards would prove nothing.
    ASSERT_NE(Manager.FindEntityByGUID(VisitsGUID(kRaider)), nullptr);
    Enter();

    EXPECT_EQ(TakeHooks(), "OnBeforeInit false false;Init;OnAfterInit false;");
    EXPECT_EQ(Manager.FindEntityByGUID(VisitsGUID(kRaider)), nullptr) << "killed on the last visit";
    EXPECT_EQ(Depot()->m_visitCount, 2u);
    box = Manager.FindEntityByGUID(VisitsGUID(kBox));
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->GetGlobalPosition().x, -3.0f) << "the box stands where the last visit left it";
    EXPECT_EQ(Depot()->m_originalItemCount, firstCount) << "counted on the first visit only";
    // The second entry found the state by its name and added no other.
    EXPECT_EQ(GetDravonGlobalState().GetScavengeLocationStates().Size(), 1);
    EXPECT_NE(Manager.FindEntityByGUID(VisitsGUID(kScavenger)), nullptr);
}

TEST_F(ScavengeLocationVisits, WithoutAnEntranceTheScavengerIsNotPlacedAndTheEntryGoesOn)
{
    LoadDepot(false, 1);
    Enter();
    EXPECT_EQ(m_log.Count(kEntranceMissingLine), 1) << m_log.All();
    EXPECT_EQ(Manager.FindEntityByGUID(VisitsGUID(kScavenger)), nullptr);
    EXPECT_EQ(TakeHooks(), "OnBeforeInit false true;Init;OnAfterInit true;");
    ASSERT_NE(Depot(), nullptr);
    // The visit is counted although nobody could be placed.
    EXPECT_EQ(Depot()->m_visitCount, 1u);
    EXPECT_TRUE(m_scene->IsInitialised());

    // Nobody sent: no entrance is looked for.
    m_log.Clear();
    LoadDepot(false, 1);
    // The null GUIDs skip the search for the entrance. The location state outlives the reloaded
    // scene, so this is visit 2.
    Enter(false);
    EXPECT_FALSE(m_log.Contains(kEntranceMissingLine));
    EXPECT_EQ(Depot()->m_visitCount, 2u);
}

TEST_F(ScavengeLocationVisits, LeavingALocationNeverEnteredStillCreatesItsState)
{
    LoadDepot(true, 2);
    // The scene is started directly instead of through Enter, so no location state exists before
    // the save.
    m_scene->InitScene();
    GetDravonGlobalState().m_currentDay = 3;
    GetDravonGlobalState().OnSaveScavengeState(NameString("Yard"));
    const DravonScavengeLocationState* yard = GetDravonGlobalState().FindScavengeSceneState(NameString("Yard"));
    ASSERT_NE(yard, nullptr);
    // Only an entry counts a visit; the save sets the day and leaves the count at 0.
    EXPECT_EQ(yard->m_visitCount, 0u);
    EXPECT_EQ(yard->m_visitedOnDay, 3u);
    // The state is created under the name handed to the save, and for no other location.
    EXPECT_EQ(Depot(), nullptr);
}

TEST_F(ScavengeLocationVisits, ANewGameGetsOneStatePerPackLocationWithTheVersionsByName)
{
    DravonLocationPackConfig& pack = GetDravonGlobalState().m_gameSetup.m_locationPackConfig;
    auto addEntry = [&pack](const char* name, const char* version, const char* alternate, u8 group) {
        DravonScavengeLocationEntry& entry = pack.m_entries[pack.m_entries.Grow(1, true)];
        entry.m_name = NameString(name);
        entry.m_locationVersionName = NameString(version);
        entry.m_alternateLocationVersionName = NameString(alternate);
        entry.m_group = group;
    };
    addEntry("Warehouse", "Scrappers", "BurntOut", 2);
    // This entry differs from the first in version and group but not in name, and the name alone
    // decides whether a state is already there. Three entries therefore give two states.
    addEntry("Warehouse", "Quiet", "", 0);
    // A pack of a saved game or a mod may name anything: the name cannot
    // leave the scene mount.
    addEntry("../scenes/Warehouse", "", "", 1);
    ASSERT_TRUE(GetDravonLootGeneratorListConfig().Load()) << m_log.All();
    // Both generators get fixed seeds, so whatever is drawn comes out the same on each run.
    SeedRandomMWC(11, 22);
    SeedRandomLCG(33);

    GetDravonGlobalState().CreateLocationStates();

    // A reference to the live list, so the checks further down also see it after it has been
    // cleared and filled again.
    const DynarraySafe<DravonLocationStateInfo>& states = GetDravonGlobalState().m_locationStates;
    ASSERT_EQ(states.Size(), 2) << "a name already holding a state is skipped";
    EXPECT_TRUE(states[0].m_config.m_loaded);
    EXPECT_EQ(states[0].m_locationVersionIndex, 0);
    EXPECT_EQ(states[0].m_alternateLocationVersionIndex, 2);
    EXPECT_EQ(states[0].m_group, 2);
    EXPECT_FALSE(states[0].m_lootItemPool.IsEmpty()) << "filled from the version's generator";
    // The unusable name still gets a state with its group, only without a loaded configuration.
    EXPECT_FALSE(states[1].m_config.m_loaded);
    EXPECT_EQ(states[1].m_group, 1);

    // A location added during the game: only a missing one, with a drawn
    // version.
    DravonScavengeLocationEntry again = pack.m_entries[0];
    // `again` is a copy of the entry, so it can be changed here and survives the clearing of the
    // pack below.
    again.m_locationVersionName = NameString("Quiet");
    // A state of that name exists, so the call changes nothing: still two states, the first with
    // its version index.
    GetDravonGlobalState().AddLocationState(again);
    ASSERT_EQ(states.Size(), 2);
    EXPECT_EQ(states[0].m_locationVersionIndex, 0);
    pack.m_entries.Clear();
    // With the list empty the same call now adds a state. The entry asks for "Quiet" but gets
    // index 0, which "Scrappers" had above: the version is drawn, not looked up by name.
    GetDravonGlobalState().m_locationStates.Clear();
    GetDravonGlobalState().AddLocationState(again);
    ASSERT_EQ(states.Size(), 1);
    EXPECT_EQ(states[0].m_locationVersionIndex, 0) << "drawn among the scene versions: the scrappers' alone";
    EXPECT_EQ(states[0].m_group, 2) << "filled as a location of its own group";
}
} // namespace scavengelocationvisitstest
