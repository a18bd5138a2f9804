#include "game/entities/DravonFlagEntity.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/loading/BinarySceneFormat.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

// The sample Shelter's world entities as the game reads them: the patrol's
// game flags, the camera limiter around the house, the searched box's loot
// marker and the store's supply crate.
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

// The Shelter loaded and set up as the running scene: the patrol flags are
// game flags, the scene takes the house's camera box, and on the Shelter's
// first set-up the searched box receives its marker's loot; set up again,
// it gains nothing.
TEST_F(ShelterWorldEntities, ThePatrolFlagsTheCameraBoxAndTheBoxLootComeFromTheSample)
{
    BuildAndMount(testsupport::DataSourceDir());
    ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
    GetDravonGlobalState().Clear();
    const NameString location("ShelterWorldTest");
    for (int setUp = 1; setUp <= 2; ++setUp)
    {
        SCOPED_TRACE(setUp);
        Manager.NewScene();
        ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
            << m_log.All();
        ASSERT_NE(Manager.FindEntityByName("SearchedBoxLoot"), nullptr);
        DravonItemEntity* searchedBox = DravonItemEntity::From(Manager.FindEntityByName("SearchedBox"));
        ASSERT_NE(searchedBox, nullptr);
        const SafePointer<DravonItemEntity> box(searchedBox);

        // The second start is a later visit, as the campaign enters it.
        DravonScene& scene = DravonScene::Create(location);
        scene.InitScene();
        scene.SetUpScene(setUp == 1);

        for (const char* name : {"PatrolFlag1", "PatrolFlag2", "PatrolFlag3", "PatrolFlag4"})
        {
            Entity* flag = Manager.FindEntityByName(name);
            ASSERT_NE(flag, nullptr) << name;
            EXPECT_TRUE(flag->IsKindOf(DRAVON_TEMPLATE_FLAG)) << name;
            EXPECT_NE(dynamic_cast<DravonFlagEntity*>(flag), nullptr) << name;
        }
        // Around the house and its cellar: x -4 to 16, z -3 to 10.
        ASSERT_TRUE(scene.HasCameraLimitBox());
        const BoundingBox4& limits = scene.GetCameraLimitBox();
        EXPECT_NEAR(limits.min.x, -4.0f, 1e-4f);
        EXPECT_NEAR(limits.max.x, 16.0f, 1e-4f);
        EXPECT_NEAR(limits.min.z, -3.0f, 1e-4f);
        EXPECT_NEAR(limits.max.z, 10.0f, 1e-4f);

        EXPECT_EQ(Manager.FindEntityByName("SearchedBoxLoot"), nullptr) << "every set-up deletes the marker";
        ASSERT_FALSE(box.IsNull());
        const DravonInventoryContainer& inventory = searchedBox->GetInventoryContainer();
        const bool first = setUp == 1;
        EXPECT_EQ(inventory.GetItemCount(NameString("Wood")), first ? 3 : 0);
        i32 medicine = 0;
        for (const char* name : {"Bandages", "Meds", "Antibiotics", "Painkillers"})
        {
            const i32 count = inventory.GetItemCount(NameString(name));
            EXPECT_TRUE(count == 0 || count == 2) << name;
            medicine += count;
        }
        EXPECT_EQ(medicine, first ? 2 : 0);
    }
}
// The store's supply crate is an item entity of its own script class whose
// first mesh child, the one an emptied container's "open" plays on, is its
// boards, which have that animation (the barrel stands on the crate as a
// child of its own); its first set-up gives it the household's supplies,
// every one a defined item.
TEST_F(ShelterWorldEntities, TheSupplyCrateIsAnItemEntityHoldingTheHouseholdsSupplies)
{
    BuildAndMount(testsupport::DataSourceDir());
    ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
    GetDravonGlobalState().Clear();
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    DravonItemEntity* crate = DravonItemEntity::From(Manager.FindEntityByName("SupplyCrate"));
    ASSERT_NE(crate, nullptr);
    EXPECT_STREQ(crate->GetLuaClassName(), "SupplyCrate");
    DravonScene& scene = DravonScene::Create(NameString("ShelterWorldTest"));
    scene.InitScene();
    scene.SetUpScene(true);

    MeshEntity* look = crate->GetCollidableChild();
    ASSERT_NE(look, nullptr);
    EXPECT_STREQ(look->GetTemplate()->GetName(), "templates/Shelter/SupplyCrateBoards");
    EXPECT_TRUE(look->StartAnimation("root", "open", nullptr)) << m_log.All();
    const Entity* barrel = Manager.FindEntityByName("CrateBarrel");
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(barrel->GetParent(), crate);

    const DravonInventoryContainer& supplies = crate->GetEquipmentContainer();
    for (const auto& [name, count] :
         {std::pair{"Wood", 6}, std::pair{"Vegetables", 3}, std::pair{"Bandages", 2}, std::pair{"Book", 1},
          std::pair{"Crowbar", 1}, std::pair{"Lockpicks", 4}})
    {
        EXPECT_EQ(supplies.GetItemCount(NameString(name)), count) << name;
        EXPECT_NE(GetDravonItemConfig().FindEntry(NameString(name)), nullptr) << name;
    }
    EXPECT_EQ(supplies.GetTotalItemCount(), 17);
}
} // namespace shelterworldtest
