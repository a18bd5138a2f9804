// The evening's choice record on the real scene, campaign state and dweller
// controllers: the night list's order as a table of scores, the location
// bounds, the scavenger by index, the confirmation, and the night jobs with
// the comfort states they send.
#include "FlowTestSupport.h"
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonDwellerControllerConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonNightSelection.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationPackConfig.h"
#include "game/shelter/DravonScene.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace nightselectiontest
{
// The same seed gives the same GUID, so a test can state an expected GUID by its seed instead of
// keeping the first one around.
SimpleGUID NightTestGUID(u8 seed)
{
    SimpleGUID guid;
    guid.m_bytes[0] = seed;
    guid.m_bytes[15] = 0x5A;
    return guid;
}

class NightSelection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The entity manager comes up before the scene, because dwellers are later hung under its
        // root entity. The campaign state is cleared so that no locations or stock from another
        // test remain.
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        GetDravonGlobalState().Clear();
        m_scene = &DravonScene::StartNew();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the dwellers go while the scene and the entity manager they are
        // registered with still exist.
        m_dwellers.clear();
        DravonScene::DestroyRunning();
        GetEntityManager().Close();
        GetDravonGlobalState().Clear();
    }

    // The entity is owned here. The controller is a plain pointer to a component added to that
    // entity and must not be used once the entity is gone.
    struct Dweller
    {
        std::unique_ptr<DravonItemEntity> entity;
        DravonDwellerControllerComponent* controller = nullptr;
    };

    // A dweller of the scene with its controller, its "Tired" value and
    // night job; its GUID from `seed`.
    DravonItemEntity* AddDweller(float tired, i32 job = DravonItemEntity::kNightJobSleep, u8 seed = 0)
    {
        // A seed of 0 means the next place in m_dwellers plus one, so the first dweller gets 1 and
        // the second 2. After m_dwellers is cleared the numbering starts again.
        Dweller dweller;
        dweller.entity = std::make_unique<DravonItemEntity>();
        dweller.entity->SetGUID(NightTestGUID(seed != 0 ? seed : static_cast<u8>(m_dwellers.size() + 1)));
        dweller.entity->SetParent(GetEntityManager().GetRootEntity());
        dweller.controller = static_cast<DravonDwellerControllerComponent*>(m_config.CreateComponent(0));
        dweller.entity->AddComponent(dweller.controller);
        dweller.entity->SetParameterValue(NameString(DravonNightSelection::kTiredParameter), tired);
        dweller.controller->SetDwellerState(job);
        m_scene->AddDweller(dweller.entity.get());
        m_dwellers.push_back(std::move(dweller));
        // The pointer stays good when the vector grows, since only the unique_ptr is moved and not
        // the entity. It ends with the entry in m_dwellers.
        return m_dwellers.back().entity.get();
    }
    // Reads the list as plain pointers, so tests compare which dwellers are listed and in what
    // order, apart from their scores.
    std::vector<DravonGameEntity*> Order() const
    {
        std::vector<DravonGameEntity*> order;
        for (const DravonNightListEntry& entry : m_selection.m_nightList)
            order.push_back(entry.Dweller);
        return order;
    }
    static void AddLocations(std::initializer_list<const char*> names)
    {
        // Appends to the pack inside the campaign state, which is the one SelectLocation measures
        // its index against.
        DravonLocationPackConfig& pack = GetDravonGlobalState().GetGameSetup().m_locationPackConfig;
        for (const char* name : names)
            pack.m_entries[pack.m_entries.Grow(1, true)].m_name = NameString(name);
    }

    DravonDwellerControllerConfig m_config;
    DravonScene* m_scene = nullptr;
    std::vector<Dweller> m_dwellers;
    DravonNightSelection m_selection;
};

// One row of the score table. Places count from 0 in the order the dwellers are added, and "order"
// and "scores" both follow the finished list, not that order.
struct NightListCase
{
    const char* label;
    struct Row
    {
        float tired;
        i32 job;
    };
    std::vector<Row> dwellers;
    // The dweller (by its place above) confirmed last night; -1 none.
    i32 confirmed;
    // The expected list, by place, and the scores in that order.
    std::vector<i32> order;
    std::vector<float> scores;
};

TEST_F(NightSelection, TheNightListProposesTheLowestScoreFirstThenSortsGreatestFirst)
{
    constexpr i32 kBed = DravonItemEntity::kNightJobSleepInBed;
    constexpr i32 kFloor = DravonItemEntity::kNightJobSleep;
    // The scores follow from the rows: a bed adds 1000 (5 gives 1005), and last night's scavenger
    // on the floor loses 2000 (80 gives -1920). In a bed the scavenger gets no deduction, so 5
    // still gives 1005. The lowest score is then put first and the rest run downwards: 1005, 50
    // and 30 become 30, 1005, 50.
    const std::vector<NightListCase> cases = {
        {"plain tiredness", {{10, kFloor}, {50, kFloor}, {30, kFloor}}, -1, {0, 1, 2}, {10, 50, 30}},
        {"last night's scavenger goes first again", {{80, kFloor}, {20, kFloor}}, 0, {0, 1}, {-1920, 20}},
        {"a bed outranks tiredness", {{5, kBed}, {50, kFloor}, {30, kFloor}}, -1, {2, 0, 1}, {30, 1005, 50}},
        {"last night's scavenger in a bed keeps the bonus", {{5, kBed}, {40, kFloor}}, 0, {1, 0}, {40, 1005}},
        {"one dweller", {{12, kFloor}}, -1, {0}, {12}},
    };
    for (const NightListCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        m_dwellers.clear();
        // The dwellers of the previous case are destroyed by now, so the scene has to drop its
        // entries for them before new ones are added.
        m_scene->PruneEntityLists();
        std::vector<DravonGameEntity*> made;
        for (const NightListCase::Row& row : c.dwellers)
            made.push_back(AddDweller(row.tired, row.job));
        // The confirmed scavenger is recognised by GUID. The null GUID stands for a night on which
        // nobody was sent.
        m_selection.m_confirmedScavengerGUID = c.confirmed >= 0 ? made[c.confirmed]->GetGUID() : kNullGUID;
        m_selection.BuildNightList();
        std::vector<DravonGameEntity*> expected;
        for (i32 place : c.order)
            expected.push_back(made[place]);
        EXPECT_EQ(Order(), expected);
        // Stops at the shorter of the two lengths, so a list that is too short fails in the order
        // check above without a read past its end.
        for (size_t i = 0; i < c.scores.size() && i < static_cast<size_t>(m_selection.m_nightList.Size());
             ++i)
            EXPECT_FLOAT_EQ(m_selection.m_nightList[static_cast<i32>(i)].Score, c.scores[i]) << i;
    }

    // No dwellers, no list; the list is rebuilt, not appended to.
    m_dwellers.clear();
    m_scene->PruneEntityLists();
    // The list still holds the entry of the last case, so a size of 0 shows that building starts
    // from an empty list.
    m_selection.BuildNightList();
    EXPECT_EQ(m_selection.m_nightList.Size(), 0);
}

// NaN compares false with every number, which breaks the strict ordering a sort relies on, so the
// list has to give it a fixed place. Counted as lowest, it is put first, and the others follow as
// 60 and 10.
TEST_F(NightSelection, AScoreThatIsNoNumberSortsLowestAndKeepsTheOrderSound)
{
    DravonGameEntity* odd = AddDweller(std::nanf(""));
    DravonGameEntity* tired = AddDweller(60.0f);
    DravonGameEntity* rested = AddDweller(10.0f);
    m_selection.BuildNightList();
    EXPECT_EQ(Order(), (std::vector<DravonGameEntity*>{odd, tired, rested}));
}

TEST_F(NightSelection, LocationsAreBoundedByTheRunsLocationPack)
{
    // The return value is the number of locations, whether or not the index was accepted. With an
    // empty pack even index 0 is out of range and is stored as -1.
    EXPECT_EQ(m_selection.SelectLocation(0), 0u);
    EXPECT_EQ(m_selection.m_selectedLocation, -1) << "no locations at all";
    AddLocations({"Ruins", "Mill"});
    const struct
    {
        i32 index;
        i32 stored;
    } cases[] = {{0, 0}, {1, 1}, {2, -1}, {-1, -1}, {-7, -1}, {1 << 30, -1}};
    for (const auto& c : cases)
    {
        // No row expects 5, so a call that failed to write the selection would show up.
        m_selection.m_selectedLocation = 5;
        EXPECT_EQ(m_selection.SelectLocation(c.index), 2u) << c.index;
        EXPECT_EQ(m_selection.m_selectedLocation, c.stored) << c.index;
    }
}

TEST_F(NightSelection, TheScavengerByIndexTheConfirmationAndTheReset)
{
    std::unique_ptr<EntityTemplate> kind(EntityTemplate::CreateOfType("Characters/NightTestDweller", 771));
    kind->SetGUID(NightTestGUID(0x77));
    DravonItemEntity* first = AddDweller(40.0f);
    AddDweller(20.0f);
    first->InitFromTemplate(kind.get(), CompoundEntity::kCreationFlagNoParts);
    // Set after the template initialisation, so the GUID is the expected one whatever that step
    // does with it.
    first->SetGUID(NightTestGUID(9));
    m_selection.BuildNightList();
    // With scores 40 and 20 the lower one is put first, which leaves this dweller at index 1.
    ASSERT_EQ(m_selection.m_nightList[1].Dweller, first);

    m_selection.SelectScavengerByIndex(1);
    EXPECT_EQ(m_selection.m_selectedScavenger.Get(), first);
    EXPECT_EQ(m_selection.m_selectedScavengerGUID, NightTestGUID(9));
    EXPECT_EQ(m_selection.m_selectedScavengerTemplateGUID, NightTestGUID(0x77));
    for (i32 outside : {2, -1})
    {
        // Selects someone valid first, so each outside index has a selection to clear: the pointer
        // and both GUIDs.
        m_selection.SelectScavengerByIndex(1);
        m_selection.SelectScavengerByIndex(outside);
        EXPECT_EQ(m_selection.m_selectedScavenger.Get(), nullptr) << outside;
        EXPECT_TRUE(m_selection.m_selectedScavengerGUID.IsNull()) << outside;
        EXPECT_TRUE(m_selection.m_selectedScavengerTemplateGUID.IsNull()) << outside;
    }
    m_selection.SelectScavenger(nullptr);
    EXPECT_EQ(m_selection.m_selectedScavenger.Get(), nullptr) << "null changes nothing";

    AddLocations({"Ruins"});
    m_selection.SelectScavengerByIndex(1);
    m_selection.SelectLocation(0);
    // Copies the current choice into the confirmed fields, which are separate from the selected
    // ones and feed the next night's scores.
    m_selection.ConfirmSelection();
    EXPECT_EQ(m_selection.m_confirmedScavengerGUID, NightTestGUID(9));
    EXPECT_EQ(m_selection.m_confirmedLocation, 0);

    // Reset forgets the choice, not what was confirmed.
    m_selection.Reset();
    EXPECT_EQ(m_selection.m_selectedLocation, -1);
    EXPECT_EQ(m_selection.m_selectedScavenger.Get(), nullptr);
    EXPECT_TRUE(m_selection.m_selectedScavengerGUID.IsNull());
    EXPECT_EQ(m_selection.m_confirmedScavengerGUID, NightTestGUID(9));
    EXPECT_EQ(m_selection.m_confirmedLocation, 0);
    // The night list survives the reset, which is why the selection by index just below works
    // without building it again.
    EXPECT_EQ(m_selection.m_nightList.Size(), 2);

    // A scavenger gone before the confirmation confirms nobody.
    m_selection.SelectScavengerByIndex(1);
    // Destroys the selected dweller's entity while the selection still refers to it. The
    // confirmation then has to replace the earlier confirmed GUID with null, not leave it
    // standing.
    m_dwellers.erase(m_dwellers.begin());
    m_selection.ConfirmSelection();
    EXPECT_TRUE(m_selection.m_confirmedScavengerGUID.IsNull());
}

TEST_F(NightSelection, NightJobsAreStoredAndSendTheirComfortState)
{
    AddDweller(10.0f);
    m_selection.BuildNightList();
    DravonDwellerControllerComponent& controller = *m_dwellers[0].controller;
    const struct
    {
        i32 job;
        i32 comfort;
    } cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 0}, {4, 2}, {5, 0}};
    for (const auto& c : cases)
    {
        // Starts each row from the bed job, so a comfort state left by the row before cannot pass
        // for the one this job sends.
        m_selection.SetNightJob(0, DravonItemEntity::kNightJobSleepInBed);
        m_selection.SetNightJob(0, c.job);
        EXPECT_EQ(controller.GetDwellerState(), c.job);
        EXPECT_EQ(controller.GetComfortState(), c.comfort) << c.job;
    }
    // Above 5: stored, nothing sent.
    m_selection.SetNightJob(0, DravonItemEntity::kNightJobScavenge);
    // Job 6 is stored, but the comfort state stays at the 2 that the scavenge job sent just
    // before.
    m_selection.SetNightJob(0, 6);
    EXPECT_EQ(controller.GetDwellerState(), 6);
    EXPECT_EQ(controller.GetComfortState(), 2);
    // Outside the list: nothing at all.
    m_selection.SetNightJob(1, DravonItemEntity::kNightJobGuard);
    // The list has one entry, so 1 is just past its end and -1 just before its start. The
    // controller keeps job 6 from the step above.
    m_selection.SetNightJob(-1, DravonItemEntity::kNightJobGuard);
    EXPECT_EQ(controller.GetDwellerState(), 6);
}

TEST_F(NightSelection, ANightJobFindsTheControllerOnTheDwellersFirstChild)
{
    // Here the dweller itself has no controller; the component sits on a child entity, so
    // SetNightJob has to look one level down.
    auto dweller = std::make_unique<DravonItemEntity>();
    dweller->SetParent(GetEntityManager().GetRootEntity());
    auto body = std::make_unique<DravonGameEntity>();
    auto* controller = static_cast<DravonDwellerControllerComponent*>(m_config.CreateComponent(0));
    body->AddComponent(controller);
    body->SetParent(dweller.get());
    // The controller makes its own host a dweller; the dweller is its parent.
    m_scene->RemoveDweller(body.get());
    // The parent is registered in place of the child, so the night list gets one entry, and that
    // entry points to an entity without a controller of its own.
    m_scene->AddDweller(dweller.get());
    m_selection.BuildNightList();
    ASSERT_EQ(m_selection.m_nightList.Size(), 1);
    m_selection.SetNightJob(0, DravonItemEntity::kNightJobSleepInBed);
    EXPECT_EQ(controller->GetDwellerState(), DravonItemEntity::kNightJobSleepInBed);
    EXPECT_EQ(controller->GetComfortState(), DravonNightSelection::kComfortBed);
    // The child goes first, while its parent still exists, and both go before TearDown closes the
    // entity manager.
    body.reset();
    dweller.reset();
}

TEST_F(NightSelection, TheAmmoCountIsTheShelterStocksAmmo)
{
    // Both items are defined only for the length of this test, and before the stock is filled with
    // them.
    flowtest::ScopedItemDefinitions items({DravonNightSelection::kAmmoItem, "Water"});
    EXPECT_EQ(m_selection.GetAmmoCount(), 0u);
    DravonInventoryContainer& stock = GetDravonGlobalState().GetGlobalInventory();
    stock.AddItems(NameString(DravonNightSelection::kAmmoItem), 4);
    stock.AddItems(NameString("Water"), 3);
    stock.AddItems(NameString(DravonNightSelection::kAmmoItem), 3);
    // The ammo arrives in two lots with water in between: 4 and 3 make 7, while counting
    // everything in stock would give 10.
    EXPECT_EQ(m_selection.GetAmmoCount(), 7u);
}
} // namespace nightselectiontest
