// What the panels' drag and drop between grids needs of a grid: the press
// that may start a drag, the dimmed source cell, the drop highlight and the
// ghost copy of the selected cell.
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/panels/DravonInterfaceUIInventoryParent.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "ui/UIElement.h"

void DravonUIItemsPresenter::OnCellMouseDown(SafePointerRoot* target, UIEventInfo* info)
{
    auto* self = static_cast<DravonUIItemsPresenter*>(target);
    auto* cell = reinterpret_cast<UIElement*>(info->userData);
    if (info->element != cell || !self->m_dragEnabled || cell == nullptr || !cell->IsUIButton())
        return;
    if (self->m_listener != nullptr)
        self->m_listener->OnSlotDrag(self, GetDravonGameDelegate().GetDelegateInput().GetCursorPosition());
}

void DravonUIItemsPresenter::SetDropHighlight(bool on)
{
    for (const std::unique_ptr<DravonUIItemsPresenterHelper>& block : m_groups)
    {
        for (const SafePointer<UIElement>& entry : block->m_allCells)
        {
            if (UIElement* cell = entry.Get())
                cell->ApplyRecipePreset(on ? kDragHighlightPreset : kNoDragHighlightPreset, true, 0.0f, 0, 0,
                                        true, false);
        }
    }
}

void DravonUIItemsPresenter::BeginDragHighlight()
{
    if (!m_dragEnabled)
        return;
    // The press that starts a drag unselected the cell it began on: that
    // cell is the one dragged, and its release is no second click.
    UIElement* source = m_rememberedCell.Get() != nullptr ? m_rememberedCell.Get() : GetSelectedCell();
    m_rememberedCell = nullptr;
    if (source == nullptr)
        return;
    m_dragSourceCell = source;
    // The look the press started would blend the colour back.
    source->RemoveAllActions();
    source->SetColor(0.0f, 0.0f, 0.0f, 0.1f);
}

void DravonUIItemsPresenter::EndDragHighlight()
{
    if (UIElement* source = m_dragSourceCell.Get())
        source->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    m_dragSourceCell = nullptr;
}

UIElement* DravonUIItemsPresenter::CreateSelectedCellCopy()
{
    i32 indexInBlock = -1;
    DravonUIItemsPresenterHelper* block = FindBlockOf(m_selectedIndex, indexInBlock);
    if (block == nullptr)
        return nullptr;
    UIElement* copy = CreateCell(*block, *block->m_infos[static_cast<size_t>(indexInBlock)]);
    // The copy outlives the grid's infos: it keeps no pointer to one.
    if (copy != nullptr)
        copy->SetUserValue(0);
    return copy;
}
