// The inventory panel's buttons and what they do: take, take all, drop one,
// equip and use, their enabling after every change, the bag dropped items go
// into, and the room a bag leaves behind when it is taken off.
#include "core/math/Matrix.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonDroppedItemBox.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "game/ui/panels/DravonUIPanelInventory.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "ui/UIElement.h"
#include "ui/elements/UIScrollPane.h"

#include <algorithm>

namespace DravonUIPanelInventoryButtons
{
// Button callbacks arrive as static functions with an untyped target, which each one casts back to
// the panel before handing on to a panel method or a grid's presenter. What a press acts on comes
// from the selection the presenters hold at that moment, so nothing about it is stored here. Paths
// that change containers directly finish with OnItemsChanged, while taking and equipping leave the
// work to the presenter. UpdateButtons derives each button's state afresh from the selections, the
// mode and the containers. Moving items can reach listeners that rebuild cells and stacks, so
// pointers into them are looked up again after such calls.
constexpr const char* kEnabledPreset = "ENABLED";
constexpr const char* kDisabledPreset = "DISABLED";

// Null covers both no selection and a name the lookup doesn't find, so callers need a single test
// before they read the definition.
const DravonItemElementConfig* DefinitionOf(const DravonUIItemElementInfo* info)
{
    return info != nullptr ? GetDravonItemConfig().FindEntryQuietly(info->m_itemName) : nullptr;
}

// Rounds up, so a partly filled stack counts as a whole one: 7 pieces in stacks of 3 give (7 + 2)
// / 3 = 3. The size must be above zero. The 64-bit type keeps the sum from overflowing for 32-bit
// counts.
i64 CeilDiv(i64 count, i64 size)
{
    return count <= 0 ? 0 : (count + size - 1) / size;
}
} // namespace DravonUIPanelInventoryButtons

// Changes the input state and the look together, so that a disabled button also appears disabled.
// A layout may lack one of the buttons, hence the null test.
void DravonUIPanelInventory::SetButtonEnabled(UIElement* button, bool enabled)
{
    using namespace DravonUIPanelInventoryButtons;
    if (button == nullptr)
        return;
    button->SetEnable(enabled);
    button->ApplyRecipePreset(enabled ? kEnabledPreset : kDisabledPreset, false, 0.0f, 0, 0, true, false);
}

// Must run again after a change of selection, mode or contents, as the states are computed once
// and not bound to anything. A missing grid counts as one with no selection.
void DravonUIPanelInventory::UpdateButtons()
{
    using namespace DravonUIPanelInventoryButtons;
    DravonUIItemsPresenter* main = m_grids[kMainGrid].get();
    DravonUIItemsPresenter* searched = m_grids[kSearchedGrid].get();
    // 1.
    const DravonUIItemElementInfo* own = nullptr;
    // This pass does two jobs: it brings the selected cells into view and finds a selection
    // outside the searched grid. If several such grids have one, the last in index order wins.
    for (i32 i = 0; i < kGridCount; ++i)
    {
        DravonUIItemsPresenter* grid = m_grids[i].get();
        UIElement* cell = grid != nullptr ? grid->GetSelectedCell() : nullptr;
        if (cell == nullptr)
            continue;
        if (UIScrollPane* pane = grid->GetScrollPane())
            pane->ScrollToShowElement(cell);
        // A selection in the searched grid is not the character's own, so it alone leaves own null
        // and the drop button disabled outside packing.
        if (i != kSearchedGrid)
            own = grid->GetSelectedInfo();
    }
    // 2.
    const DravonUIItemElementInfo* mainSelection = main != nullptr ? main->GetSelectedInfo() : nullptr;
    // While packing, only the main grid's selection counts, and a heritage item is excluded
    // because the steal button is what puts it back. In other modes dropping needs a running
    // scavenge and a selection of the character's own.
    if (m_mode == DravonUIPanelInventoryParams::kModePacking)
    {
        const DravonItemElementConfig* definition = DefinitionOf(mainSelection);
        SetButtonEnabled(m_dropOneButton.Get(), definition != nullptr && !definition->m_isHeritageItem);
    }
    else
    {
        SetButtonEnabled(m_dropOneButton.Get(), GetDravonGameDelegate().IsScavenge() && own != nullptr);
    }
    // 3.
    const DravonUIItemElementInfo* searchedSelection =
        searched != nullptr ? searched->GetSelectedInfo() : nullptr;
    // Room for a single piece is enough to enable the button; the whole selected count need not
    // fit.
    SetButtonEnabled(m_takeButton.Get(), searchedSelection != nullptr && main != nullptr &&
                                             main->GetFreeCapacityFor(DefinitionOf(searchedSelection)) > 0);
    // 4. Nothing to take from without a searched container.
    const DravonInventoryContainer* source = searched != nullptr ? searched->GetContainer() : nullptr;
    // The tests go from cheap to costly and the null checks must stay first, since the later terms
    // use both pointers.
    SetButtonEnabled(m_takeAllButton.Get(), source != nullptr && main != nullptr &&
                                                source->GetTotalItemCount() > 0 &&
                                                main->CanTakeAllFrom(source));
    // 5.
    const DravonItemElementConfig* selected = DefinitionOf(mainSelection);
    // Only items with an equipment slot qualify, and in shelter mode the button stays disabled
    // whatever is selected.
    SetButtonEnabled(m_equipButton.Get(), selected != nullptr &&
                                              selected->m_slot != DravonItemElementConfig::kSlotNone &&
                                              m_mode != DravonUIPanelInventoryParams::kModeShelter);
}

// The bag is made on first need and then kept in m_dropBag, so later drops land in the same one.
// Once the handle no longer yields an entity, the next call makes a new bag. Callers must handle
// null, which is the result when there is no character.
DravonItemEntity* DravonUIPanelInventory::GetDropBag()
{
    if (DravonItemEntity* bag = m_dropBag.Get())
        return bag;
    DravonItemEntity* character = m_character.Get();
    if (character == nullptr)
        return nullptr;
    Matrix location = Matrix::ONE;
    // Only the character's position at this moment is used; the bag does not follow when the
    // character moves on.
    location.LoadTranslation(character->GetGlobalPosition());
    m_dropBag = CreateDroppedItemBox(location);
    return m_dropBag.Get();
}

// Moves one piece per call. With a searched grid present the piece goes there, otherwise into the
// bag on the ground.
void DravonUIPanelInventory::DropSelected()
{
    DravonUIItemsPresenter* source = nullptr;
    // The first grid in index order with a selected cell is the source; selections in later grids
    // are ignored.
    for (std::unique_ptr<DravonUIItemsPresenter>& grid : m_grids)
    {
        if (grid != nullptr && grid->GetSelectedCell() != nullptr)
        {
            source = grid.get();
            break;
        }
    }
    if (source == nullptr)
        return;
    if (DravonUIItemsPresenter* searched = m_grids[kSearchedGrid].get())
    {
        // The presenter does the whole move here, so the unequipping and second lookup of the
        // other branch are not repeated.
        source->MoveSelectedTo(searched, 1, false);
    }
    else
    {
        UIElement* cell = source->GetSelectedCell();
        const DravonUIItemElementInfo* selected = source->GetSelectedInfo();
        // A grayed cell stands for pieces that may not leave.
        if (selected == nullptr || selected->m_count < 1)
            return;
        // The listener hearing of an unequip may rebuild what the grid
        // points at: the cell's stack is named by a copy of its info and
        // the container read again afterwards.
        DravonUIItemElementInfo info;
        // Index, name and entry are what is kept to find the stack again. The selected pointer
        // must not be used once SetCellEquipped has run.
        info.m_elementIndex = selected->m_elementIndex;
        info.m_itemName = selected->m_itemName;
        info.m_entryIndex = selected->m_entryIndex;
        // Only the cell that is the equipped one is taken off: another cell
        // of the same slot must not unequip what the character wears.
        const DravonItemElementConfig* definition = DravonUIPanelInventoryButtons::DefinitionOf(selected);
        // Zero stands for no slot here, so an item without a definition skips the unequip step.
        const i32 slot = definition != nullptr ? static_cast<i32>(definition->m_slot) : 0;
        if (slot != 0 && source->GetEquippedCellIndex(slot) == source->GetCellIndex(cell))
            source->SetCellEquipped(cell, false);
        // Read only after the unequip, because its listener may have given the grid another
        // container.
        DravonInventoryContainer* from = source->GetContainer();
        // No bag is made for nothing to drop.
        DravonInventoryElement* stack = from != nullptr ? info.FindElement(from) : nullptr;
        // If the stack is gone after the unequip, bag stays null and the lookup below is skipped
        // as well.
        DravonItemEntity* bag = stack != nullptr ? GetDropBag() : nullptr;
        // Making the bag may have changed the container too.
        stack = bag != nullptr && from == source->GetContainer() && from != nullptr ? info.FindElement(from)
                                                                                    : nullptr;
        // A negative entry index is raised to 0, so the piece is then taken from the first entry.
        if (stack != nullptr)
            bag->GetEquipmentContainer().MoveEntriesFrom(*from, *stack, std::max(0, info.m_entryIndex), 1);
    }
    // Reached even if no piece moved, because the unequip above may already have changed what the
    // grids and buttons show.
    OnItemsChanged();
}

// Works out how many slots are lacking and moves unequipped pieces out until that many are free.
// It returns early, without OnItemsChanged, for an item that adds no slots or a container with a
// negative slot count.
void DravonUIPanelInventory::OnItemUnequipped(DravonUIItemsPresenter* presenter,
                                              const DravonItemElementConfig* definition)
{
    using namespace DravonUIPanelInventoryButtons;
    DravonInventoryContainer* container = presenter != nullptr ? presenter->GetContainer() : nullptr;
    if (definition == nullptr || definition->m_addSlotsToContainer <= 0 || container == nullptr ||
        container->m_slotCount < 0)
        return;
    // The slots the bag takes with it must be free once it is off; what does
    // not fit leaves for the searched container, or for the ground.
    i64 need = static_cast<i64>(definition->m_addSlotsToContainer) - container->GetFreeSlotCount();
    // A bag that adds 4 slots, taken off with 1 slot free, gives a need of 3. With 4 or more free
    // nothing has to move and only the display is brought up to date.
    if (need <= 0)
    {
        OnItemsChanged();
        return;
    }
    DravonInventoryContainer* target = nullptr;
    // If the searched grid is itself the one that lost the bag, its container can't be the target,
    // so the ground bag is used. A searched grid without a container leaves target null and the
    // loop below does not run.
    if (DravonUIItemsPresenter* searched = m_grids[kSearchedGrid].get();
        searched != nullptr && searched != presenter)
        target = searched->GetContainer();
    else if (DravonItemEntity* bag = GetDropBag())
        target = &bag->GetEquipmentContainer();
    // This is the container's live list, not a copy, so its size and order can change with each
    // move in the loop.
    DynarraySafe<DravonInventoryElement>& stacks = container->GetElements();
    // Going from the back means that a stack removed at i leaves the lower indices, still to be
    // visited, in place.
    for (i32 i = stacks.Size() - 1; i >= 0 && need > 0 && target != nullptr; --i)
    {
        // A move may shorten the list by more than the current stack, so the index is checked
        // again before use.
        if (i >= stacks.Size())
            continue;
        const DravonInventoryElement& stack = stacks[i];
        const i64 d = DravonInventoryContainer::StackSizeOf(stack.GetDefinition());
        const i32 count = stack.GetCount();
        // Both figures are in slots: 7 pieces in stacks of 3 hold 3 slots, and 1 equipped piece
        // ties up 1 of them. If equipped pieces tie up all the slots, moving the rest would free
        // none.
        const i64 stacksHeld = CeilDiv(count, d);
        const i64 equippedStacks = CeilDiv(stack.GetEquippedCount(), d);
        if (stacksHeld <= equippedStacks)
            continue;
        // A need of the stack's whole count or more empties it, whatever its
        // StackSize: the product is only formed below that, where it fits.
        const i64 leftByNeed = need >= count ? 0 : static_cast<i64>(count) - need * d;
        // With 7 pieces, stacks of 3 and a need of 2, the need alone would leave 7 - 6 = 1. One
        // equipped piece raises that to a full stack of 3, so 4 move and the slots go from 3 to 1.
        // The equipped term is never negative, so it also lifts a negative remainder.
        const i64 kept = std::max<i64>(d * equippedStacks, leftByNeed);
        const i32 moved = count - static_cast<i32>(kept);
        if (moved <= 0)
            continue;
        // Copied by value before the move, because the stack reference may no longer be valid
        // afterwards.
        const NameString name = stack.GetName();
        const i32 slotsBefore = DravonInventoryContainer::SlotsTakenBy(stack);
        target->MoveNonEquippedEntriesFrom(*container, stack, 0, moved);
        // The stack may be gone, or have moved in the list.
        const i32 slotsAfter = i < stacks.Size() && stacks[i].GetName() == name
                                   ? DravonInventoryContainer::SlotsTakenBy(stacks[i])
                                   : 0;
        // Counts the slots really freed, not those planned. If the target took fewer pieces, the
        // remaining need carries over to the next stack.
        need -= slotsBefore - slotsAfter;
    }
    OnItemsChanged();
}

// ---- Button callbacks ----

void DravonUIPanelInventory::OnExitButton(SafePointerRoot* target, UIEventInfo* info)
{
    // Unlike OnBack, this does not send packed items or the heritage item home, so a packed bag
    // keeps its contents. Exit comes before Close because it still needs the grids and the
    // character.
    if (auto* panel = dynamic_cast<DravonUIPanelInventory*>(target))
    {
        panel->Exit(info);
        panel->Close(nullptr);
    }
}

void DravonUIPanelInventory::OnStealButton(SafePointerRoot* target, UIEventInfo*)
{
    if (auto* panel = dynamic_cast<DravonUIPanelInventory*>(target))
        panel->ToggleHeritageSteal();
}

void DravonUIPanelInventory::OnUseButton(SafePointerRoot* target, UIEventInfo*)
{
    auto* panel = dynamic_cast<DravonUIPanelInventory*>(target);
    DravonUIItemsPresenter* main = panel != nullptr ? panel->m_grids[kMainGrid].get() : nullptr;
    DravonItemEntity* character = panel != nullptr ? panel->m_character.Get() : nullptr;
    DravonInventoryContainer* container = main != nullptr ? main->GetContainer() : nullptr;
    const DravonUIItemElementInfo* info = main != nullptr ? main->GetSelectedInfo() : nullptr;
    if (character == nullptr || container == nullptr || info == nullptr)
        return;
    // The stack's index now, which the info's may no longer be.
    const DravonInventoryElement* stack = info->FindElement(container);
    // The subtraction is valid only because FindElement points into this same container's element
    // array. A stack that is not found gives -1.
    const i32 index = stack != nullptr ? static_cast<i32>(stack - container->GetElements().Data) : -1;
    // The display is brought up to date only if the character reports that the item was used.
    if (character->UseItemFromContainer(*container, index, false))
        panel->OnItemsChanged();
}

void DravonUIPanelInventory::OnDropOneButton(SafePointerRoot* target, UIEventInfo*)
{
    if (auto* panel = dynamic_cast<DravonUIPanelInventory*>(target))
        panel->DropSelected();
}

// The searched grid's presenter carries out the transfer; unlike take all, this callback does not
// call OnItemsChanged itself.
void DravonUIPanelInventory::OnTakeButton(SafePointerRoot* target, UIEventInfo*)
{
    auto* panel = dynamic_cast<DravonUIPanelInventory*>(target);
    if (DravonUIItemsPresenter* searched = panel != nullptr ? panel->m_grids[kSearchedGrid].get() : nullptr)
        searched->TransferSelected(false, false);
}

void DravonUIPanelInventory::OnTakeAllButton(SafePointerRoot* target, UIEventInfo*)
{
    auto* panel = dynamic_cast<DravonUIPanelInventory*>(target);
    if (panel == nullptr)
        return;
    DravonUIItemsPresenter* main = panel->m_grids[kMainGrid].get();
    DravonUIItemsPresenter* searched = panel->m_grids[kSearchedGrid].get();
    DravonInventoryContainer* to = main != nullptr ? main->GetContainer() : nullptr;
    DravonInventoryContainer* from = searched != nullptr ? searched->GetContainer() : nullptr;
    // Works on the containers directly, so the current selection plays no part.
    if (to != nullptr && from != nullptr)
        to->MoveItemsFrom(*from, NameString(), -1);
    panel->OnItemsChanged();
}

void DravonUIPanelInventory::OnEquipButton(SafePointerRoot* target, UIEventInfo*)
{
    auto* panel = dynamic_cast<DravonUIPanelInventory*>(target);
    DravonUIItemsPresenter* main = panel != nullptr ? panel->m_grids[kMainGrid].get() : nullptr;
    // A toggle, so pressing it again on the same cell takes the item off.
    if (UIElement* cell = main != nullptr ? main->GetSelectedCell() : nullptr)
        main->ToggleCellEquipped(cell);
}

void DravonUIPanelInventory::OnBackButton(SafePointerRoot* target, UIEventInfo*)
{
    if (auto* panel = dynamic_cast<DravonUIPanelInventory*>(target))
        panel->OnBack();
}

// The key handler has another signature than the buttons but ends in the same OnBack, so both ways
// of going back settle the panel alike.
void DravonUIPanelInventory::OnBackKey(DravonUIPanelController* panel, void*)
{
    if (auto* inventory = dynamic_cast<DravonUIPanelInventory*>(panel))
        inventory->OnBack();
}
