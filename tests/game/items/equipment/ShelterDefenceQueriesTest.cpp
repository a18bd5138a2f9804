// Where a defence can be built: the open slots of an item, the slots a
// dweller can walk to (the real path search over a small walking graph),
// the last line of defence, and which slot a defence order goes to.
#include "ShelterDefenceSlotsFixture.h"
#include "game/config/DravonItemElementCraftingRecipe.h"
#include "game/items/crafting/DravonCraftingComponent.h"

namespace defencetest
{
namespace
{
class ShelterDefenceQueries : public ShelterDefenceSlots
{
protected:
    void SetUp() override
    {
        ShelterDefenceSlots::SetUp();
        BuildWalkingGraph();
    }

    // The count and the no-usable-slot flag for the operator, as "count
    // flag".
    std::string Reachable(DravonGameEntity* dweller)
    {
        bool noUsableSlot = false;
        const i32 count = Slot::CountReachableSlots(Barricade(), dweller, noUsableSlot);
        return std::to_string(count) + (noUsableSlot ? " none usable" : " usable");
    }
    std::string Chosen(DravonGameEntity* dweller)
    {
        const DravonGameEntity* slot = Slot::FindSlotForItem(Barricade(), dweller);
        return slot != nullptr ? slot->GetName().c_str() : "(none)";
    }
};
} // namespace

TEST_F(ShelterDefenceQueries, OnlyOpenSlotsOfTheItemsTemplateCount)
{
    AddSlot("WestGate", 2.0f);
    DravonItemEntity* begun = AddSlot("EastGate", 4.0f);
    AddSlot("Hatch", 6.0f);
    AddSlot("Shed", 8.0f, true, false, MakeItemTemplate("TestShed", "", nullptr));
    EXPECT_EQ(Slot::CountOpenSlots(Barricade()), 3);
    BeginWork(*begun);
    EXPECT_EQ(Slot::CountOpenSlots(Barricade()), 2);

    // Slots without a template are no slots of an item without a shelter
    // item.
    DravonItemElementConfig nothing;
    EXPECT_EQ(Slot::CountOpenSlots(nothing), 0);
}

TEST_F(ShelterDefenceQueries, ASlotCountsAndIsChosenOnlyWhenTheDwellerCanWalkThere)
{
    // "Far" sorts first but stands on the island.
    AddSlot("Far", 41.0f);
    DravonItemEntity* near = AddSlot("Near", 6.0f);
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(Reachable(Operator), "1 usable");
    EXPECT_EQ(Chosen(Operator), "Near");

    BeginWork(*near);
    EXPECT_EQ(Reachable(Operator), "0 none usable");
    EXPECT_EQ(Chosen(Operator), "(none)");

    // Nobody to walk, or no walking graph: nothing is reachable.
    CallOff(*near);
    EXPECT_EQ(Reachable(nullptr), "0 none usable");
    EXPECT_EQ(Chosen(nullptr), "(none)");
    Scene->GetDravonObject()->ResetGraphStorage();
    EXPECT_EQ(Reachable(Operator), "0 none usable");
    EXPECT_EQ(Chosen(Operator), "(none)");
}

TEST_F(ShelterDefenceQueries, TheLastDefenceIsOfferedOnlyWhileNoOtherDefenceIsUnfinished)
{
    // Two unfinished defences: the last-defence slot, first in the list,
    // stops the count although the other slot is reachable.
    DravonItemEntity* last = AddSlot("Bastion", 4.0f, true, true);
    DravonItemEntity* other = AddSlot("Gate", 6.0f);
    ASSERT_TRUE(last != nullptr && other != nullptr);
    EXPECT_EQ(Reachable(Operator), "0 usable");
    EXPECT_EQ(Chosen(Operator), "Bastion") << "the order itself does not look at the last defence";

    // Under construction the other is still unfinished.
    BeginWork(*other);
    EXPECT_EQ(Reachable(Operator), "0 usable");

    // Built, it leaves the last defence the only unfinished one.
    Complete(*other);
    EXPECT_EQ(Reachable(Operator), "1 usable");
    Scene->RemoveEntityNow(last);

    // Reached after slots already counted, the last defence still answers 0.
    AddSlot("Door", 2.0f);
    AddSlot("Keep", 8.0f, true, true);
    EXPECT_EQ(Reachable(Operator), "0 usable");

    // With one unfinished defence an unreachable last defence is no slot.
    Scene->RemoveEntityNow(Manager.FindEntityByName("Door"));
    Scene->RemoveEntityNow(Manager.FindEntityByName("Keep"));
    AddSlot("Tower", 41.0f, true, true);
    EXPECT_EQ(Reachable(Operator), "0 none usable");

    // A last-defence slot of another item stops nothing.
    AddSlot("Shed", 4.0f, true, true, MakeItemTemplate("TestShed", "", nullptr));
    AddSlot("Gate2", 6.0f);
    EXPECT_EQ(UnfinishedDefences(), "Tower Shed Gate2");
    Scene->RemoveEntityNow(Manager.FindEntityByName("Tower"));
    EXPECT_EQ(Reachable(Operator), "1 usable");
}

TEST_F(ShelterDefenceQueries, TheSmallestNameInByteOrderWinsAndTheEarliestAmongEqualNames)
{
    AddSlot("alpha", 2.0f);
    AddSlot("Zeta", 4.0f);
    EXPECT_EQ(Chosen(Operator), "Zeta") << "capitals sort before small letters";
    Scene->RemoveEntityNow(Manager.FindEntityByName("alpha"));
    Scene->RemoveEntityNow(Manager.FindEntityByName("Zeta"));

    DravonItemEntity* first = AddSlot("Gate", 2.0f);
    DravonItemEntity* second = AddSlot("Gate", 4.0f);
    AddSlot("Hatch", 6.0f);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_EQ(Slot::FindSlotForItem(Barricade(), Operator), first);

    // A cancelled construction puts its slot behind the other of its name.
    BeginWork(*first);
    EXPECT_EQ(Slot::FindSlotForItem(Barricade(), Operator), second);
    CallOff(*first);
    EXPECT_EQ(OpenSlots(), "Gate Hatch Gate");
    EXPECT_EQ(Slot::FindSlotForItem(Barricade(), Operator), second);
}
} // namespace defencetest

namespace defencetest
{
// A defence ordered at a workbench goes to the slot the crafting component
// asks for: the first-named one the operator can walk to, whose site takes
// the order.
TEST_F(ShelterDefenceQueries, AWorkbenchOrderGoesToTheChosenSlot)
{
    const i32 item = GetDravonItemConfig().GetEntries().Size();
    Define("SiteBarricade", DravonItemElementConfig::kDeployShelterDefence, "TestSite", "");
    DravonItemElementCraftingRecipe recipe;
    recipe.m_name = NameString("SiteBarricade");
    recipe.m_crafterDevice = NameString("Workbench");
    recipe.m_ingredients.SetSize(1);
    recipe.m_ingredients[0].m_item = NameString("Wood");
    recipe.m_ingredients[0].m_count = 3.0f;
    GetDravonGlobalState().GetGlobalInventory().AddItems(NameString("Wood"), 3);
    DravonItemEntity* island = AddSlot("Gate_A", 41.0f, true, false, SiteTemplate);
    DravonItemEntity* chosen = AddSlot("Gate_B", 4.0f, true, false, SiteTemplate);
    AddSlot("Gate_C", 6.0f, true, false, SiteTemplate);
    ASSERT_TRUE(island != nullptr && chosen != nullptr);

    // The bench's configuration outlives the entities, which the manager
    // destroys after the test.
    static DravonCraftingComponentConfig s_benchConfig;
    Crafter->AddTag(NameString("Workbench"));
    Crafter->AddComponent(s_benchConfig.CreateComponent(0));
    DravonContinueCraftingRequest open;
    open.Inventory = &GetDravonGlobalState().GetGlobalInventory();
    open.Operator = Operator;
    Crafter->SendGameEvent(DRAVON_EVENT_BEGINORCONTINUECRAFTING, &open, true);
    DravonCraftRequest order;
    order.Crafter = Crafter;
    order.ItemIndex = item;
    order.Count = 1;
    order.Source = &GetDravonGlobalState().GetGlobalInventory();
    order.Recipe = &recipe;
    order.Operator = Operator;
    Crafter->SendGameEvent(DRAVON_EVENT_CRAFT, &order, true);

    EXPECT_EQ(order.Target.Get(), chosen);
    EXPECT_TRUE(constructiontest::SiteOf(chosen)->IsInitialized());
    EXPECT_EQ(DefenceOf(chosen)->GetState(), Slot::kStateUnderConstruction);
    EXPECT_EQ(OpenSlots(), "Gate_A Gate_C");
    EXPECT_EQ(DefenceOf(island)->GetState(), Slot::kStateOpen);
}
} // namespace defencetest
