#include "game/entities/DravonFlagEntity.h"
#include "game/entities/DravonScavengableItemTemplate.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "scene/loading/BinarySceneFormat.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

// The sample Shelter's world entities as the game reads them: the patrol's
// game flags, the camera limiter around the house and the searched box's
// loot marker.
namespace shelterworldtest
{
class ShelterWorldEntities : public BuiltDataFixture
{
protected:
    void TearDown() override
    {
        DravonScene::StartNew();
        GetDravonItemConfig().Reset();
        GetDravonGlobalState().Clear();
        BuiltDataFixture::TearDown();
    }
    LogCapture m_log;
};

TEST_F(ShelterWorldEntities, ThePatrolFlagsTheCameraBoxAndTheBoxLootComeFromTheSample)
{
    BuildAndMount(testsupport::DataSourceDir());
    ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
    DravonScene& scene = DravonScene::StartNew(NameString("ShelterWorldTest"));
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();

    for (const char* name : {"PatrolFlag1", "PatrolFlag2", "PatrolFlag3", "PatrolFlag4"})
    {
        Entity* flag = Manager.FindEntityByName(name);
        ASSERT_NE(flag, nullptr) << name;
        EXPECT_TRUE(flag->IsKindOf(DRAVON_TEMPLATE_FLAG)) << name;
        EXPECT_NE(dynamic_cast<DravonFlagEntity*>(flag), nullptr) << name;
    }

    // Around the house: x -4 to 16, y -3 to 3, z -2 to 10.
    scene.TakeCameraLimits(Manager.FindEntityByName("HouseCameraLimiter"));
    ASSERT_TRUE(scene.HasCameraLimitBox());
    const BoundingBox4& box = scene.GetCameraLimitBox();
    EXPECT_NEAR(box.min.x, -4.0f, 1e-4f);
    EXPECT_NEAR(box.max.x, 16.0f, 1e-4f);
    EXPECT_NEAR(box.min.z, -2.0f, 1e-4f);
    EXPECT_NEAR(box.max.z, 10.0f, 1e-4f);

    Entity* loot = Manager.FindEntityByName("SearchedBoxLoot");
    ASSERT_NE(loot, nullptr);
    EXPECT_TRUE(loot->IsKindOf(DRAVON_TEMPLATE_SCAVENGABLEITEM));
    DravonItemEntity* searchedBox = DravonItemEntity::From(Manager.FindEntityByName("SearchedBox"));
    ASSERT_NE(searchedBox, nullptr);
    EXPECT_EQ(scene.FindScavengeTarget(*loot), searchedBox);
    scene.ConvertScavengableItem(*loot);
    const DravonInventoryContainer& inventory = searchedBox->GetInventoryContainer();
    EXPECT_EQ(inventory.GetItemCount(NameString("Wood")), 3);
    i32 medicine = 0;
    for (const char* name : {"Bandages", "Meds", "Antibiotics", "Painkillers"})
    {
        const i32 count = inventory.GetItemCount(NameString(name));
        EXPECT_TRUE(count == 0 || count == 2) << name;
        medicine += count;
    }
    EXPECT_EQ(medicine, 2);
}
} // namespace shelterworldtest
