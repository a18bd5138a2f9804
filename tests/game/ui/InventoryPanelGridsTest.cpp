// The inventory panel with its real grids: drag and drop between them (as
// much as the target takes, nothing onto the grid it came from, nothing once
// the grid was rebuilt), one selection over all grids with the buttons and
// the slot counter following it, dropping onto the ground, heritage items
// kept in the bag, and a bag taken off through the grid.
#include "InventoryPanelFixture.h"
#include "game/ui/panels/DravonUIItemsPresenterHelper.h"

#include <gtest/gtest.h>

namespace inventorypanel
{
namespace
{
constexpr u32 kLeftButton = 65536;

// Takes text properties; keeps the last.
class TextProbe : public UIElement
{
public:
    bool AcceptsTextProperty() const override { return true; }
    void OnTextPropertyChanged(const unichar* value) override { text = value != nullptr ? value : u""; }
    std::u16string text;
};
} // namespace

class InventoryGrids : public InventoryPanelTest
{
protected:
    DravonInventoryContainer& Backpack() { return m_ada->GetEquipmentContainer(); }
    DravonUIItemsPresenter& Grid(i32 index)
    {
        DravonUIItemsPresenter* grid = Inventory().GetGrid(index);
        EXPECT_NE(grid, nullptr) << index;
        return *grid;
    }
    // The item cells of `item` in the grid, in display order.
    static std::vector<UIElement*> CellsOf(const DravonUIItemsPresenter& grid, const char* item)
    {
        std::vector<UIElement*> cells;
        for (const auto& block : grid.GetGroups())
        {
            for (i32 j = 0; j < block->m_buttonCells.Size(); ++j)
            {
                if (block->m_infos[static_cast<size_t>(j)]->m_itemName == N(item))
                    cells.push_back(block->m_buttonCells[j].Get());
            }
        }
        return cells;
    }
    static UIElement* CellOf(const DravonUIItemsPresenter& grid, const char* item)
    {
        const std::vector<UIElement*> cells = CellsOf(grid, item);
        return cells.empty() ? nullptr : cells[0];
    }
    void ClickCell(UIElement* cell)
    {
        ASSERT_NE(cell, nullptr);
        cell->ConsumeMouseDown(kLeftButton, 1);
        cell->ConsumeMouseUp(kLeftButton, 1);
        Tick();
    }
    // The press on a selected cell that may start a drag, then the pointer
    // moving away while the button is held.
    void BeginDrag(UIElement* cell)
    {
        ASSERT_NE(cell, nullptr);
        m_pointer.held = true;
        cell->ConsumeMouseDown(kLeftButton, 1);
        m_pointer.cursor.x += 0.01f;
        Tick();
    }
    void ReleaseOver(const char* area)
    {
        m_pointer.held = false;
        Find(area)->DispatchStateEvent(UIEVENT_MOUSEUP, 0, kLeftButton, 1);
        Tick();
    }
};

TEST_F(InventoryGrids, ADragMovesAsMuchOfTheCellAsTheTargetTakesAndNothingOntoItsOwnGrid)
{
    // Packing: the stores show whole stacks, and the bag has room for twelve
    // more wood: two in its last stack and a free slot of ten.
    Put(Stock(), {{"Wood", 25}});
    Put(Backpack(), {{"Cloth", 20}, {"Wood", 8}});
    Open(Params(2, &Backpack(), &Stock()));
    Tick();
    DravonUIItemsPresenter& stores = Grid(DravonUIPanelInventory::kSearchedGrid);
    ASSERT_EQ(CellsOf(stores, "Wood").size(), 1u) << "one cell of 25";
    ASSERT_EQ(stores.GetSelectedCell(), CellOf(stores, "Wood")) << "chosen at the opening";

    BeginDrag(CellOf(stores, "Wood"));
    ASSERT_TRUE(Inventory().IsDragStarted());
    UIElement* ghost = Inventory().GetDragGhost();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->GetParent(), Inventory().GetRootElement());
    EXPECT_NE(ghost->GetFlags() & UIFLAG_FOLLOWMOUSE, 0u);
    UIElement* bagCell = CellOf(Grid(DravonUIPanelInventory::kMainGrid), "Wood");
    ASSERT_NE(bagCell, nullptr);
    EXPECT_TRUE(bagCell->FindElementByName("DROP_FRAME")->IsVisibleFlag()) << "the bag welcomes wood";

    ReleaseOver("MAIN_INVENTORY");
    EXPECT_EQ(Count(Backpack(), "Wood"), 20);
    EXPECT_EQ(Count(Stock(), "Wood"), 13);
    EXPECT_FALSE(Inventory().IsDragStarted());
    EXPECT_EQ(Inventory().GetDragGhost(), nullptr);
    // The grids were refreshed: their cells are new.
    bagCell = CellOf(Grid(DravonUIPanelInventory::kMainGrid), "Wood");
    ASSERT_NE(bagCell, nullptr);
    EXPECT_FALSE(bagCell->FindElementByName("DROP_FRAME")->IsVisibleFlag());

    // Dropped where it came from: nothing moves.
    ASSERT_EQ(stores.GetSelectedCell(), CellOf(stores, "Wood"));
    BeginDrag(CellOf(stores, "Wood"));
    ASSERT_TRUE(Inventory().IsDragStarted());
    ReleaseOver("SEARCHED_ITEMS");
    EXPECT_EQ(Count(Stock(), "Wood"), 13);
    EXPECT_EQ(Count(Backpack(), "Wood"), 20);

    // A press that never moves far enough starts nothing.
    m_pointer.held = true;
    CellOf(stores, "Wood")->ConsumeMouseDown(kLeftButton, 1);
    m_pointer.cursor.x += 0.004f;
    Tick();
    EXPECT_FALSE(Inventory().IsDragStarted());
}

TEST_F(InventoryGrids, ADragWhoseGridWasRebuiltOrGoneEndsWithoutAMove)
{
    DravonInventoryContainer crate;
    Put(crate, {{"Wood", 6}});
    Open(Params(1, &Stock(), &crate));
    Tick();
    for (const bool reopened : {false, true})
    {
        SCOPED_TRACE(reopened ? "the panel set up again" : "the grids refreshed");
        DravonUIItemsPresenter& crateGrid = Grid(DravonUIPanelInventory::kSearchedGrid);
        ASSERT_EQ(crateGrid.GetSelectedCell(), CellOf(crateGrid, "Wood"));
        BeginDrag(CellOf(crateGrid, "Wood"));
        ASSERT_TRUE(Inventory().IsDragStarted());
        if (reopened)
        {
            DravonUIPanelInventoryParams again = Params(1, &Stock(), &crate);
            Inventory().Open(&again);
        }
        else
        {
            Inventory().OnItemsChanged();
        }
        Tick();
        ReleaseOver("MAIN_INVENTORY");
        EXPECT_EQ(Count(crate, "Wood"), 6);
        EXPECT_EQ(Count(Stock(), "Wood"), 0);
    }
}

TEST_F(InventoryGrids, OneSelectionOverAllGridsDrivesTheButtonsAndTheCounter)
{
    TextProbe name;
    TextProbe slots;
    GetUIProperties().Bind(N("SelectedItemName"), &name);
    GetUIProperties().Bind(N("InventoryScreen_SlotsUsedAndTotal"), &slots);
    GetDravonGameDelegate().SetScavengeForTesting(true);
    Put(Backpack(), {{"Wood", 3}});
    DravonInventoryContainer crate;
    Put(crate, {{"Cloth", 4}});
    Open(Params(0, &Backpack(), &crate));
    Tick();
    EXPECT_EQ(slots.text, u"1/6") << "one cell, five slots free";
    DravonUIItemsPresenter& main = Grid(DravonUIPanelInventory::kMainGrid);
    DravonUIItemsPresenter& found = Grid(DravonUIPanelInventory::kSearchedGrid);
    EXPECT_EQ(found.GetSelectedIndex(), 0) << "the searched grid's first cell at the opening";
    EXPECT_TRUE(Find("BUTTON_TAKE")->IsEnabledFlag());
    EXPECT_FALSE(Find("BUTTON_DROP_ONE")->IsEnabledFlag()) << "nothing of her own chosen";
    EXPECT_TRUE(Find("BUTTON_TAKE_ALL")->IsEnabledFlag());

    ClickCell(CellOf(main, "Wood"));
    EXPECT_EQ(found.GetSelectedIndex(), -1);
    EXPECT_EQ(name.text, u"Wood") << "the other grid's clearing does not blank the new choice";
    EXPECT_TRUE(Find("BUTTON_DROP_ONE")->IsEnabledFlag());
    EXPECT_FALSE(Find("BUTTON_TAKE")->IsEnabledFlag());

    // The take button and the pad's A take one piece of the searched
    // grid's choice.
    ClickCell(CellOf(found, "Cloth"));
    EXPECT_EQ(main.GetSelectedIndex(), -1);
    Click(Find("BUTTON_TAKE"));
    EXPECT_EQ(Count(Backpack(), "Cloth"), 1);
    Tick();
    m_pointer.padDown.insert(boxpanels::kPadA);
    Tick();
    EXPECT_EQ(Count(Backpack(), "Cloth"), 2);
    Click(Find("BUTTON_TAKE_ALL"));
    EXPECT_EQ(Count(Backpack(), "Cloth"), 4);
    EXPECT_EQ(crate.GetTotalItemCount(), 0);
    Tick();
    EXPECT_EQ(slots.text, u"2/6");
    EXPECT_FALSE(Find("BUTTON_TAKE_ALL")->IsEnabledFlag()) << "nothing left to take";
}

TEST_F(InventoryGrids, DroppingWithoutASearchedGridGoesToTheGroundAndLeavesTheWornGunOn)
{
    GetDravonGameDelegate().SetScavengeForTesting(true);
    Put(Backpack(), {{"Pistol", 2}, {"Wood", 3}});
    ASSERT_TRUE(m_ada->EquipItem(N("Pistol")));
    Open(Params(0, &Backpack()));
    Tick();
    DravonUIItemsPresenter& main = Grid(DravonUIPanelInventory::kMainGrid);
    const std::vector<UIElement*> pistols = CellsOf(main, "Pistol");
    ASSERT_EQ(pistols.size(), 2u);
    const i32 worn = main.GetEquippedCellIndex(DravonItemElementConfig::kSlotGun);
    ASSERT_GE(worn, 0);
    UIElement* spare = main.GetCellIndex(pistols[0]) == worn ? pistols[1] : pistols[0];
    UIElement* wornCell = spare == pistols[0] ? pistols[1] : pistols[0];

    // The worn one names its slot.
    ClickCell(wornCell);
    EXPECT_TRUE(Find("EQUIPMENT_SLOT_NAME")->IsVisibleFlag());
    ClickCell(spare);
    EXPECT_FALSE(Find("EQUIPMENT_SLOT_NAME")->IsVisibleFlag());
    Click(Find("BUTTON_DROP_ONE"));
    DravonItemEntity* bag = Inventory().GetExistingDropBag();
    ASSERT_NE(bag, nullptr) << m_log.All();
    EXPECT_EQ(Count(bag->GetEquipmentContainer(), "Pistol"), 1);
    EXPECT_EQ(Count(Backpack(), "Pistol"), 1);
    EXPECT_EQ(m_ada->GetEquippedItemInSlot(DravonItemElementConfig::kSlotGun), N("Pistol"))
        << "the spare one went; the worn one stays worn";

    Tick();
    ClickCell(CellOf(Grid(DravonUIPanelInventory::kMainGrid), "Wood"));
    Click(Find("BUTTON_DROP_ONE"));
    EXPECT_EQ(Inventory().GetExistingDropBag(), bag) << "one bag for the opening";
    EXPECT_EQ(Count(bag->GetEquipmentContainer(), "Wood"), 1);
    EXPECT_EQ(Count(Backpack(), "Wood"), 2);
}

TEST_F(InventoryGrids, PackingKeepsAHeritageItemInTheBag)
{
    Put(Backpack(), {{"OldClock", 1}, {"Wood", 2}});
    Open(Params(2, &Backpack(), &Stock()));
    Tick();
    DravonUIItemsPresenter& bag = Grid(DravonUIPanelInventory::kMainGrid);
    const DravonItemElementConfig* clock = GetDravonItemConfig().FindEntryQuietly(N("OldClock"));
    EXPECT_EQ(Grid(DravonUIPanelInventory::kSearchedGrid).GetFreeCapacityFor(clock), 0);

    ClickCell(CellOf(bag, "OldClock"));
    EXPECT_FALSE(Find("BUTTON_DROP_ONE")->IsEnabledFlag());
    // A second click finds no grid to take it.
    ClickCell(CellOf(Grid(DravonUIPanelInventory::kMainGrid), "OldClock"));
    EXPECT_EQ(Count(Backpack(), "OldClock"), 1);
    EXPECT_EQ(Count(Stock(), "OldClock"), 0);

    ClickCell(CellOf(Grid(DravonUIPanelInventory::kMainGrid), "Wood"));
    EXPECT_TRUE(Find("BUTTON_DROP_ONE")->IsEnabledFlag());
    Click(Find("BUTTON_DROP_ONE"));
    EXPECT_EQ(Count(Stock(), "Wood"), 1) << "a drop while packing goes back to the stores";
}

TEST_F(InventoryGrids, TakingTheBagOffThroughTheGridMakesRoomBeforeItsSlotsGo)
{
    GetDravonGameDelegate().SetScavengeForTesting(true);
    Put(Backpack(), {{"Satchel", 1}});
    ASSERT_TRUE(m_ada->EquipItem(N("Satchel")));
    Put(Backpack(), {{"Ammo", 80}, {"Cloth", 5}, {"Wood", 15}});
    DravonInventoryContainer crate;
    Open(Params(0, &Backpack(), &crate));
    Tick();
    ASSERT_EQ(Backpack().GetFreeSlotCount(), 0);
    ClickCell(CellOf(Grid(DravonUIPanelInventory::kMainGrid), "Satchel"));
    ASSERT_TRUE(Find("BUTTON_EQUIP")->IsEnabledFlag());
    Click(Find("BUTTON_EQUIP"));
    EXPECT_FALSE(m_ada->IsEquipped(N("Satchel")));
    EXPECT_EQ(Backpack().m_slotCount, 6);
    EXPECT_EQ(Count(Backpack(), "Satchel"), 1);
    // Two slots' worth left for the crate, from the last stack back; all the
    // rest is still there.
    EXPECT_EQ(Count(crate, "Wood"), 15);
    EXPECT_EQ(Count(Backpack(), "Cloth"), 5);
    EXPECT_EQ(Count(Backpack(), "Ammo"), 80);
    EXPECT_GE(Backpack().GetFreeSlotCount(), 0);
}
} // namespace inventorypanel
