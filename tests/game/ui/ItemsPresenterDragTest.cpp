// What a panel's drag and drop asks of a grid: a press on an item cell is a
// possible drag start, the dragged cell is dimmed and its release moves
// nothing, every cell shows whether a drop is welcome, and the ghost is a
// copy of the selected cell.
#include "ItemsPresenterFixture.h"

#include <gtest/gtest.h>

namespace itemspresenterdragtest
{
using namespace itemspresentertest;
using ItemsPresenterDrag = ItemsPresenterTest;

TEST_F(ItemsPresenterDrag, APressOnAnItemCellIsADragStartWhenDragsAreOn)
{
    Define({"Wood", 10});
    DravonInventoryContainer container;
    container.m_slotCount = 3;
    container.AddItems(NameString("Wood"), 4);
    for (const bool enabled : {true, false})
    {
        SCOPED_TRACE(enabled ? "drags on" : "drags off");
        DravonUIItemsPresenter& grid = MakeGrid(&container);
        grid.m_grouped = false;
        grid.m_dragEnabled = enabled;
        grid.Refresh(false);
        m_listener.Take();
        UIElement* cell = Cells(grid)[0];
        cell->ConsumeMouseDown(kLeftButton, 1);
        std::vector<std::string> calls = m_listener.Take();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "drag"), enabled ? 1 : 0);
        cell->ConsumeMouseUp(kLeftButton, 1);
        // A free slot is no item to drag.
        UIElement* free = grid.GetGroups()[0]->m_allCells[1].Get();
        ASSERT_NE(free, nullptr);
        EXPECT_EQ(free->GetName(), NameString("SLOT_EMPTY"));
        free->ConsumeMouseDown(kLeftButton, 1);
        free->ConsumeMouseUp(kLeftButton, 1);
        calls = m_listener.Take();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "drag"), 0);
    }
}

TEST_F(ItemsPresenterDrag, TheDraggedCellIsDimmedUntilTheDragEndsAndItsReleaseMovesNothing)
{
    Define({"Wood", 10});
    DravonInventoryContainer source;
    source.AddItems(NameString("Wood"), 4);
    DravonInventoryContainer crate;
    DravonUIItemsPresenter& grid = MakeGrid(&source);
    DravonUIItemsPresenter& crateGrid = MakeGrid(&crate);
    grid.AddTransferTarget(&crateGrid);
    grid.Refresh(false);
    UIElement* cell = Cells(grid)[0];
    Click(cell);

    // The press on the selected cell begins the drag the panel starts.
    cell->ConsumeMouseDown(kLeftButton, 1);
    grid.BeginDragHighlight();
    EXPECT_EQ(RenderColor(cell), Vector(0.0f, 0.0f, 0.0f, 0.1f));
    cell->ConsumeMouseUp(kLeftButton, 1);
    EXPECT_EQ(crate.GetItemCount(NameString("Wood")), 0);
    grid.EndDragHighlight();
    EXPECT_EQ(RenderColor(cell), Vector(1.0f, 1.0f, 1.0f, 1.0f));

    // Without a press the selected cell is dragged; with drags off, none.
    grid.BeginDragHighlight();
    EXPECT_EQ(RenderColor(cell), Vector(0.0f, 0.0f, 0.0f, 0.1f));
    grid.EndDragHighlight();
    grid.m_dragEnabled = false;
    grid.BeginDragHighlight();
    EXPECT_EQ(RenderColor(cell), Vector(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST_F(ItemsPresenterDrag, EveryCellShowsWhetherADropIsWelcome)
{
    Define({"Wood", 10});
    DravonInventoryContainer container;
    container.m_slotCount = 2;
    container.AddItems(NameString("Wood"), 4);
    DravonUIItemsPresenter& grid = MakeGrid(&container);
    grid.m_grouped = false;
    grid.Refresh(false);
    const DynarraySafe<SafePointer<UIElement>>& cells = grid.GetGroups()[0]->m_allCells;
    ASSERT_EQ(cells.Size(), 2);
    for (const bool on : {true, false})
    {
        grid.SetDropHighlight(on);
        for (const SafePointer<UIElement>& cell : cells)
        {
            UIElement* frame = cell->FindElementByName("DROP_FRAME");
            ASSERT_NE(frame, nullptr) << cell->GetName().c_str();
            EXPECT_EQ(frame->IsVisibleFlag(), on) << cell->GetName().c_str();
        }
    }
}

TEST_F(ItemsPresenterDrag, TheGhostIsACopyOfTheSelectedCellOwnedByTheCaller)
{
    Define({"Wood", 10});
    DravonInventoryContainer container;
    container.AddItems(NameString("Wood"), 7);
    DravonUIItemsPresenter& grid = MakeGrid(&container);
    grid.Refresh(false);
    EXPECT_EQ(grid.CreateSelectedCellCopy(), nullptr) << "nothing selected";
    grid.SelectFirst();
    UIElement* ghost = grid.CreateSelectedCellCopy();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->GetName(), NameString("SLOT_BUTTON"));
    EXPECT_EQ(ghost->GetParent(), nullptr);
    EXPECT_EQ(ghost->GetUserValue(), 0u);
    EXPECT_EQ(grid.GetCellIndex(ghost), -1);
    EXPECT_EQ(ShownText(ghost->FindElementByName("COUNT")), u"7");
    ghost->Release();
}
} // namespace itemspresenterdragtest
