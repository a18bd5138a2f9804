// What a location's containers hold through its set-up: the pool placed on
// the first visit, surplus pieces taken out on later ones, choppable objects
// removed in winter, and the pool written back when the scavenger leaves.
#include "SceneSetUpFixture.h"

#include "game/entities/DravonGameEntityGroups.h"
#include "game/shelter/DravonGlobalStateRecords.h"

namespace scenesetuptest
{
namespace
{
void SetPool(DravonLocationStateInfo& state, std::initializer_list<std::pair<const char*, u32>> pool)
{
    state.m_lootItemPool.Clear();
    for (const auto& [name, count] : pool)
        state.m_lootItemPool.Add(DravonSimpleItemListEntry(NameString(name), count));
}

// A later visit takes out what the pool no longer has, a piece at a time,
// and never adds what the containers lack; characters' containers are left
// alone.
TEST_F(SceneSetUpTest, ALaterVisitRemovesOnlySurplusPieces)
{
    struct Case
    {
        const char* label;
        u32 poolCans;
        i32 lying[3];
        i32 expectedLeft;
    };
    const Case cases[] = {{"2 in the pool, 5 lying in three containers", 2, {2, 2, 1}, 2},
                          {"5 in the pool, 2 lying", 5, {2, 0, 0}, 2},
                          {"none left in the pool", 0, {2, 2, 1}, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        DravonItemEntity* shelf = AddContainer("Shelf", "Can", c.lying[0]);
        DravonItemEntity* crate = AddContainer("Crate", "Can", c.lying[1]);
        DravonItemEntity* box = AddContainer("Box", "Can", c.lying[2]);
        DravonItemEntity* guard = AddContainer("GuardPack", "Can", 3);
        guard->SetGroup(guard->GetGroup() | DRAVON_GROUP_ENEMY);
        AddContainer("Coil", "Rope", 4);
        State().m_visited = true;
        SetPool(State(), {{"Can", c.poolCans}, {"Rope", 4}});

        Scene->SetUpScene(false);

        EXPECT_EQ(Held(shelf, "Can") + Held(crate, "Can") + Held(box, "Can"), c.expectedLeft);
        EXPECT_EQ(Held(guard, "Can"), 3) << "an enemy's pack is not the location's";
        EXPECT_EQ(State().m_lootItemPool[0].m_count, c.poolCans) << "the pool itself stays";
        for (DravonItemEntity* item : {shelf, crate, box, guard})
            Scene->RemoveEntityNow(item);
        Scene->RemoveEntityNow(Manager.FindEntityByName("Coil"));
    }
}

// With a seeded generator the three surplus cans come out of randomly
// chosen containers, each holder dropping out once empty.
TEST_F(SceneSetUpTest, SurplusPiecesComeOutOfRandomHoldersUntilThePoolCountIsLeft)
{
    DravonItemEntity* shelf = AddContainer("Shelf", "Can", 2);
    DravonItemEntity* crate = AddContainer("Crate", "Can", 2);
    DravonItemEntity* box = AddContainer("Box", "Can", 1);
    DynarraySafe<DravonSimpleItemListEntry> pool;
    pool.Add(DravonSimpleItemListEntry(NameString("Can"), 2));

    // The same draws, made by hand over the same holders.
    SeedRandomMWC(99, 77);
    std::vector<i32> counts = {2, 2, 1};
    std::vector<i32> holders = {0, 1, 2};
    for (i32 surplus = 3; surplus > 0; --surplus)
    {
        const size_t pick = RandomMWC() % holders.size();
        if (--counts[static_cast<size_t>(holders[pick])] == 0)
        {
            holders[pick] = holders.back();
            holders.pop_back();
        }
    }
    SeedRandomMWC(99, 77);
    Scene->ReconcileLocationContainers(pool);

    EXPECT_EQ(std::vector<i32>({Held(shelf, "Can"), Held(crate, "Can"), Held(box, "Can")}), counts);
}

// The first visit places the whole pool into the loot containers and keeps
// only what found no place; a later visit does not place again.
TEST_F(SceneSetUpTest, TheFirstVisitPlacesThePoolAndALaterOneDoesNot)
{
    DravonItemEntity* pantry = AddContainer("Pantry", nullptr, 0, true);
    SetPool(State(), {{"Can", 3}});

    Scene->SetUpScene(true);

    EXPECT_EQ(Held(pantry, "Can"), 3);
    EXPECT_EQ(State().m_lootItemPool.Size(), 0) << "placed entries leave the pool";
    EXPECT_TRUE(Log.Contains("LootGenerator: Item [Can] of quantity [3] to place")) << Log.All();

    SetPool(State(), {{"Can", 3}});
    Scene->SetUpScene(false);
    EXPECT_EQ(Held(pantry, "Can"), 3);

    // Leaving: the pool is what the containers hold now, characters'
    // inventories left out, each entry logged; the description is rebuilt.
    DravonItemEntity* scavenger = AddContainer("Scavenger", "Rope", 2);
    Scene->AddDweller(scavenger);
    AddContainer("Crate", "Rope", 1);
    pantry->GetInventoryContainer().RemoveItems(NameString("Can"), 1, false);
    Scene->SaveLocationOnLeave(State());
    ASSERT_EQ(State().m_lootItemPool.Size(), 2);
    EXPECT_EQ(State().m_lootItemPool[0].m_name, NameString("Can"));
    EXPECT_EQ(State().m_lootItemPool[0].m_count, 2u);
    EXPECT_EQ(State().m_lootItemPool[1].m_name, NameString("Rope"));
    EXPECT_EQ(State().m_lootItemPool[1].m_count, 1u);
    EXPECT_TRUE(Log.Contains("SETUP SYSTEM:: Depot keeps [Can] x [2]")) << Log.All();
    EXPECT_FLOAT_EQ(State().m_currentTotalValue, 0.0f) << "rebuilt (no description categories)";
}

TEST_F(SceneSetUpTest, WinterChopsAwayAsManyObjectsAsCountedAndResetsTheCounter)
{
    struct Case
    {
        const char* label;
        bool winter;
        bool record;
        u32 counter;
        i32 chopped;
        u32 counterAfter;
    };
    const Case cases[] = {{"4 counted, 2 objects", true, true, 4, 2, 0},
                          {"1 counted, 2 objects", true, true, 1, 1, 0},
                          {"no record", true, false, 0, 0, 0},
                          {"not winter", false, true, 3, 0, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        DravonItemEntity* first = AddContainer("Bush", nullptr, 0, false, true);
        DravonItemEntity* second = AddContainer("Fence", nullptr, 0, false, true);
        AddContainer("Shelf", "Can", 1);
        GetDravonGlobalState().m_winterLocationsData.Free();
        GetDravonGlobalState().m_isWinter = c.winter;
        if (c.record)
            GetDravonGlobalState().FindWinterLocation(NameString(kLocation), true)->m_removedChoppingComponents =
                c.counter;

        Scene->SetUpLocation();

        const i32 chopped = (Scene->IsScheduledForKill(first) ? 1 : 0) + (Scene->IsScheduledForKill(second) ? 1 : 0);
        EXPECT_EQ(chopped, c.chopped);
        if (c.chopped == 1)
            EXPECT_TRUE(Scene->IsScheduledForKill(first)) << "the first in scene order goes first";
        const DravonWinterLocationData* data = GetDravonGlobalState().FindWinterLocation(NameString(kLocation), false);
        EXPECT_EQ(data != nullptr, c.record);
        if (data != nullptr)
            EXPECT_EQ(data->m_removedChoppingComponents, c.counterAfter);
        for (const char* name : {"Bush", "Fence", "Shelf"})
            Scene->RemoveEntityNow(Manager.FindEntityByName(name));
    }
}
} // namespace
} // namespace scenesetuptest
