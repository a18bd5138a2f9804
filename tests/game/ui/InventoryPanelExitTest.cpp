// What leaving the inventory panel settles: the weapon the character had in
// hand, the searched container's "open" look once it was emptied, and the
// room a bag taken off leaves (the items that no longer fit leave for the
// searched container or the ground, never lost). And the use of an item.
#include "InventoryPanelFixture.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "scene/MeshEntity.h"

#include <gtest/gtest.h>

namespace inventorypanel
{
class InventoryExit : public InventoryPanelTest
{
protected:
    DravonInventoryContainer& Backpack() { return m_ada->GetEquipmentContainer(); }
    void Hold(const char* item)
    {
        GetCarriedItemVariable(m_ada->GetAIBlackboard())->item =
            item != nullptr ? GetDravonItemConfig().FindEntryQuietly(N(item)) : nullptr;
    }
    void Wear(const char* item)
    {
        Put(Backpack(), {{item, 1}});
        ASSERT_TRUE(m_ada->EquipItem(N(item))) << item;
    }
    void TakeOff(const char* item)
    {
        m_ada->UnEquipItem(N(item), true);
        Backpack().RemoveItems(N(item), -1, false);
    }
};

TEST_F(InventoryExit, TheCharacterTakesBackInHandAWeaponOfTheSlotSheCarriedOrTheOther)
{
    struct Case
    {
        const char* what;
        const char* carried;      // at the opening
        const char* takenOff;     // while open
        const char* heldAtTheEnd; // in hand when leaving
        bool ammo;
        std::vector<std::string> takes;
    };
    const Case cases[] = {
        {"the gun still worn", "Pistol", nullptr, nullptr, false, {"Pistol"}},
        {"the gun gone: the knife", "Pistol", "Pistol", nullptr, false, {"Knife"}},
        {"the knife gone, ammunition: the gun", "Knife", "Knife", nullptr, true, {"Pistol"}},
        {"the knife gone, no ammunition", "Knife", "Knife", nullptr, false, {}},
        {"still in hand", "Pistol", nullptr, "Pistol", false, {}},
        {"the other weapon in hand: back to the gun", "Pistol", nullptr, "Knife", false, {"Pistol"}},
        {"nothing carried", nullptr, nullptr, nullptr, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Backpack().GetElements().Clear();
        Wear("Pistol");
        Wear("Knife");
        if (c.ammo)
            Put(Backpack(), {{"Ammo", 3}});
        Hold(c.carried);
        Open(Params(0, &Backpack()));
        EXPECT_EQ(Inventory().GetCarriedSlot(), c.carried == nullptr                 ? 0
                                                : std::string(c.carried) == "Pistol" ? 1
                                                                                     : 2);
        if (c.takenOff != nullptr)
            TakeOff(c.takenOff);
        Hold(c.heldAtTheEnd);
        Card(m_ada).carried.clear();
        Click(Find("BUTTON_EXIT"));
        EXPECT_EQ(Card(m_ada).carried, c.takes);
        m_ada->UnEquipAllItems();
    }
}

TEST_F(InventoryExit, AContainerEmptiedNowOpensAndOneEmptyFromTheStartDoesNot)
{
    // The cupboard's look: the sample crate's mesh, which has no "open".
    ASSERT_NE(Manager.CreateEntityInGame("Shelter/Crate", m_cupboard, Matrix::ONE, 0), nullptr);
    ASSERT_NE(m_cupboard->GetCollidableChild(), nullptr);
    const std::string opened = "Animation open not found in";
    struct Case
    {
        const char* what;
        i32 woodAtOpening;
        i32 taken;
        bool opens;
    };
    const Case cases[] = {
        {"emptied now", 3, 3, true},
        {"part taken", 3, 2, false},
        {"empty from the start", 0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonInventoryContainer shelf;
        if (c.woodAtOpening > 0)
            Put(shelf, {{"Wood", c.woodAtOpening}});
        Open(Params(0, &Backpack(), &shelf));
        if (c.taken > 0)
            Backpack().MoveItemsFrom(shelf, N("Wood"), c.taken);
        LogCapture log;
        Click(Find("BUTTON_EXIT"));
        // The crate has no such animation: its start is seen by the miss.
        EXPECT_EQ(log.Contains(opened), c.opens) << log.All();
        Backpack().GetElements().Clear();
    }
}

// Out scavenging, the location's thief watch (the real quest module) hears
// of the searched container's opening and closing: taking from it marks
// the character.
TEST_F(InventoryExit, TakingFromASearchedContainerAtALocationMarksTheCharacter)
{
    DynarraySafe<DravonLocationStateInfo>& states = GetDravonGlobalState().m_locationStates;
    DravonLocationStateInfo& mill = states[states.Grow(1, true)];
    mill.m_config.m_sceneName = N("Mill");
    ASSERT_GE(mill.AddQuestModule("DravonQuestModuleThief"), 0);
    m_scene = &DravonScene::StartNew(N("Mill"));
    ASSERT_EQ(m_scene->GetLocationState(), &mill);
    GetDravonGameDelegate().SetScavengeForTesting(true);
    DravonInventoryContainer& cupboard = m_cupboard->GetEquipmentContainer();
    for (const bool takes : {false, true})
    {
        SCOPED_TRACE(takes ? "taking" : "only looking");
        cupboard.GetElements().Clear();
        Put(cupboard, {{"Wood", 3}});
        Open(Params(0, &Backpack(), &cupboard));
        if (takes)
            Backpack().MoveItemsFrom(cupboard, N("Wood"), 2);
        Click(Find("BUTTON_EXIT"));
        EXPECT_EQ(m_ada->HasTag(DravonUIPanelInventory::kItemsStolenTag), takes);
    }
}

// A bag taken off takes its slots along. What no longer fits leaves, from
// the last stack back, until the slots are free: the need falls by the
// slots each move actually freed, so a stack with a worn piece that frees
// less than it holds does not end the search early.
TEST_F(InventoryExit, ItemsThatNoLongerFitOnceTheBagIsOffLeaveForTheSearchedContainerOrTheGround)
{
    const DravonItemElementConfig* satchel = GetDravonItemConfig().FindEntryQuietly(N("Satchel"));
    ASSERT_NE(satchel, nullptr);
    for (const bool withShelf : {true, false})
    {
        SCOPED_TRACE(withShelf ? "into the cupboard" : "onto the ground");
        Backpack().GetElements().Clear();
        Wear("Satchel");
        Put(Backpack(), {{"Ammo", 80}, {"Cloth", 5}, {"Wood", 15}});
        // A piece in use stays: its stack frees one slot of its two.
        const i32 wood = Backpack().FindOrAddElement(N("Wood"), false);
        Backpack().GetElements()[wood].EquipOne();
        DravonInventoryContainer shelf;
        Open(Params(0, &Backpack(), withShelf ? &shelf : nullptr));
        ASSERT_EQ(Backpack().m_slotCount, 8) << "six and the satchel's two";
        ASSERT_EQ(Backpack().GetFreeSlotCount(), 0);

        Inventory().OnItemUnequipped(Inventory().GetGrid(DravonUIPanelInventory::kMainGrid), satchel);
        EXPECT_GE(Backpack().GetFreeSlotCount(), 2);
        EXPECT_EQ(Count(Backpack(), "Wood"), 10);
        EXPECT_EQ(Count(Backpack(), "Cloth"), 0);
        EXPECT_EQ(Count(Backpack(), "Ammo"), 80) << "the need was met before";
        DravonItemEntity* bag = Inventory().GetExistingDropBag();
        DravonInventoryContainer* away = withShelf        ? &shelf
                                         : bag != nullptr ? &bag->GetEquipmentContainer()
                                                          : nullptr;
        ASSERT_NE(away, nullptr) << m_log.All();
        EXPECT_EQ(Count(*away, "Wood"), 5);
        EXPECT_EQ(Count(*away, "Cloth"), 5);
        EXPECT_EQ(bag != nullptr, !withShelf);
        if (bag != nullptr)
        {
            EXPECT_FLOAT_EQ(bag->GetGlobalPosition().x, m_ada->GetGlobalPosition().x);
            bool inScene = false;
            for (const SafePointer<DravonItemEntity>& item : m_scene->GetItemEntities())
                inScene = inScene || item.Get() == bag;
            EXPECT_TRUE(inScene) << "made from the sample's dropped-items template, in the scene";
        }
        // Taking the satchel off now drops nothing.
        m_ada->UnEquipItem(N("Satchel"), false);
        EXPECT_EQ(Backpack().m_slotCount, 6);
        EXPECT_EQ(Count(Backpack(), "Wood") + Count(Backpack(), "Ammo"), 90);
        CloseFromOutside();
    }
}

TEST_F(InventoryExit, UsingAnItemTakesOnePieceOfItsStack)
{
    Put(Backpack(), {{"Cloth", 2}});
    EXPECT_FALSE(m_ada->UseItemFromContainer(Backpack(), 3, false)) << "no such stack";
    EXPECT_EQ(Count(Backpack(), "Cloth"), 2);
    EXPECT_TRUE(m_ada->UseItemFromContainer(Backpack(), 0, false));
    EXPECT_EQ(Count(Backpack(), "Cloth"), 1);
}
} // namespace inventorypanel
