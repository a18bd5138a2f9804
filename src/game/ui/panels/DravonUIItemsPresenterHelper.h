#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "core/weak/SafePointerRoot.h"
#include "game/ui/panels/DravonUIItemElementInfo.h"
#include "platform/Types.h"

#include <memory>
#include <vector>

class DravonUIItemsPresenter;
class UIElement;

// One block of an item grid: a "GROUP" element (a layout) holding rows
// ("ITEMS_ROW") of cells, under an optional title. The block lays its
// cells out in rows of `m_columns`, after the item cells the empty slots up
// to the slot count and the disabled slots up to the cell limit.
//
// Owned by its presenter; its infos and cells live until the presenter's
// next refresh or clear.
class DravonUIItemsPresenterHelper : public SafePointerRoot
{
public:
    // On `block` (the group's element): the row template is the block's
    // first child or its "ITEMS_ROW"; the geometry is taken from it and
    // from the "SLOT_BUTTON" sub-recipe. A block that is no layout takes no
    // geometry (one column).
    DravonUIItemsPresenterHelper(UIElement* block, DravonUIItemsPresenter* owner, const NameString& cellPreset);
    ~DravonUIItemsPresenterHelper() override;

    // Appends an info for `count` pieces of the stack at `elementIndex` of
    // the owner's container from piece `entryIndex` on (a negative count:
    // the whole stack). Without `merge`, an info of the same item gets the
    // count added instead. A count of exactly 1 on a piece that wears sets
    // the durability fraction. Null, nothing added, for a stack the owner's
    // container does not have.
    DravonUIItemElementInfo* AddElementInfo(i32 elementIndex, i32 entryIndex, i32 count, bool merge);
    // Deletes the block's children and makes its cells anew from the
    // infos, then the empty and disabled slots.
    void BuildCells();
    // Sets the block's title from "Items/Groups/<name>" when it has a
    // "TITLE" text (made from the sub-recipe when missing).
    void SetTitle();
    // The block's "TITLE" element; null for the untitled block.
    UIElement* GetTitle() const;
    // The index of the info whose cell is `cell`; -1 when none is.
    i32 IndexOfCell(const UIElement* cell) const;

    i32 m_kind = 0;
    NameString m_groupName;
    SafePointer<UIElement> m_block;
    float m_rowWidth = 0.0f;
    i32 m_columns = 1;
    i32 m_slotWidth = 0;
    i32 m_slotHeight = 0;
    bool m_equipButtonsEnabled = false;
    // Cells up to this number are filled with empty slots; -1 none.
    i32 m_slotCount = -1;
    // Cells from the slot count up to this number are disabled slots; -1
    // none.
    i32 m_cellLimit = -1;
    NameString m_cellPreset;
    std::vector<std::unique_ptr<DravonUIItemElementInfo>> m_infos;
    SafePointer<DravonUIItemsPresenter> m_owner;
    // The item cells, one per info in info order: null where the info's
    // cell is no button (or none could be made).
    DynarraySafe<SafePointer<UIElement>> m_buttonCells;
    // Every cell added to the rows.
    DynarraySafe<SafePointer<UIElement>> m_allCells;

private:
    // Puts `cell` in column `position` modulo the columns, in the middle of
    // its row (the row's layout may place it anew).
    void PlaceCell(UIElement& cell, i32 position) const;
    // Adds an empty or disabled slot made from `subRecipe`.
    void AddSlot(const char* subRecipe, i32 position);
    // Appends `cell` to the block's last row, or to a new "ITEMS_ROW" when
    // that row is full or missing.
    void AddCellToRow(UIElement* cell);
};
