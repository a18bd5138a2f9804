// The services the scene offers scripts and flow states, through the real
// item containers, entities and sequence system: removing an item from
// every container, the dwellers' visibility, and the look-ups that find
// nothing.
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/shelter/DravonScene.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "scene/entities/EntityConstants.h"

#include <gtest/gtest.h>

#include <memory>

namespace sceneservicestest
{
class DravonSceneServices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        DravonScene::DestroyRunning();
        ItemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        // The item configuration is shared by the whole program, so it is emptied here, given just
        // the two items the tests use, and emptied again in TearDown.
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        entries.Free();
        for (const char* name : {"BrokenToy", "Wood"})
        {
            DravonItemElementConfig definition;
            definition.m_name = NameString(name);
            entries.Add(definition);
        }
        Scene = std::make_unique<DravonScene>();
    }
    void TearDown() override
    {
        // The scene is released before the manager closes and the item definitions go.
        Scene.reset();
        Manager.Close();
        GetDravonItemConfig().GetEntries().Free();
    }

    // Leaves the scene uninformed: a test that wants the entity listed calls AddItemEntity or
    // AddDweller itself.
    DravonItemEntity* Add(const char* name, u32 groups)
    {
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(&ItemTemplate, CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        entity->SetGroup(groups);
        entity->SetParent(Manager.GetRootEntity());
        return entity;
    }

    EntityManager& Manager = GetEntityManager();
    DravonItemEntityTemplate ItemTemplate;
    std::unique_ptr<DravonScene> Scene;
};

TEST_F(DravonSceneServices, AnItemLeavesTheOwnContainerOfEveryListedItemEquippedPiecesIncluded)
{
    DravonItemEntity* crate = Add("Crate", 0);
    DravonItemEntity* chest = Add("Chest", 0);
    // The shelf exists in the manager but is never added to the scene.
    DravonItemEntity* unlisted = Add("Shelf", 0);
    Scene->AddItemEntity(crate);
    Scene->AddItemEntity(chest);
    // Stops the test if the toys cannot be put in, because a count of 0 after the removal would
    // then prove nothing.
    ASSERT_GE(crate->GetEquipmentContainer().AddItems(NameString("BrokenToy"), 3), 0);
    crate->GetEquipmentContainer().AddItems(NameString("Wood"), 2);
    chest->GetEquipmentContainer().AddItems(NameString("BrokenToy"), 1);
    // The chest's only toy is equipped, so a removal that took just the loose pieces would leave
    // it behind.
    chest->GetEquipmentContainer().GetElements()[0].EquipOne();
    unlisted->GetEquipmentContainer().AddItems(NameString("BrokenToy"), 1);

    Scene->RemoveItemFromAllContainers(NameString("BrokenToy"));

    EXPECT_EQ(crate->GetEquipmentContainer().GetItemCount(NameString("BrokenToy")), 0);
    // The wood shares the crate with the toys and must keep its count: the removal goes by item
    // name and does not empty the container.
    EXPECT_EQ(crate->GetEquipmentContainer().GetItemCount(NameString("Wood")), 2);
    EXPECT_EQ(chest->GetEquipmentContainer().GetItemCount(NameString("BrokenToy")), 0)
        << "the equipped piece too";
    // The removal follows the scene's own item list, so a container known only to the manager
    // keeps its toy.
    EXPECT_EQ(unlisted->GetEquipmentContainer().GetItemCount(NameString("BrokenToy")), 1);
}

TEST_F(DravonSceneServices, DwellersAreHiddenAndShownWithTheirChildren)
{
    DravonItemEntity* mara = Add("Mara", DRAVON_GROUP_DWELLER);
    auto* lamp = new Entity();
    // The scene is told of Mara only. The lamp can be reached solely as her child, so its state
    // shows that the change passes down the hierarchy.
    lamp->SetParent(mara);
    Scene->AddDweller(mara);

    Scene->SetDwellersVisible(false);
    EXPECT_TRUE(mara->IsHidden());
    EXPECT_TRUE(lamp->IsHidden());
    // Showing has to travel the same way as hiding, or the lamp would stay hidden on a visible
    // dweller.
    Scene->SetDwellersVisible(true);
    EXPECT_FALSE(mara->IsHidden());
    EXPECT_FALSE(lamp->IsHidden());
}

TEST_F(DravonSceneServices, ServicesGivenNamesOfNothingDoNothing)
{
    EXPECT_FALSE(Scene->DebugStartSequence(NameString("NoSuchSequence")));
    EXPECT_FALSE(Scene->DebugStartSequence(NameString()));
    // No entity of that name, and one that is no scene-parameters box.
    Scene->ApplyFSE("Nowhere");
    // Now the name is found but belongs to an item entity, so the look-up succeeds and the check
    // of its kind has to turn it away.
    Add("Crate", 0);
    Scene->ApplyFSE("Crate");
    Scene->EnableLayerAmbientSounds("NoSuchGroup", true);
    // The refused crate is left where it was.
    EXPECT_NE(Manager.FindEntityByName("Crate"), nullptr);
}
} // namespace sceneservicestest
