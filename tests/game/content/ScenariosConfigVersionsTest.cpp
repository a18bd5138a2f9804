/*
 * Passes a filled record through ReadAsWrittenAtVersion as class version 1 and then 2, and checks
 * which keys reach a new object. Each row pairs a version with whether the keys that came with
 * version 2 are expected. A key missing from the file leaves the object's value alone, so the
 * object read into is built inside the loop, new for each row.
 */
#include "CatalogueRecordForms.h"
#include "ScenariosConfigFills.h"

#include <gtest/gtest.h>

// Files written by older class versions of the scenarios configuration and
// of a scenario: the keys those versions lacked keep the newer defaults, and
// every key they had is still read.
namespace
{
using namespace scenariostest;

TEST(ScenariosConfigVersions, OlderConfigurationFilesKeepTheLaterKeysEmpty)
{
    DravonScenariosConfig written;
    FillScenariosConfig(written);

    struct Row
    {
        u32 version;
        bool hasChildrenSpawnPoints;
    };
    for (const Row row : {Row{1, false}, Row{2, true}})
    {
        SCOPED_TRACE(row.version);
        DravonScenariosConfig read;
        recordforms::ReadAsWrittenAtVersion(written, row.version, read);
        // The fill sets this count to 1, but neither version has the key, so the default 0 must
        // survive both reads.
        EXPECT_EQ(read.m_classicScenariosCount, 0);
        EXPECT_EQ(read.m_shelterChildrenSpawnPoints.Size(), row.hasChildrenSpawnPoints ? 1 : 0);
        // The keys every version has.
        ASSERT_EQ(read.m_scenarios.Size(), 2);
        EXPECT_EQ(read.m_scenarios[1].m_name, written.m_scenarios[1].m_name);
        EXPECT_EQ(read.m_shelterSpawnPoints.Size(), 2);
        EXPECT_EQ(read.m_shelterInitialSetupLayerParent, NameString("SetupLayers"));
        EXPECT_EQ(read.m_timelines.Size(), 2);
        EXPECT_FALSE(read.m_shelterAttackConfig.m_enabled);
        EXPECT_EQ(read.m_summer.m_stolenItemsDefinitions.Size(), 2);
        EXPECT_EQ(read.m_winter.m_stolenItemsDefinitions.Size(), 2);
    }
}

TEST(ScenariosConfigVersions, OlderScenarioFilesKeepTheLaterKeysAtTheirDefaults)
{
    DravonScenarioDef written;
    FillScenario(written);

    struct Row
    {
        u32 version;
        bool hasHomeAndPack;
    };
    for (const Row row : {Row{1, false}, Row{2, true}})
    {
        SCOPED_TRACE(row.version);
        DravonScenarioDef read;
        recordforms::ReadAsWrittenAtVersion(written, row.version, read);
        // The title is newer than both rows, so it stays empty even for version 2.
        EXPECT_TRUE(read.m_titleText.IsEmpty());
        // The flag is negated because the check asks for emptiness: version 1 must leave both
        // names empty, and version 2 must bring the filled ones.
        EXPECT_EQ(read.m_homeSceneName.IsEmpty(), !row.hasHomeAndPack);
        EXPECT_EQ(read.m_locationPackName.IsEmpty(), !row.hasHomeAndPack);
        EXPECT_EQ(read.m_name, written.m_name);
        EXPECT_EQ(read.m_complicationTier, 2);
        EXPECT_EQ(read.m_shelterSetupName, written.m_shelterSetupName);
        EXPECT_EQ(read.m_timelineNames.Size(), 2);
        EXPECT_EQ(read.m_textureName, written.m_textureName);
        EXPECT_EQ(read.m_textureTileData.z, 4.0f);
    }
}
} // namespace
