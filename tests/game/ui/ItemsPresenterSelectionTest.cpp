// A grid's selected cell: a click selects a cell and writes the selection
// texts, the index survives refreshes clamped to the last cell, and the
// focus follows the selection.
#include "ItemsPresenterFixture.h"

#include <gtest/gtest.h>

namespace itemspresenterselectiontest
{
using namespace itemspresentertest;
using ItemsPresenterSelection = ItemsPresenterTest;

TEST_F(ItemsPresenterSelection, AClickSelectsTheCellAloneAndWritesItsTexts)
{
    DravonItemElementConfig& bread = Define({"Bread", 4});
    bread.m_stringName = NameString("Item/Bread/Name");
    bread.m_stringDescription = NameString("Item/Bread/Description");
    Define({"Rope", 4});
    SetEnglish("Item/Bread/Name", u"Bread");
    SetEnglish("Item/Bread/Description", u"A heel of yesterday's loaf.");
    DravonInventoryContainer container;
    container.AddItems(NameString("Bread"), 2);
    container.AddItems(NameString("Rope"), 1);
    DravonUIItemsPresenter& grid = MakeGrid(&container);
    grid.Refresh(false);
    UIElement* breadCell = CellOf(grid, "Bread");
    UIElement* ropeCell = CellOf(grid, "Rope");
    ASSERT_NE(breadCell, nullptr);
    ASSERT_NE(ropeCell, nullptr);
    m_listener.Take();

    Click(breadCell);
    EXPECT_EQ(grid.GetSelectedIndex(), grid.GetCellIndex(breadCell));
    EXPECT_EQ(grid.GetSelectedCell(), breadCell);
    EXPECT_TRUE(breadCell->IsSelectedFlag());
    EXPECT_FALSE(ropeCell->IsSelectedFlag());
    EXPECT_EQ(ShownName(), u"Bread");
    EXPECT_EQ(ShownDescription(), u"A heel of yesterday's loaf.");
    EXPECT_EQ(ShownSlot(), u"");
    // The press selects, then offers itself as a drag start.
    EXPECT_EQ(m_listener.Take(), (std::vector<std::string>{"equipped-selected:0", "selection", "drag"}));
    EXPECT_EQ(container.GetItemCount(NameString("Bread")), 2) << "a first click moves nothing";

    // An item without texts of its own shows its name.
    Click(ropeCell);
    EXPECT_EQ(grid.GetSelectedCell(), ropeCell);
    EXPECT_FALSE(breadCell->IsSelectedFlag());
    EXPECT_TRUE(ropeCell->IsSelectedFlag());
    EXPECT_EQ(ShownName(), u"Rope");
    EXPECT_EQ(ShownDescription(), u"");
    EXPECT_EQ(grid.GetCellItemDefinition(ropeCell), Definition("Rope"));
    EXPECT_EQ(grid.GetCellItemDefinition(grid.GetRoot()), nullptr);
}

TEST_F(ItemsPresenterSelection, TheSelectedIndexSurvivesARefreshClampedToTheLastCell)
{
    Define({"Wood", 5});
    DravonInventoryContainer container;
    container.AddItems(NameString("Wood"), 25);
    DravonUIItemsPresenter& grid = MakeGrid(&container);
    grid.m_wholeStacks = false;
    grid.Refresh(false);
    ASSERT_EQ(grid.GetTotalCells(), 5);
    grid.SetSelectedIndex(3);
    grid.Refresh(true);
    EXPECT_EQ(grid.GetSelectedIndex(), 3);
    EXPECT_TRUE(Cells(grid)[3]->IsSelectedFlag());
    EXPECT_EQ(GetGame().GetUIScreenStack().GetFocusedElement(), Cells(grid)[3]);

    container.RemoveItems(NameString("Wood"), 17, false);
    grid.Refresh(true);
    ASSERT_EQ(grid.GetTotalCells(), 2);
    EXPECT_EQ(grid.GetSelectedIndex(), 1);
    const std::vector<UIElement*> cells = Cells(grid);
    EXPECT_FALSE(cells[0]->IsSelectedFlag());
    EXPECT_TRUE(cells[1]->IsSelectedFlag());
    EXPECT_EQ(GetGame().GetUIScreenStack().GetFocusedElement(), cells[1]);
    EXPECT_EQ(ShownName(), u"Wood");

    grid.SelectFirst();
    EXPECT_EQ(grid.GetSelectedIndex(), 0);
    EXPECT_TRUE(Cells(grid)[0]->IsSelectedFlag());
    EXPECT_FALSE(Cells(grid)[1]->IsSelectedFlag());

    // Nothing left to show: no selection, and the texts are emptied.
    grid.SetSelectedIndex(1);
    container.RemoveItems(NameString("Wood"), 8, false);
    grid.Refresh(true);
    EXPECT_TRUE(grid.GetGroups().empty());
    EXPECT_EQ(grid.GetSelectedIndex(), -1);
    EXPECT_EQ(grid.GetSelectedInfo(), nullptr);
    EXPECT_EQ(ShownName(), u"");

    // An ungrouped grid keeps its block of free slots: still no selection.
    container.m_slotCount = 4;
    grid.m_grouped = false;
    grid.SetSelectedIndex(2);
    grid.Refresh(true);
    EXPECT_EQ(grid.GetSelectedIndex(), -1);
    EXPECT_EQ(grid.GetSelectedCell(), nullptr);
    EXPECT_EQ(grid.GetTotalSlotCount(), 4);
}
} // namespace itemspresenterselectiontest
