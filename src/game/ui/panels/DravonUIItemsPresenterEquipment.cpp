// Equipping from the grid: the marks of the equipped cells, the equip
// buttons, and what the container's owner wears.
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/ui/panels/DravonInterfaceUIInventoryParent.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "ui/UIElement.h"
#include "ui/elements/UITextBase.h"

#include <vector>

namespace DravonUIItemsPresenterEquipmentLocal
{
// One item cell's mark, decided before anything is applied.
struct CellMark
{
    // Weak, because the owner's answers to equipping may rebuild the grid while the marks are
    // still being walked. The item name next to it is a copy of the info's name, so a mark needs
    // neither the cell nor the info to stay alive.
    SafePointer<UIElement> cell;
    NameString item;
    u32 slot = 0;
    bool equipped = false;
};

// The slot of `definition` when an item of it can be equipped from the
// grid; 0 otherwise.
u32 EquipmentSlotOf(const DravonItemElementConfig* definition)
{
    // A slot number at or above kEquipmentSlotCount counts as no slot. The result can therefore
    // index m_equippedCellIndex and kEquipmentSlotNames without a further range check.
    if (definition == nullptr ||
        definition->m_slot >= static_cast<u32>(DravonUIItemsPresenter::kEquipmentSlotCount))
        return DravonItemElementConfig::kSlotNone;
    return definition->m_slot;
}

// Brings one cell's look in line with its mark: the preset, the slot name (emptied when not
// equipped) and the equip button's selected state. A cell deleted since the mark was made is
// passed over.
void ShowMark(const CellMark& mark)
{
    UIElement* cell = mark.cell.Get();
    if (cell == nullptr)
        return;
    cell->ApplyRecipePreset(mark.equipped ? DravonUIItemsPresenter::kEquippedPreset
                                          : DravonUIItemsPresenter::kUnequippedPreset,
                            true, 0.0f, 0, 0, true, false);
    UIElement* slotName = cell->FindElementByName(DravonUIItemsPresenter::kBodySlotName);
    if (slotName != nullptr && slotName->IsUITextBase())
        static_cast<UITextBase*>(slotName)->SetText(
            mark.equipped ? DravonUIItemsPresenter::kEquipmentSlotNames[mark.slot] : "");
    if (UIElement* button = cell->FindElementByName(DravonUIItemsPresenter::kEquipButton))
    {
        // The button's state is set with callbacks suppressed, so that showing a mark is not taken
        // for a press on the button. The former suppression is put back rather than switched off,
        // since a caller may have set it already.
        const bool suppressed = button->GetSuppressCallbacks();
        button->SetSuppressCallbacks(true);
        button->SetSelect(mark.equipped, false);
        button->SetSuppressCallbacks(suppressed);
    }
}
} // namespace DravonUIItemsPresenterEquipmentLocal

// Moves the slot's mark to or from the cell, then refreshes the marks, the owner and the
// selection. Cells that are not in the grid, and items without an equipment slot, change nothing.
void DravonUIItemsPresenter::SetCellEquipped(UIElement* cell, bool equip)
{
    const i32 index = GetCellIndex(cell);
    const DravonItemElementConfig* definition = GetCellItemDefinition(cell);
    const u32 slot = DravonUIItemsPresenterEquipmentLocal::EquipmentSlotOf(definition);
    if (index < 0 || slot == DravonItemElementConfig::kSlotNone)
        return;
    // A slot holds one cell index, so equipping replaces the former cell without unequipping it
    // first. With slot 2 marked for cell 3, equipping cell 5 stores 5; unequipping cell 3
    // afterwards finds 5 there and leaves the mark alone.
    if (equip)
        m_equippedCellIndex[slot] = index;
    else if (m_equippedCellIndex[slot] == index)
        m_equippedCellIndex[slot] = -1;
    // The listener may delete this presenter while it handles the unequipping, so no member is
    // touched after the call until the weak pointer has been checked.
    SafePointer<DravonUIItemsPresenter> alive(this);
    if (!equip && m_listener != nullptr)
        m_listener->OnItemUnequipped(this, definition);
    if (!alive.Get())
        return;
    UpdateEquipmentMarks();
    // The cell acted on becomes the selected one, by the index taken at the start. SelectCurrent
    // limits that index should the grid have shrunk in the meantime.
    m_selectedIndex = index;
    SelectCurrent();
    if (m_listener != nullptr)
        m_listener->OnItemsChanged();
}

// Unequips the cell when its slot is marked for it, and equips it otherwise, also when another
// cell holds the slot.
void DravonUIItemsPresenter::ToggleCellEquipped(UIElement* cell)
{
    const i32 index = GetCellIndex(cell);
    const u32 slot = DravonUIItemsPresenterEquipmentLocal::EquipmentSlotOf(GetCellItemDefinition(cell));
    if (index < 0 || slot == DravonItemElementConfig::kSlotNone)
        return;
    SetCellEquipped(cell, m_equippedCellIndex[slot] != index);
}

// Works in two passes: it first collects the marks from the blocks, then applies them to the cells
// and to the container's owner. The second pass reads nothing from the blocks, because equipping
// may replace them.
void DravonUIItemsPresenter::UpdateEquipmentMarks()
{
    using namespace DravonUIItemsPresenterEquipmentLocal;
    std::vector<CellMark> marks;
    // Marks hold grid-wide indices that run through the blocks in order. After a first block of 4
    // infos, cell 1 of the second block has index 5.
    i32 offset = 0;
    for (const std::unique_ptr<DravonUIItemsPresenterHelper>& block : m_groups)
    {
        for (i32 j = 0; j < block->m_buttonCells.Size(); ++j)
        {
            UIElement* cell = block->m_buttonCells[j].Get();
            const DravonUIItemElementInfo& info = *block->m_infos[static_cast<size_t>(j)];
            const u32 slot = EquipmentSlotOf(GetDravonItemConfig().FindEntryQuietly(info.m_itemName));
            if (cell == nullptr || slot == DravonItemElementConfig::kSlotNone)
                continue;
            CellMark mark;
            mark.cell = cell;
            mark.item = info.m_itemName;
            mark.slot = slot;
            mark.equipped = m_equippedCellIndex[slot] == offset + j;
            marks.push_back(mark);
        }
        offset += static_cast<i32>(block->m_infos.size());
    }
    for (const CellMark& mark : marks)
        ShowMark(mark);

    // The owner's answers to equipping may reach listeners that rebuild
    // this grid: they come last, from what was decided above.
    DravonInventoryContainer* container = m_container.Get();
    SafePointer<DravonItemEntity> owner(container != nullptr ? container->GetOwner() : nullptr);
    if (owner.Get() == nullptr)
        return;
    // Copied before the first EquipItem call, since a listener reached from there may change
    // m_equippedCellIndex while the loops below are running.
    bool unmarked[kEquipmentSlotCount];
    for (i32 slot = 0; slot < kEquipmentSlotCount; ++slot)
        unmarked[slot] = m_equippedCellIndex[slot] < 0;
    SafePointer<DravonInventoryContainer> shown(container);
    for (const CellMark& mark : marks)
    {
        // Read again for each mark, as the previous EquipItem call may have ended the owner's
        // life. Items already worn are skipped, so a plain refresh does not equip them a second
        // time.
        DravonItemEntity* wearer = owner.Get();
        if (mark.equipped && wearer != nullptr && !wearer->IsEquipped(mark.item))
            wearer->EquipItem(mark.item);
    }
    // A slot no cell is marked for is cleared, but only of an item this grid
    // shows: what the owner wears from elsewhere is not the grid's to take
    // off.
    for (u32 slot = 1; slot < static_cast<u32>(kEquipmentSlotCount); ++slot)
    {
        DravonItemEntity* wearer = owner.Get();
        DravonInventoryContainer* held = shown.Get();
        if (!unmarked[slot] || wearer == nullptr || held == nullptr)
            continue;
        const NameString worn = wearer->GetEquippedItemInSlot(slot);
        if (!worn.IsEmpty() && held->GetItemCount(worn) > 0)
            wearer->UnEquipItemsInSlot(slot);
    }
}
