// The inventory counters the flow publishes to the interface: the list's
// order and sums, no writes for an unchanged inventory, an item gone to 0,
// and, through a flow state on a delegate of the test's own, the shelter's
// stock and the focused item entity.
#include "FlowTestSupport.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonFlowState.h"
#include "game/flow/DravonInventoryCounters.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/shelter/DravonGlobalState.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace flowtest;

using FlowCounterList = std::vector<std::pair<std::string, int>>;

// Turns the published entries into standard strings and pairs, so a whole list can be compared in
// one expectation, order included.
FlowCounterList FlowCountersPublished(const DravonInventoryCounters& counters)
{
    FlowCounterList list;
    for (const DravonInventoryCounters::Entry& entry : counters.GetPublished())
        list.emplace_back(entry.name.c_str(), entry.count);
    return list;
}

// The inventory, property bag and counters belong to the fixture. The item definitions are the
// game's global ones, replaced for the length of a test.
class FlowInventoryCounters : public ::testing::Test
{
protected:
    // This order matters: items without a stack are published at 0 in the order of their
    // definitions.
    ScopedItemDefinitions m_items{"Water", "Cans", "Bandage", "Parts"};
    UIProperties m_properties;
    // The prefix has to match the one given to m_counters. The probes then listen on names such as
    // "GlobalInventory_WaterCount", and another prefix would leave them silent.
    CounterProbes m_probes{m_properties, "GlobalInventory_", {"Water", "Cans", "Bandage", "Parts"}};
    DravonInventoryContainer m_inventory;
    DravonInventoryCounters m_counters{"GlobalInventory_"};

    // True means the list was written to the properties, false that it equals the one published
    // before.
    bool Publish() { return m_counters.Publish(m_inventory, GetDravonItemConfig(), m_properties); }
};
} // namespace

TEST_F(FlowInventoryCounters, TheListHoldsTheStacksSummedByNameThenTheOtherDefinitionsAtZero)
{
    m_inventory.AddItems(NameString("Bandage"), 2);
    m_inventory.AddItems(NameString("Water"), 3);
    m_inventory.AddNewElement(NameString("Bandage"), 4); // a second stack of one item

    EXPECT_TRUE(Publish());
    // Bandage leads because its first stack was added first, with 2 + 4 = 6 over both stacks.
    // Water follows with 3, then Cans and Parts, which have no stack, in definition order.
    EXPECT_EQ(FlowCountersPublished(m_counters),
              (FlowCounterList{{"Bandage", 6}, {"Water", 3}, {"Cans", 0}, {"Parts", 0}}));
    // One value per item: the two stacks are summed before the write, so no partial 2 is seen.
    EXPECT_EQ(m_probes.Take("Bandage"), std::vector<int>{6});
    EXPECT_EQ(m_probes.Take("Water"), std::vector<int>{3});
    EXPECT_EQ(m_probes.Take("Cans"), std::vector<int>{0});
    EXPECT_EQ(m_probes.Take("Parts"), std::vector<int>{0});
}

TEST_F(FlowInventoryCounters, AnUnchangedInventoryWritesNothingAndAChangeRewritesTheList)
{
    m_inventory.AddItems(NameString("Water"), 3);
    m_inventory.AddItems(NameString("Cans"), 1);
    // The stacks are now Water 3, Cans 1 and Water 0. The empty one adds nothing to the sum.
    m_inventory.AddNewElement(NameString("Water"), 0); // a second, empty stack
    ASSERT_TRUE(Publish());
    // Taking the values empties the probes, so NoneWritten below sees later writes alone.
    m_probes.Take("Water");
    m_probes.Take("Cans");
    m_probes.Take("Bandage");
    m_probes.Take("Parts");

    EXPECT_FALSE(Publish());
    EXPECT_FALSE(Publish());
    EXPECT_TRUE(m_probes.NoneWritten());

    // One piece moves from one stack of an item to its other: same sums.
    ASSERT_EQ(m_inventory.RemoveItemsAt(0, 1, false), 1);
    // The first stack went from 3 to 2 and one piece comes back elsewhere, so Water still sums to
    // 3 and the published list is the same.
    m_inventory.AddNewElement(NameString("Water"), 1);
    EXPECT_FALSE(Publish());
    EXPECT_TRUE(m_probes.NoneWritten());

    m_inventory.AddItems(NameString("Water"), 1);
    EXPECT_TRUE(Publish());
    // The sum goes from 3 to 4. Parts did not change but is written as well, because one
    // difference rewrites every entry.
    EXPECT_EQ(m_probes.Take("Water"), std::vector<int>{4});
    EXPECT_EQ(m_probes.Take("Parts"), std::vector<int>{0}) << "the whole list is written";

    // A new definition alone changes the list too.
    ScopedItemDefinitions::Add("Rope");
    EXPECT_TRUE(Publish());
    // Rope has no stack and was defined last, so it ends the list: Water, Cans, Bandage, Parts,
    // Rope.
    EXPECT_EQ(FlowCountersPublished(m_counters).back(), (std::pair<std::string, int>{"Rope", 0}));
    // And so does a definition renamed in place.
    GetDravonItemConfig().GetEntries()[3].m_name.Set("Scrap");
    // Only the name differs here, the count stays 0, so the comparison has to cover names too.
    // Entry 3 of the definitions is also entry 3 of the list, because Water and Cans hold stacks
    // in definition order.
    EXPECT_TRUE(Publish());
    EXPECT_EQ(FlowCountersPublished(m_counters)[3], (std::pair<std::string, int>{"Scrap", 0}));
}

TEST_F(FlowInventoryCounters, AnItemWhoseLastStackLeavesIsPublishedAtZero)
{
    m_inventory.AddItems(NameString("Parts"), 2);
    m_inventory.AddItems(NameString("Cans"), 1);
    ASSERT_TRUE(Publish());
    m_probes.Take("Parts");

    ASSERT_EQ(m_inventory.RemoveItems(NameString("Parts"), 2, false), 2);
    EXPECT_TRUE(Publish());
    // The 0 has to be sent, or the interface would go on showing 2.
    EXPECT_EQ(m_probes.Take("Parts"), std::vector<int>{0});
    // Parts led the list while it had a stack. Without one it falls back to its place among the
    // definitions, behind Water and Bandage.
    EXPECT_EQ(FlowCountersPublished(m_counters),
              (FlowCounterList{{"Cans", 1}, {"Water", 0}, {"Bandage", 0}, {"Parts", 0}}));
}

TEST_F(FlowInventoryCounters, StacksWithoutANamedDefinitionAreLeftOutAndForgetWritesAgain)
{
    m_inventory.AddItems(NameString("Water"), 1);
    // The definitions go: the stack keeps its name but no definition.
    GetDravonItemConfig().GetEntries().Free();
    // Cans is now the sole definition, while the inventory still holds one piece of Water.
    ScopedItemDefinitions::Add("Cans");
    m_inventory.OnPostDeserialize(0); // relinks: "Water" finds none
    EXPECT_TRUE(Publish());
    // The Water stack is skipped entirely, not listed at 0 or under its bare name.
    EXPECT_EQ(FlowCountersPublished(m_counters), (FlowCounterList{{"Cans", 0}}));

    m_probes.Take("Cans");
    EXPECT_FALSE(Publish());
    // Forget drops the remembered list, so the next Publish writes although neither inventory nor
    // definitions changed.
    m_counters.Forget();
    EXPECT_TRUE(Publish());
    EXPECT_EQ(m_probes.Take("Cans"), std::vector<int>{0});
}

namespace
{
// A flow state whose counters the test publishes.
class FlowCountersState : public DravonFlowState
{
public:
    explicit FlowCountersState(DravonGameFlowController* owner) : DravonFlowState(owner, DRAVONFLOWSTATE_DAY)
    {
    }
    // Runs just the base update, which is where the counters are published.
    void Update() override { BaseUpdate(); }
};

// A flow state publishes into the global property bag and reads the global inventory, so the
// probes bind to the former and the latter is emptied before and after each test.
class FlowStateCounters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_itemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        GetDravonGlobalState().GetGlobalInventory() = DravonInventoryContainer();
    }
    void TearDown() override
    {
        // The focus is dropped while the focused entity still exists, before the manager closes.
        m_delegate.GetFocusData().SetFocusedDweller(nullptr, false);
        GetDravonGlobalState().GetGlobalInventory() = DravonInventoryContainer();
        GetEntityManager().Close();
    }

    ScopedItemDefinitions m_items{"Water", "Cans"};
    // Both probe sets listen on one bag and differ by prefix alone, so a count published under the
    // wrong prefix shows up in the other set.
    CounterProbes m_global{GetUIProperties(), "GlobalInventory_", {"Water", "Cans"}};
    CounterProbes m_selected{GetUIProperties(), "SelectedEntity_", {"Water", "Cans"}};
    delegatetest::TestDelegate m_delegate;
    // The controller refers to the delegate and the state to the controller. Declared in this
    // order, each is destroyed before what it refers to.
    DravonGameFlowController m_controller{m_delegate};
    FlowCountersState m_state{&m_controller};
    DravonItemEntityTemplate m_itemTemplate;
};
} // namespace

TEST_F(FlowStateCounters, TheShelterStockAndTheFocusedItemEntityArePublishedEachUnderItsPrefix)
{
    GetDravonGlobalState().GetGlobalInventory().AddItems(NameString("Water"), 5);
    auto* crate = new DravonItemEntity();
    crate->InitFromTemplate(&m_itemTemplate, CompoundEntity::kCreationFlagNoParts);
    crate->SetParent(GetEntityManager().GetRootEntity());
    crate->GetEquipmentContainer().AddItems(NameString("Cans"), 2);

    m_state.Update();
    EXPECT_EQ(m_global.Take("Water"), std::vector<int>{5});
    EXPECT_EQ(m_global.Take("Cans"), std::vector<int>{0});
    EXPECT_TRUE(m_selected.NoneWritten()) << "no focused entity";

    m_delegate.GetFocusData().SetFocusedDweller(crate, false);
    m_state.PausedUpdate(); // the base PausedUpdate publishes too
    // The stock and the selection are compared separately: a newly focused crate does not cause
    // the unchanged stock to be written again.
    EXPECT_TRUE(m_global.NoneWritten()) << "the stock did not change";
    EXPECT_EQ(m_selected.Take("Cans"), std::vector<int>{2});
    EXPECT_EQ(m_selected.Take("Water"), std::vector<int>{0});

    // A focused entity that is no item entity publishes nothing of its own.
    auto* plain = new DravonGameEntity();
    plain->SetParent(GetEntityManager().GetRootEntity());
    m_delegate.GetFocusData().SetFocusedDweller(plain, false);
    // The crate changes after losing the focus. Were it still the source, Cans would be written as
    // 3.
    crate->GetEquipmentContainer().AddItems(NameString("Cans"), 1);
    m_state.Update();
    EXPECT_TRUE(m_selected.NoneWritten());
}

TEST_F(FlowInventoryCounters, ADefinitionNamedTwiceIsListedOnceAndStaysUnwritten)
{
    // This adds a fifth definition that repeats the name of the first.
    ScopedItemDefinitions::Add("Water");
    m_inventory.AddItems(NameString("Water"), 2);
    ASSERT_TRUE(Publish());
    // Water appears once with its stack's 2; neither definition adds a further entry at 0.
    EXPECT_EQ(FlowCountersPublished(m_counters),
              (FlowCounterList{{"Water", 2}, {"Cans", 0}, {"Bandage", 0}, {"Parts", 0}}));
    m_probes.Take("Water");
    m_probes.Take("Cans");
    m_probes.Take("Bandage");
    m_probes.Take("Parts");
    // A repeated name must not make the list look different from the remembered one, or each
    // update would write everything again.
    EXPECT_FALSE(Publish());
    EXPECT_TRUE(m_probes.NoneWritten());
}
