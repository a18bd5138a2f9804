// The sample location "Warehouse" as the data build packs it: the scene
// report's table finds its marker and reads its record from the built
// "scenes" container, and a new game's state is filled from it.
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
    ASSERT_EQ(warehouse.m_sceneVersions.Size(), 2);
    ASSERT_EQ(warehouse.m_additionalSceneVersions.Size(), 1);
    ASSERT_EQ(warehouse.m_allVersions.Size(), 3);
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
    EXPECT_EQ(state.m_locationVersionIndex, 1);
    EXPECT_TRUE(state.GetDisplayGamepadCombatUI());
    EXPECT_STREQ(state.GetInitialSetupName(), "Warehouse_Setup_Scrappers");
    state.RollCharacterSpawns();
    state.BuildCharacterInfo();
    ASSERT_GE(state.m_characterSpawns.Size(), 1);
    EXPECT_EQ(state.m_characterSpawns[0].m_spawnerGroupName, NameString("Warehouse_Loft"));
    EXPECT_EQ(state.m_characterAdditionalInfo.Last().m_name, NameString("Warehouse_Ferryman"));
}
} // namespace samplewarehousetest
