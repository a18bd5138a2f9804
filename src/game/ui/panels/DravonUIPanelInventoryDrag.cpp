// Dragging a cell from one grid onto another: the press that may start a
// drag, the ghost that follows the pointer once it has moved far enough,
// the grids that light up as places to drop, and the drop, which moves as
// much of the cell as the target takes.
//
// The drag holds its source grid and the dragged cell's info weakly: a grid
// destroyed meanwhile (the panel refreshed or left) ends the drag without a
// move.
#include "core/log/GameConsole.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "game/ui/panels/DravonUIPanelInventory.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIFlags.h"

#include <algorithm>
#include <cmath>

namespace DravonUIPanelInventoryDrag
{
// Whether `container` takes items of equipment slot `slot` (bit `slot` of
// its accepted mask).
bool AcceptsSlot(const DravonInventoryContainer* container, u32 slot)
{
    return container != nullptr && slot < 32 && (container->m_acceptedItemSlotsMask & (1u << slot)) != 0;
}

float Distance(const Vector& a, const Vector& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}
} // namespace DravonUIPanelInventoryDrag

void DravonUIPanelInventory::OnSlotDrag(DravonUIItemsPresenter* presenter, const Vector& dragBeginPos)
{
    GameConsole::PrintMessage(0, kChannelGeneral, "DravonUIPanelInventory::OnSlotDrag");
    ReleaseGhost();
    m_dragStarted = false;
    m_dragInfo = presenter != nullptr ? presenter->GetSelectedInfo() : nullptr;
    m_dragStartPos = dragBeginPos;
    m_dragSource = presenter;
}

void DravonUIPanelInventory::StartDrag()
{
    using namespace DravonUIPanelInventoryDrag;
    DravonUIItemsPresenter* source = m_dragSource.Get();
    DravonUIItemElementInfo* info = m_dragInfo.Get();
    if (source == nullptr || info == nullptr)
    {
        EndDrag();
        return;
    }
    m_dragStarted = true;
    UIElement* root = GetRootElement();
    if (UIElement* ghost = source->CreateSelectedCellCopy())
    {
        ghost->RaiseFlag(UIFLAG_FOLLOWMOUSE);
        ghost->ClearFlag(UIFLAG_FOCUSABLEWITHMOUSE);
        ghost->Show();
        if (root != nullptr)
            root->AddChild(ghost);
        m_dragGhost = ghost;
    }
    source->BeginDragHighlight();
    const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntryQuietly(info->m_itemName);
    const u32 slot = definition != nullptr ? definition->m_slot : DravonItemElementConfig::kSlotNone;
    for (std::unique_ptr<DravonUIItemsPresenter>& grid : m_grids)
    {
        if (grid != nullptr && grid.get() != source)
            grid->SetDropHighlight(AcceptsSlot(grid->GetContainer(), slot));
    }
}

void DravonUIPanelInventory::DropOnGrid(i32 index)
{
    DravonUIItemsPresenter* target = GetGrid(index);
    // An area without a grid is no place to drop.
    if (target == nullptr)
        return;
    DravonUIItemsPresenter* source = m_dragSource.Get();
    if (m_dragGhost.Get() != nullptr)
    {
        if (source != nullptr)
            source->EndDragHighlight();
        ReleaseGhost();
    }
    const DravonUIItemElementInfo* info = m_dragInfo.Get();
    if (info != nullptr && source != nullptr && target != source)
    {
        const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntryQuietly(info->m_itemName);
        const i32 amount = std::min(target->GetFreeCapacityFor(definition), info->m_count);
        if (amount > 0)
            source->MoveSelectedTo(target, amount, false);
    }
    for (std::unique_ptr<DravonUIItemsPresenter>& grid : m_grids)
    {
        if (grid != nullptr)
            grid->SetDropHighlight(false);
    }
    m_dragInfo = nullptr;
    m_dragStarted = false;
}

void DravonUIPanelInventory::ReleaseGhost()
{
    // The ghost hangs under the panel's root: gone with it when the screen
    // went first.
    if (UIElement* ghost = m_dragGhost.Get(); ghost != nullptr && !ghost->IsReleased())
        ghost->Release();
    m_dragGhost = nullptr;
}

void DravonUIPanelInventory::EndDrag()
{
    ReleaseGhost();
    m_dragInfo = nullptr;
    m_dragStarted = false;
    for (std::unique_ptr<DravonUIItemsPresenter>& grid : m_grids)
    {
        if (grid != nullptr)
            grid->SetDropHighlight(false);
    }
    if (DravonUIItemsPresenter* source = m_dragSource.Get())
        source->EndDragHighlight();
}

void DravonUIPanelInventory::CheckDragStart()
{
    if (m_dragStarted || m_dragInfo.Get() == nullptr)
        return;
    const Vector cursor = GetDravonGameDelegate().GetDelegateInput().GetCursorPosition();
    if (DravonUIPanelInventoryDrag::Distance(cursor, m_dragStartPos) > kDragStartDistance)
        StartDrag();
}

void DravonUIPanelInventory::PollDragStart()
{
    using namespace DravonUIPanelInventoryDrag;
    if (m_dragStarted || m_dragInfo.Get() == nullptr)
        return;
    // A press whose release never reached the panel is no drag to start.
    const DravonDelegateInput& input = GetDravonGameDelegate().GetDelegateInput();
    if (!input.IsMouseButtonOrTapPressed(kMouseButtonLeft) &&
        !input.IsMouseButtonOrTapPressed(kMouseButtonRight))
    {
        m_dragInfo = nullptr;
        return;
    }
    const Vector cursor = input.GetCursorPosition();
    if (DravonUIPanelInventoryDrag::Distance(cursor, m_dragStartPos) > kDragStartDistance)
        StartDrag();
}

void DravonUIPanelInventory::OnMouseMove(SafePointerRoot* target, UIEventInfo*)
{
    if (auto* panel = dynamic_cast<DravonUIPanelInventory*>(target))
        panel->CheckDragStart();
}

void DravonUIPanelInventory::OnDropOnGrid(SafePointerRoot* target, UIEventInfo* info)
{
    if (auto* panel = dynamic_cast<DravonUIPanelInventory*>(target); panel != nullptr && info != nullptr)
        panel->DropOnGrid(static_cast<i32>(info->userData));
}

void DravonUIPanelInventory::OnMouseUpAnywhere(SafePointerRoot* target, UIEventInfo*)
{
    if (auto* panel = dynamic_cast<DravonUIPanelInventory*>(target))
        panel->EndDrag();
}
