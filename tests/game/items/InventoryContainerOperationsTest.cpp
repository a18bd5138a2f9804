#include "InventoryItemsFixture.h"
#include "game/entities/DravonComponent.h"
#include "game/items/DravonInventoryContainer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using inventorytest::InventoryItems;
using inventorytest::Piece;

namespace
{
NameString Item(const char* name)
{
    return NameString(name);
}

// Every call of the recording listener, in order.
std::vector<std::pair<DravonComponent*, i32>> g_inventoryChanges;

void RecordInventoryChange(DravonComponent& component, i32 changeCode)
{
    g_inventoryChanges.emplace_back(&component, changeCode);
}

void OtherInventoryCallback(DravonComponent& component, i32 changeCode)
{
    (void)component;
    (void)changeCode;
}

class InventoryOperations : public InventoryItems
{
protected:
    void SetUp() override
    {
        InventoryItems::SetUp();
        g_inventoryChanges.clear();
    }
    void TearDown() override
    {
        g_inventoryChanges.clear();
        InventoryItems::TearDown();
    }
};
} // namespace

TEST_F(InventoryOperations, AddingMakesOneStackPerDefinedItemAndCountsItsPieces)
{
    DravonInventoryContainer container;
    EXPECT_EQ(container.FindOrAddElement(Item("Wood"), false), -1);
    EXPECT_EQ(container.AddItems(Item("Wood"), 2), 0);
    EXPECT_EQ(container.AddItems(Item("Coffee"), 1), 1);
    EXPECT_EQ(container.AddItems(Item("Wood"), 3), 0);
    EXPECT_EQ(container.AddItems(Item("Wood"), 0), 0);
    EXPECT_EQ(container.GetElements().Size(), 2);
    EXPECT_EQ(container.FindOrAddElement(Item("Coffee"), false), 1);
    EXPECT_EQ(container.GetItemCount(Item("Wood")), 5);
    EXPECT_EQ(container.GetItemCount(Item("Rifle")), 0);
    EXPECT_EQ(container.GetTotalItemCount(), 6);

    DynarraySafe<DravonInventoryStackCount> stacks;
    ASSERT_TRUE(container.ListItemStacks(stacks));
    ASSERT_EQ(stacks.Size(), 2);
    EXPECT_EQ(stacks[0].m_name, Item("Wood"));
    EXPECT_EQ(stacks[0].m_count, 5);
    EXPECT_EQ(stacks[1].m_name, Item("Coffee"));
    EXPECT_EQ(stacks[1].m_count, 1);
}

TEST_F(InventoryOperations, AnItemWithoutADefinitionGetsNoStack)
{
    DravonInventoryContainer container;
    LogCapture log;
    EXPECT_EQ(container.AddItems(Item("Moonstone"), 2), -1);
    EXPECT_EQ(container.FindOrAddElement(Item("Moonstone"), true), -1);
    EXPECT_EQ(log.Count("Equipment element with name: Moonstone not found :<"), 2) << log.All();
    EXPECT_EQ(container.GetElements().Size(), 0);
}

TEST_F(InventoryOperations, RemovingTakesTheFirstPiecesAndDropsAnEmptiedStack)
{
    struct Case
    {
        const char* what;
        i32 count;
        bool onlyUnequipped;
        i32 removed;
        // The HPs left in the "Rifle" stack; none when the stack went.
        std::vector<float> left;
    } const cases[] = {
        {"the first pieces go first", 2, false, 2, {0.75f}},
        {"a piece in use may go too", 3, false, 3, {}},
        {"a piece in use stays when asked", 3, true, 2, {0.25f}},
        {"no more than the stack holds", 10, false, 3, {}},
        {"nothing for no count", 0, false, 0, {0.25f, 0.5f, 0.75f}},
        {"nothing for a negative count", -1, true, 0, {0.25f, 0.5f, 0.75f}},
    };
    for (const Case& c : cases)
    {
        DravonInventoryContainer container;
        container.AddItems(Item("Wood"), 1);
        const i32 rifle = container.FindOrAddElement(Item("Rifle"), true);
        for (const float hp : {0.25f, 0.5f, 0.75f})
            container.GetElements()[rifle].AddEntry(Piece(hp));
        container.GetElements()[rifle].EquipOne();
        EXPECT_EQ(container.RemoveItems(Item("Rifle"), c.count, c.onlyUnequipped), c.removed) << c.what;
        const i32 left = container.FindOrAddElement(Item("Rifle"), false);
        if (c.left.empty())
        {
            EXPECT_EQ(left, -1) << c.what;
            EXPECT_EQ(container.GetElements().Size(), 1) << c.what;
        }
        else
        {
            ASSERT_GE(left, 0) << c.what;
            EXPECT_EQ(inventorytest::PieceHPs(container.GetElements()[left]), c.left) << c.what;
        }
    }
}

TEST_F(InventoryOperations, RemovingFromAStackThatIsNotThereChangesNothing)
{
    DravonInventoryContainer container;
    container.AddItems(Item("Wood"), 2);
    const i32 before = container.GetTotalItemCount();
    EXPECT_EQ(container.RemoveItems(Item("Coffee"), 1, false), 0);
    EXPECT_EQ(container.RemoveItemsAt(-1, 1, false), 0);
    EXPECT_EQ(container.RemoveItemsAt(1, 1, false), 0);
    EXPECT_EQ(container.GetTotalItemCount(), before);
    EXPECT_EQ(container.RemoveItemsAt(0, 1, false), 1);
    EXPECT_EQ(container.GetItemCount(Item("Wood")), 1);
}

TEST_F(InventoryOperations, EquippedIndicesFollowTheirStacksWhenOneGoes)
{
    DravonInventoryContainer container;
    for (const char* name : {"Wood", "Coffee", "Rifle"})
        container.AddItems(Item(name), 1);
    container.GetEquippedIndices().Add(0);
    container.GetEquippedIndices().Add(2);
    EXPECT_EQ(container.RemoveItems(Item("Wood"), 1, false), 1);
    ASSERT_EQ(container.GetEquippedIndices().Size(), 1);
    EXPECT_EQ(container.GetEquippedIndices()[0], 1);
    EXPECT_EQ(container.GetElements()[1].GetName(), Item("Rifle"));
}

TEST_F(InventoryOperations, MovingTakesTheFirstPiecesWithTheirHPAndLeavesThemUnused)
{
    DravonInventoryContainer source;
    source.AddItems(Item("Wood"), 3);
    source.GetElements()[0].EquipOne();
    const i32 rifle = source.FindOrAddElement(Item("Rifle"), true);
    source.GetElements()[rifle].AddEntry(Piece(0.25f, true, true));
    source.GetElements()[rifle].AddEntry(Piece(0.5f));
    source.GetEquippedIndices().Add(rifle);
    DravonInventoryContainer destination;

    EXPECT_EQ(destination.MoveItemsFrom(source, Item("Wood"), 2), 2);
    EXPECT_EQ(source.GetItemCount(Item("Wood")), 1);
    EXPECT_EQ(destination.GetItemCount(Item("Wood")), 2);
    EXPECT_EQ(destination.GetElements()[0].GetEquippedCount(), 0);
    EXPECT_EQ(destination.GetElements()[0].GetDefinition(), Definition("Wood"));

    // Everything, with no limit: the emptied stacks leave the source, and
    // its equipped index with them.
    EXPECT_EQ(destination.MoveItemsFrom(source, NameString(), -1), 3);
    EXPECT_EQ(source.GetElements().Size(), 0);
    EXPECT_EQ(source.GetEquippedIndices().Size(), 0);
    EXPECT_EQ(destination.GetItemCount(Item("Wood")), 3);
    const i32 moved = destination.FindOrAddElement(Item("Rifle"), false);
    ASSERT_GE(moved, 0);
    const DravonInventoryElement& rifles = destination.GetElements()[moved];
    EXPECT_EQ(inventorytest::PieceHPs(rifles), (std::vector<float>{0.25f, 0.5f}));
    EXPECT_EQ(rifles.GetEquippedCount(), 0);
    EXPECT_TRUE(rifles.GetEntries()[0].m_equipped);

    EXPECT_EQ(destination.MoveItemsFrom(destination, NameString(), -1), 0);
    EXPECT_EQ(destination.MoveItemsFrom(source, Item("Coffee"), -1), 0);
    EXPECT_EQ(destination.GetTotalItemCount(), 5);
}

TEST_F(InventoryOperations, MovingAcrossStacksStopsAtTheLimit)
{
    DravonInventoryContainer source;
    source.AddItems(Item("Wood"), 2);
    source.AddItems(Item("Coffee"), 2);
    DravonInventoryContainer destination;
    EXPECT_EQ(destination.MoveItemsFrom(source, NameString(), 3), 3);
    EXPECT_EQ(destination.GetItemCount(Item("Wood")), 2);
    EXPECT_EQ(destination.GetItemCount(Item("Coffee")), 1);
    EXPECT_EQ(source.GetElements().Size(), 1);
    EXPECT_EQ(source.GetItemCount(Item("Coffee")), 1);
    EXPECT_EQ(destination.MoveItemsFrom(source, NameString(), 0), 0);
}

TEST_F(InventoryOperations, ListenersHearEveryChangeUntilTheirComponentGoes)
{
    DravonInventoryContainer container;
    auto* kept = new DravonComponent();
    auto* dropped = new DravonComponent();
    EXPECT_TRUE(container.AddListener(kept, &RecordInventoryChange));
    EXPECT_TRUE(container.AddListener(kept, &RecordInventoryChange));
    EXPECT_TRUE(container.AddListener(dropped, &RecordInventoryChange));
    EXPECT_TRUE(container.AddListener(kept, &OtherInventoryCallback));
    EXPECT_FALSE(container.AddListener(nullptr, &RecordInventoryChange));
    EXPECT_FALSE(container.AddListener(kept, nullptr));
    EXPECT_EQ(container.GetListenerCount(), 3);

    container.AddItems(Item("Wood"), 2);
    ASSERT_EQ(g_inventoryChanges.size(), 2u);
    EXPECT_EQ(g_inventoryChanges[0], std::make_pair(kept, kDravonInventoryChanged));
    EXPECT_EQ(g_inventoryChanges[1], std::make_pair(dropped, kDravonInventoryChanged));

    dropped->Release();
    g_inventoryChanges.clear();
    container.NotifyListeners(7);
    EXPECT_EQ(container.GetListenerCount(), 2);
    ASSERT_EQ(g_inventoryChanges.size(), 1u);
    EXPECT_EQ(g_inventoryChanges[0], std::make_pair(kept, 7));

    // Changes that change nothing tell nobody.
    g_inventoryChanges.clear();
    container.RemoveItems(Item("Coffee"), 1, false);
    container.AddItems(Item("Moonstone"), 1);
    EXPECT_TRUE(g_inventoryChanges.empty());
    container.RemoveItems(Item("Wood"), 1, false);
    DravonInventoryContainer other;
    other.MoveItemsFrom(container, NameString(), -1);
    EXPECT_EQ(g_inventoryChanges.size(), 2u);

    // A copy holds the stored state, not the listeners.
    DravonInventoryContainer copy(container);
    EXPECT_EQ(copy.GetListenerCount(), 0);
    kept->Release();
}
