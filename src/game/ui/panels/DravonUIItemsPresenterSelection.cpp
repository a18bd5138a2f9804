// The grid's selected cell: finding cells and their infos, selecting by
// index and by click, the selection texts and the scrolling to a clicked
// cell.
#include "app/game/Game.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/ui/panels/DravonInterfaceUIInventoryParent.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "ui/UIElement.h"
#include "ui/UIProperties.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UIScrollPane.h"

#include <cstdio>

namespace DravonUIItemsPresenterSelectionLocal
{
// The selection texts bind to these names of the global UI properties.
const NameString& NameProperty()
{
    // Built on the first call and kept, so the text updates do not make the name anew.
    static const NameString s_name(DravonUIItemsPresenter::kSelectedItemNameProperty);
    return s_name;
}
const NameString& DescriptionProperty()
{
    static const NameString s_name(DravonUIItemsPresenter::kSelectedItemDescriptionProperty);
    return s_name;
}
const NameString& SlotProperty()
{
    static const NameString s_name(DravonUIItemsPresenter::kEquippedItemSlotProperty);
    return s_name;
}
} // namespace DravonUIItemsPresenterSelectionLocal

// Changes the selected state without calling the cell's handlers; otherwise a change made by the
// grid itself could come back through OnCellSelected. The former suppression is restored, so the
// call also works on a cell that is already suppressed.
void DravonUIItemsPresenter::SetSelectQuietly(UIElement* cell, bool select)
{
    if (cell == nullptr)
        return;
    const bool suppressed = cell->GetSuppressCallbacks();
    cell->SetSuppressCallbacks(true);
    cell->SetSelect(select, false);
    cell->SetSuppressCallbacks(suppressed);
}

// Makes the cells, the focus and the texts agree with m_selectedIndex. Callers set the index first
// and then call this.
void DravonUIItemsPresenter::SelectCurrent()
{
    // An index past the end moves to the last cell: 7 with 6 cells becomes 5. With a total of 0
    // the same step gives -1, no selection.
    if (m_groups.empty())
        m_selectedIndex = -1;
    else if (m_selectedIndex >= m_totalCells)
        m_selectedIndex = m_totalCells - 1;
    // Null also for a valid index whose info has no button cell. The other cells are then
    // unselected, but the index stays and the texts still describe that info.
    UIElement* selected = GetSelectedCell();
    for (const std::unique_ptr<DravonUIItemsPresenterHelper>& block : m_groups)
    {
        for (const SafePointer<UIElement>& entry : block->m_buttonCells)
        {
            if (UIElement* cell = entry.Get())
                SetSelectQuietly(cell, cell == selected);
        }
    }
    // Without a selection the focus stays where it is: it may be on a cell
    // of another grid of the panel.
    if (selected != nullptr)
        GetGame().GetUIScreenStack().SetFocusedElement(selected);
    UpdateSelectionTexts();
}

void DravonUIItemsPresenter::SelectFirst()
{
    // Correct for an empty grid too, since SelectCurrent lowers the 0 to -1 when there are no
    // cells.
    m_selectedIndex = 0;
    SelectCurrent();
}

UIElement* DravonUIItemsPresenter::GetSelectedCell() const
{
    i32 indexInBlock = -1;
    DravonUIItemsPresenterHelper* block = FindBlockOf(m_selectedIndex, indexInBlock);
    // FindBlockOf counts infos, while the button cells exist only after BuildCells. The bound
    // check covers a block whose infos have been added but not yet built.
    return block != nullptr && indexInBlock < block->m_buttonCells.Size()
               ? block->m_buttonCells[indexInBlock].Get()
               : nullptr;
}

DravonUIItemElementInfo* DravonUIItemsPresenter::GetSelectedInfo() const
{
    return GetInfoAt(m_selectedIndex);
}

// The info belongs to its block, so the pointer must not be kept past the next refresh. Negative
// indices and those past the end give null.
DravonUIItemElementInfo* DravonUIItemsPresenter::GetInfoAt(i32 index) const
{
    i32 indexInBlock = -1;
    DravonUIItemsPresenterHelper* block = FindBlockOf(index, indexInBlock);
    return block != nullptr ? block->m_infos[static_cast<size_t>(indexInBlock)].get() : nullptr;
}

// Turns a grid-wide index into a block and an index within it. With blocks of 3 and 4 infos, index
// 5 is entry 2 of the second block and index 7 gives null, with indexInBlock left at -1. Empty
// blocks are stepped over.
DravonUIItemsPresenterHelper* DravonUIItemsPresenter::FindBlockOf(i32 index, i32& indexInBlock) const
{
    indexInBlock = -1;
    if (index < 0)
        return nullptr;
    i32 offset = 0;
    for (const std::unique_ptr<DravonUIItemsPresenterHelper>& block : m_groups)
    {
        const i32 count = static_cast<i32>(block->m_infos.size());
        if (index < offset + count)
        {
            indexInBlock = index - offset;
            return block.get();
        }
        offset += count;
    }
    return nullptr;
}

// The reverse of FindBlockOf, adding up the same info counts so that both agree on the numbering.
// Cells outside the blocks' lists, such as the copy made for dragging, give -1.
i32 DravonUIItemsPresenter::GetCellIndex(const UIElement* cell) const
{
    if (cell == nullptr)
        return -1;
    i32 offset = 0;
    for (const std::unique_ptr<DravonUIItemsPresenterHelper>& block : m_groups)
    {
        const i32 indexInBlock = block->IndexOfCell(cell);
        if (indexInBlock >= 0)
            return offset + indexInBlock;
        offset += static_cast<i32>(block->m_infos.size());
    }
    return -1;
}

const DravonItemElementConfig* DravonUIItemsPresenter::GetCellItemDefinition(const UIElement* cell) const
{
    const DravonUIItemElementInfo* info = GetInfoAt(GetCellIndex(cell));
    return info != nullptr ? GetDravonItemConfig().FindEntryQuietly(info->m_itemName) : nullptr;
}

i32 DravonUIItemsPresenter::GetSlotMarkedAt(i32 index) const
{
    // Slots without a marked cell hold -1, so a search for -1 would report the first free slot as
    // marked.
    if (index < 0)
        return -1;
    for (i32 slot = 0; slot < kEquipmentSlotCount; ++slot)
    {
        if (m_equippedCellIndex[slot] == index)
            return slot;
    }
    return -1;
}

// Writes the selected item's name, description and slot to the global UI properties, emptying
// those that have no value, and then tells the listener whether the item is equipped. It ends by
// calling out, so callers should not rely on the grid being unchanged afterwards.
void DravonUIItemsPresenter::UpdateSelectionTexts()
{
    using namespace DravonUIItemsPresenterSelectionLocal;
    UIProperties& properties = GetUIProperties();
    const DravonUIItemElementInfo* info = GetSelectedInfo();
    const DravonItemElementConfig* definition =
        info != nullptr ? GetDravonItemConfig().FindEntryQuietly(info->m_itemName) : nullptr;
    // An item without a localized name shows its plain m_name instead. A missing description has
    // no such substitute and leaves the text empty.
    if (definition == nullptr)
        properties.SetText(NameProperty(), "");
    else if (definition->m_stringName.IsEmpty())
        properties.SetText(NameProperty(), definition->m_name.c_str());
    else
        properties.SetTextLocalizedWithReplacements(NameProperty(), definition->m_stringName.c_str());
    if (definition == nullptr || definition->m_stringDescription.IsEmpty())
        properties.SetText(DescriptionProperty(), "");
    else
        properties.SetTextLocalized(DescriptionProperty(), definition->m_stringDescription.c_str());

    // Only a real slot names itself: items without one are never marked.
    bool equipped = false;
    // The test on m_selectedIndex is needed because unmarked slots hold -1, as an absent selection
    // does. Without it, having nothing selected would show the name of the first free slot.
    for (i32 slot = 1; slot < kEquipmentSlotCount && m_selectedIndex >= 0; ++slot)
    {
        if (m_equippedCellIndex[slot] != m_selectedIndex)
            continue;
        char key[96];
        std::snprintf(key, sizeof(key), kEquipmentSlotKeyFormat, kEquipmentSlotNames[slot]);
        properties.SetTextLocalizedWithReplacements(SlotProperty(), key);
        equipped = true;
        break;
    }
    if (!equipped)
        properties.SetText(SlotProperty(), "");
    if (m_listener != nullptr)
        m_listener->OnEquippedItemSelected(equipped);
}

// ---- The cells' selection handlers ----
//
// Each handler gets the cell as its user data and takes only the cell's own
// events: those of the cell's children (its equip button) pass it by.

void DravonUIItemsPresenter::OnCellSelected(SafePointerRoot* target, UIEventInfo* info)
{
    auto* self = static_cast<DravonUIItemsPresenter*>(target);
    auto* cell = reinterpret_cast<UIElement*>(info->userData);
    if (info->element != cell)
        return;
    // A cell selected by its press is no second click on it.
    self->m_rememberedCell = nullptr;
    // Reset before the search, so a cell that is no longer in the blocks leaves no selection
    // behind.
    self->m_selectedIndex = -1;
    i32 offset = 0;
    DravonUIItemsPresenterHelper* owningBlock = nullptr;
    i32 indexInBlock = -1;
    for (const std::unique_ptr<DravonUIItemsPresenterHelper>& block : self->m_groups)
    {
        // One pass finds the cell's grid-wide index and unselects the others, which keeps the
        // selection single. Null entries are harmless here, as SetSelectQuietly ignores them.
        for (i32 j = 0; j < block->m_buttonCells.Size(); ++j)
        {
            UIElement* other = block->m_buttonCells[j].Get();
            if (other == cell)
            {
                self->m_selectedIndex = offset + j;
                owningBlock = block.get();
                indexInBlock = j;
            }
            else
                SetSelectQuietly(other, false);
        }
        offset += static_cast<i32>(block->m_infos.size());
    }
    // What the scrolling needs, taken before the listener may rebuild the
    // grid.
    SafePointer<UIElement> shown(cell);
    SafePointer<UIElement> title;
    // The title is scrolled to only for cells of the block's first row. With 5 columns these are
    // cells 0 to 4; from cell 5 on the title may stay out of view.
    if (owningBlock != nullptr && indexInBlock < owningBlock->m_columns)
        title = owningBlock->GetTitle();
    SafePointer<DravonUIItemsPresenter> alive(self);
    if (self->m_selectedIndex >= 0)
        self->UpdateSelectionTexts();
    if (self->m_listener != nullptr)
        self->m_listener->OnSelectionChanged(self);
    // The listener may have deleted the presenter, so self is not used again before this check. If
    // only the grid was rebuilt, the weak pointers to the old cell and title are null and their
    // scrolling is skipped.
    if (!alive.Get())
        return;
    if (UIScrollPane* pane = self->GetScrollPane())
    {
        // The heading comes first and the cell last, so that the cell has the final say when the
        // pane cannot show both.
        if (UIElement* heading = title.Get())
            pane->ScrollToShowElement(heading);
        if (UIElement* visible = shown.Get())
            pane->ScrollToShowElement(visible);
    }
}

// Remembers the cell that has just lost its selection. A press on the selected cell unselects it,
// and BeginDragHighlight then takes the remembered cell as the source of the drag. OnCellSelected
// forgets it again.
void DravonUIItemsPresenter::OnCellUnselected(SafePointerRoot* target, UIEventInfo* info)
{
    auto* self = static_cast<DravonUIItemsPresenter*>(target);
    auto* cell = reinterpret_cast<UIElement*>(info->userData);
    if (info->element == cell)
        self->m_rememberedCell = cell;
}
