// Moving items out of the grid: a second click on the selected cell, the
// transfer to the first target with room, and the move itself.
#include "audio/SoundEntriesContainer.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/ui/panels/DravonInterfaceUIInventoryParent.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "ui/UIElement.h"

#include <algorithm>

namespace DravonUIItemsPresenterTransferLocal
{
constexpr i32 kTransferSoundChannel = 0;
} // namespace DravonUIItemsPresenterTransferLocal

void DravonUIItemsPresenter::OnCellMouseUp(SafePointerRoot* target, UIEventInfo* info)
{
    auto* self = static_cast<DravonUIItemsPresenter*>(target);
    // The user data holds the address of the cell itself, so the two tests below ask whether the
    // release landed on that cell and whether it is the one remembered.
    auto* cell = reinterpret_cast<UIElement*>(info->userData);
    // Only the release of the press that unselected the selected cell is a
    // second click on it.
    if (info->element != cell || self->m_rememberedCell.Get() != cell)
        return;
    // Forgotten before the remaining checks, so one remembered press counts as a second click at
    // most once, even if the cell turns out to be empty.
    self->m_rememberedCell = nullptr;
    const i32 index = self->GetCellIndex(cell);
    const DravonUIItemElementInfo* cellInfo = self->GetInfoAt(index);
    if (cellInfo == nullptr || cellInfo->m_count < 1)
        return;
    // The selection is put back before the transfer because TransferSelected works on the selected
    // cell, not on an argument. With click transfer off, the second click therefore just leaves
    // the cell selected.
    self->m_selectedIndex = index;
    SetSelectQuietly(cell, true);
    if (!self->m_clickTransferEnabled)
        return;
    const DravonItemElementConfig* definition = self->GetCellItemDefinition(cell);
    const bool skipEquipped =
        self->m_hideEquippedUntradeable && definition != nullptr && definition->m_disableTradeWhenEquiped;
    self->TransferSelected(info->tapSource == kRightMouseButton, skipEquipped);
}

void DravonUIItemsPresenter::TransferSelected(bool wholeCell, bool skipEquipped)
{
    const DravonUIItemElementInfo* info = GetSelectedInfo();
    if (info == nullptr)
        return;
    SetSelectQuietly(GetSelectedCell(), true);
    const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntryQuietly(info->m_itemName);
    if (definition == nullptr)
        return;
    const i32 wanted = std::min(kMaxTransferCount, wholeCell ? info->m_count : 1);
    for (const SafePointer<DravonUIItemsPresenter>& entry : m_transferTargets)
    {
        DravonUIItemsPresenter* presenter = entry.Get();
        if (presenter == nullptr || presenter->GetContainer() == nullptr)
            continue;
        // The first target with any room takes what it can and the search ends. With 5 wanted and
        // room for 3, 3 move and 2 stay in the source; the remainder is not offered to the next
        // target.
        const i32 amount = std::min(presenter->GetFreeCapacityFor(definition), wanted);
        if (amount > 0)
        {
            MoveSelectedTo(presenter, amount, skipEquipped);
            return;
        }
    }
}

void DravonUIItemsPresenter::MoveSelectedTo(DravonUIItemsPresenter* target, i32 count, bool skipEquipped)
{
    DravonInventoryContainer* source = m_container.Get();
    DravonInventoryContainer* destination = target != nullptr ? target->GetContainer() : nullptr;
    const DravonUIItemElementInfo* info = GetSelectedInfo();
    if (source == nullptr || destination == nullptr || destination == source || info == nullptr || count <= 0)
        return;
    // The cell names its stack; a stack gone since the grid was built (or a
    // definition gone since) moves nothing.
    DravonUIItemElementInfo stackName;
    // The stack's identity and the start entry are copied out of the info, because the info may be
    // gone once a listener has run, while these locals last to the end.
    stackName.m_elementIndex = info->m_elementIndex;
    stackName.m_itemName = info->m_itemName;
    const i32 first = info->m_entryIndex;
    const DravonInventoryElement* stack = stackName.FindElement(source);
    const DravonItemElementConfig* definition = stack != nullptr ? stack->GetDefinition() : nullptr;
    if (definition == nullptr)
        return;
    const NameString sound = m_transferSound.IsEmpty() ? definition->m_takeSound : m_transferSound;

    // The owner's listeners may rebuild this grid from here on: nothing of
    // its cells or infos is used afterwards.
    SafePointer<DravonUIItemsPresenter> alive(this);
    // A negative slot means the selected cell is not marked as equipped. An equipped one is taken
    // off first, and its slot is emptied before the listener hears of it, so the listener already
    // sees the new state.
    const i32 slot = GetSlotMarkedAt(m_selectedIndex);
    if (slot >= 0)
    {
        m_equippedCellIndex[slot] = -1;
        if (m_listener != nullptr)
            m_listener->OnItemUnequipped(this, definition);
        if (!alive.Get())
            return;
        UpdateEquipmentMarks();
        SelectCurrent();
        if (m_listener != nullptr)
            m_listener->OnItemsChanged();
        if (!alive.Get())
            return;
    }
    // Searched for again by name: the listener calls above may have changed the stacks, so the
    // pointer found earlier can no longer be relied on.
    stack = stackName.FindElement(source);
    if (stack == nullptr)
        return;
    if (skipEquipped)
        destination->MoveNonEquippedEntriesFrom(*source, *stack, first, count);
    else
        destination->MoveEntriesFrom(*source, *stack, first, count);
    // The weak handle is tested before m_listener, since reading a member of a presenter that has
    // ended would be invalid. The sound is a local copy and plays even then.
    if (alive.Get() && m_listener != nullptr)
        m_listener->OnItemsChanged();
    if (!sound.IsEmpty())
        SoundEntriesContainer::PlaySoundEntry(sound.c_str(), nullptr,
                                              DravonUIItemsPresenterTransferLocal::kTransferSoundChannel,
                                              0.0f, 1.0f, nullptr, 0);
}
