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

namespace DravonUIPanelInventoryDrag
{
// Whether `container` takes items of equipment slot `slot` (bit `slot` of
// its accepted mask).
bool AcceptsSlot(const DravonInventoryContainer* container, u32 slot)
{
    return container != nullptr && slot < 32 && (container->m_acceptedItemSlotsMask & (1u << slot)) != 0;
}
} // namespace DravonUIPanelInventoryDrag

void DravonUIPanelInventory::OnSlotDrag(DravonUIItemsPresenter* presenter, const Vector& dragBeginPos)
{
    GameConsole::PrintMessage(0, kChannelGeneral, "DravonUIPanelInventory::OnSlotDrag");
    m_drag.Press(presenter, dragBeginPos);
}

void DravonUIPanelInventory::StartDrag()
{
    using namespace DravonUIPanelInventoryDrag;
    if (!m_drag.Start(GetRootElement()))
    {
        EndDrag();
        return;
    }
    DravonUIItemsPresenter* source = m_drag.GetSource();
    const DravonItemElementConfig* definition =
        GetDravonItemConfig().FindEntryQuietly(m_drag.GetInfo()->m_itemName);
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
    m_drag.ReleaseAtDrop();
    DravonUIItemsPresenter* source = m_drag.GetSource();
    const DravonUIItemElementInfo* info = m_drag.GetInfo();
    if (info != nullptr && source != nullptr && target != source)
    {
        const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntryQuietly(info->m_itemName);
        const i32 amount = std::min(target->GetFreeCapacityFor(definition), info->m_count);
        if (amount > 0)
            source->MoveSelectedTo(target, amount, false);
    }
    DravonUIItemDrag::SetDropHighlight(m_grids, kGridCount, false);
    m_drag.Forget();
}

void DravonUIPanelInventory::ReleaseGhost()
{
    m_drag.ReleaseGhost();
}

void DravonUIPanelInventory::EndDrag()
{
    m_drag.Forget();
    DravonUIItemDrag::SetDropHighlight(m_grids, kGridCount, false);
    m_drag.End();
}

void DravonUIPanelInventory::CheckDragStart()
{
    if (m_drag.ShouldStart(GetDravonGameDelegate().GetDelegateInput().GetCursorPosition()))
        StartDrag();
}

void DravonUIPanelInventory::PollDragStart()
{
    if (m_drag.PollPending(GetDravonGameDelegate().GetDelegateInput()))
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
