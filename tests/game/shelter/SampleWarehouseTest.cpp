// The sample locations "Warehouse" and "Ruins" as the data build packs
// them: the scene report's table finds their markers and reads their
// records from the built "scenes" container, and a new game's state is
// filled from them.
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/shelter/DravonLocationConfigTable.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

namespace samplewarehousetest
{
class SampleWarehouse : public BuiltDataFixture
{
protected:
    void SetUp() override { BuildAndMount(testsupport::DataSourceDir()); }
};

TEST_F(SampleWarehouse, TheBuiltSampleLoadsThroughTheTable)
{
    DravonLocationConfigTable table;
    table.LoadLocationConfig("Shelter");
    EXPECT_EQ(table.GetCount(), 0) << "the home shelter is no location";
    table.LoadLocationConfig("Warehouse");
    ASSERT_EQ(table.GetCount(), 1);
    const DravonLocationConfig& warehouse = *table.GetConfig(0);
    ASSERT_TRUE(warehouse.m_loaded);
    EXPECT_STREQ(table.GetSceneName(0), "Warehouse");
    // A new game draws the store held by the scrappers alone; the quiet
    // and the burnt-out versions are chosen only by name.
    ASSERT_EQ(warehouse.m_sceneVersions.Size(), 1);
    EXPECT_EQ(warehouse.m_sceneVersions[0].m_versionName, NameString("Scrappers"));
    EXPECT_EQ(warehouse.m_sceneVersions[0].m_lootGeneratorName, NameString("ScrappersStore"));
    ASSERT_EQ(warehouse.m_additionalSceneVersions.Size(), 2);
    ASSERT_EQ(warehouse.m_allVersions.Size(), 3);
    EXPECT_EQ(warehouse.m_allVersions[1].m_versionName, NameString("Quiet"));
    EXPECT_EQ(warehouse.m_allVersions[2].m_versionName, NameString("BurntOut"));
    const DravonLocationCharacterSetDef* scrappers = warehouse.FindCharacterSet(NameString("Scrappers"));
    ASSERT_NE(scrappers, nullptr);
    EXPECT_EQ(scrappers->m_characterSpawnList.Size(), 2);
    const DravonLocationCharacterInfoDef* ferryman = scrappers->FindCharacterInfo(NameString("Warehouse_Ferryman"));
    ASSERT_NE(ferryman, nullptr);
    EXPECT_TRUE(ferryman->m_placedOnScene);
    EXPECT_TRUE(ferryman->m_trader);
    EXPECT_EQ(scrappers->FindCharacterInfo(NameString("Warehouse_Scrapper_Tall"))->m_threatLevel, 2u);

    // The held version's set: its first slot always spawns a scrapper, who
    // is told of beside the ferryman.
    DravonLocationStateInfo state;
    state.m_config = warehouse;
    SeedRandomMWC(12, 34);
    SeedRandomLCG(56);
    state.SelectVersion(NameString("Scrappers"), false);
    EXPECT_EQ(state.m_locationVersionIndex, 0);
    EXPECT_TRUE(state.GetDisplayGamepadCombatUI());
    EXPECT_STREQ(state.GetInitialSetupName(), "Warehouse_Setup_Scrappers");
    state.RollCharacterSpawns();
    state.BuildCharacterInfo();
    ASSERT_GE(state.m_characterSpawns.Size(), 1);
    EXPECT_EQ(state.m_characterSpawns[0].m_spawnerGroupName, NameString("Warehouse_Loft"));
    EXPECT_EQ(state.m_characterAdditionalInfo.Last().m_name, NameString("Warehouse_Ferryman"));
}

// The quiet house on Sedge Lane: one version a new game draws, its own loot
// and its old couple, placed on its scene and harmless, told of from the
// start.
TEST_F(SampleWarehouse, TheQuietHouseLoadsWithItsHarmlessCouple)
{
    DravonLocationConfigTable table;
    table.LoadLocationConfig("Ruins");
    ASSERT_EQ(table.GetCount(), 1);
    const DravonLocationConfig& house = *table.GetConfig(0);
    ASSERT_TRUE(house.m_loaded);
    ASSERT_EQ(house.m_sceneVersions.Size(), 1);
    EXPECT_EQ(house.m_sceneVersions[0].m_lootGeneratorName, NameString("QuietHouse"));
    DravonLocationConfigTable store;
    store.LoadLocationConfig("Warehouse");
    ASSERT_EQ(store.GetCount(), 1);
    EXPECT_GT(house.m_scavengeTime, store.GetConfig(0)->m_scavengeTime) << "nobody hurries a scavenger out";

    DravonLocationStateInfo state;
    state.m_config = house;
    state.SelectVersion(NameString("Quiet"), false);
    state.RollCharacterSpawns();
    state.BuildCharacterInfo();
    EXPECT_TRUE(state.m_characterSpawns.IsEmpty()) << "nobody comes in from outside";
    ASSERT_EQ(state.m_characterAdditionalInfo.Size(), 2);
    for (const DravonLocationCharacterInfo& resident : state.m_characterAdditionalInfo)
    {
        EXPECT_EQ(resident.m_threatLevel, 0u) << resident.m_name.c_str();
        EXPECT_FALSE(resident.m_trader) << resident.m_name.c_str();
    }
}
} // namespace samplewarehousetest
