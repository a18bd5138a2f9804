// The player takes an offered heritage item: into the focused dweller's bag,
// or, when the bag is full, into a dropped box made from the graphics
// configuration's template at the dweller's feet.
#include "game/config/DravonGraphicsConfig.h"
#include "game/config/DravonHeritageState.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/entities/components/SpawnComponentsFixture.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/story/heritage/DravonHeritageManager.h"

namespace heritagepickuptest
{
// Supplies one dropped-box template and one item, Samovar, which is known to the item
// configuration and put as secure into the manager. The delegate, the manager and both
// configurations are reached through global getters and outlast a test, so TearDown has to undo
// what SetUp changed in them.
class HeritagePickUp : public spawntest::SpawnComponentsTest
{
protected:
    void SetUp() override
    {
        SpawnComponentsTest::SetUp();
        auto made = std::make_unique<DravonItemEntityTemplate>();
        made->SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        Enter(made.get(), "HeritageTestBox");
        Templates.push_back(std::move(made));
        // Saved before the next line overwrites it; TearDown puts this name back.
        m_savedBox = GetDravonGraphicsConfig().m_droppedItemTemplate;
        GetDravonGraphicsConfig().m_droppedItemTemplate = NameString("HeritageTestBox");
        DravonItemElementConfig definition;
        definition.m_name = NameString("Samovar");
        definition.m_stackSize = 1;
        GetDravonItemConfig().GetEntries().Add(definition);
        GetDravonHeritageManager().Clear();
        // Secure is the starting state because a pick-up changes the item to stolen, a move that
        // is allowed from there.
        GetDravonHeritageManager().PutItemForTesting(NameString("Samovar"), kHeritageStateSecure);
    }
    void TearDown() override
    {
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr);
        GetDravonHeritageManager().Clear();
        DynarraySafe<DravonItemElementConfig>& items = GetDravonItemConfig().GetEntries();
        // Runs from the end because RemoveAt shifts the later entries down; counting upwards would
        // skip the entry after a removed one.
        for (i32 i = items.Size() - 1; i >= 0; --i)
        {
            if (items[i].m_name == NameString("Samovar"))
                items.RemoveAt(i);
        }
        GetDravonGraphicsConfig().m_droppedItemTemplate = m_savedBox;
        SpawnComponentsTest::TearDown();
    }
    NameString m_savedBox;
};

TEST_F(HeritagePickUp, AFullBagSendsTheItemToADroppedBoxAtTheDwellersFeet)
{
    auto* dweller = new DravonItemEntity();
    dweller->SetParent(Manager.GetRootEntity());
    Matrix at = Matrix::ONE;
    at.LoadTranslation(4.0f, 0.0f, -2.0f);
    dweller->SetLocalLocationMatrix(at);
    // With no slots even an empty bag counts as full, so no filler items are needed.
    dweller->GetInventoryContainer().m_slotCount = 0;
    GetDravonGameDelegate().GetFocusData().SetFocusedDweller(dweller);

    GetDravonHeritageManager().PickUpHeritage(NameString("Samovar"));
    EXPECT_EQ(GetDravonHeritageManager().GetHeritageState(NameString("Samovar")), kHeritageStateStolen);
    EXPECT_EQ(dweller->GetInventoryContainer().GetItemCount(NameString("Samovar")), 0);
    DravonItemEntity* box = nullptr;
    for (const SafePointer<DravonItemEntity>& item : Scene->GetItemEntities())
    {
        // The dweller is an item entity itself and stands in the same list, so it has to be left
        // out to find the box.
        if (item.Get() != nullptr && item.Get() != dweller)
            box = item.Get();
    }
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetInventoryContainer().GetItemCount(NameString("Samovar")), 1);
    EXPECT_FLOAT_EQ(box->GetGlobalPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(box->GetGlobalPosition().z, -2.0f);

    // Without a template nothing is made; the state change is made all the same.
    GetDravonHeritageManager().PutItemForTesting(NameString("Samovar"), kHeritageStateSecure);
    GetDravonGraphicsConfig().m_droppedItemTemplate = NameString();
    // The item was put back to secure above, so the stolen state checked below must come from this
    // second pick-up, although no box was made for it.
    GetDravonHeritageManager().PickUpHeritage(NameString("Samovar"));
    EXPECT_TRUE(Log.Contains("No dropped box for \"Samovar\"")) << Log.All();
    EXPECT_EQ(GetDravonHeritageManager().GetHeritageState(NameString("Samovar")), kHeritageStateStolen);
}
} // namespace heritagepickuptest
