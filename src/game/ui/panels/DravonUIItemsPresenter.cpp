// The grid's contents: building the blocks and their infos from the
// container, reading the equipment from the container's owner, the scroll
// pane, the set-up and the capacity questions.
#include "game/ui/panels/DravonUIItemsPresenter.h"

#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/ui/panels/DravonItemGroupList.h"
#include "ui/UIElement.h"
#include "ui/UIProperties.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UIScrollPane.h"

#include <algorithm>

// The position in this table is the slot number, the same one that indexes m_equippedCellIndex, so
// the order must not change.
const char* const DravonUIItemsPresenter::kEquipmentSlotNames[kEquipmentSlotCount] = {"None",  "Gun",  "Meelee",
                                                                                      "Torso", "Head", "Bag"};

namespace DravonUIItemsPresenterLocal
{
void RelayoutIfLayout(UIElement* element)
{
    // Relayout belongs to UILayout, so the type is checked before the cast; a null or any other
    // element is left alone.
    if (element != nullptr && element->IsUILayout())
        static_cast<UILayout*>(element)->Relayout();
}

// Pieces per cell of a definition: a slot's worth, and never more than a
// cell can count.
i32 PiecesPerCell(const DravonItemElementConfig& definition)
{
    // The limit is applied in 64 bits before the cast: a stack size of 5,000,000,000 gives
    // 2147483647 instead of a wrapped number.
    return static_cast<i32>(std::min<i64>(DravonInventoryContainer::StackSizeOf(&definition), 0x7FFFFFFF));
}

// The first cell of `item` among `blocks`, in display order: one holding an
// equipped piece of it when there is one, else the first of its name. -1
// when no cell shows the item.
i32 FindCellOfEquippedItem(const std::vector<std::unique_ptr<DravonUIItemsPresenterHelper>>& blocks,
                           DravonInventoryContainer& container, const NameString& item)
{
    i32 firstOfName = -1;
    i32 offset = 0;
    for (const std::unique_ptr<DravonUIItemsPresenterHelper>& block : blocks)
    {
        for (size_t j = 0; j < block->m_infos.size(); ++j)
        {
            const DravonUIItemElementInfo& info = *block->m_infos[j];
            if (info.m_itemName != item)
                continue;
            // Cell indexes run on over all blocks: with 3 cells in the first block, the second
            // cell of the next one is 3 + 1 = 4.
            const i32 index = offset + static_cast<i32>(j);
            if (firstOfName < 0)
                firstOfName = index;
            const DravonInventoryElement* stack = info.FindElement(&container);
            // A grayed cell stands for no pieces, so it cannot match as equipped, but it may
            // already have become the first of its name.
            if (stack == nullptr || info.m_count <= 0)
                continue;
            // The range is cut to the pieces the stack has now: a cell for pieces 4 to 6 of a
            // stack of 5 checks piece 4 alone.
            const i32 end = std::min(stack->GetCount(), info.m_entryIndex + info.m_count);
            for (i32 piece = std::max(0, info.m_entryIndex); piece < end; ++piece)
            {
                if (stack->GetEntries()[piece].m_isEquipped)
                    return index;
            }
        }
        offset += static_cast<i32>(block->m_infos.size());
    }
    return firstOfName;
}
} // namespace DravonUIItemsPresenterLocal

DravonUIItemsPresenter::DravonUIItemsPresenter(UIElement* root) : m_root(root)
{
    if (root != nullptr)
    {
        root->DeleteChildren();
        DravonUIItemsPresenterLocal::RelayoutIfLayout(root);
    }
    // These are only put on the list here; cells receive them at the end of Refresh. Being
    // registered first, they are added to a cell before the panel's handlers.
    AddEventHandler(this, &DravonUIItemsPresenter::OnCellSelected, UIEVENT_ONSELECT);
    AddEventHandler(this, &DravonUIItemsPresenter::OnCellMouseDown, UIEVENT_MOUSEDOWN);
    AddEventHandler(this, &DravonUIItemsPresenter::OnCellUnselected, UIEVENT_ONUNSELECT);
    AddEventHandler(this, &DravonUIItemsPresenter::OnCellMouseUp, UIEVENT_MOUSEUP);
}

DravonUIItemsPresenter::~DravonUIItemsPresenter() { Clear(true); }

// ---- Contents ----

void DravonUIItemsPresenter::Refresh(bool keepScroll)
{
    // The old cells go before the container is checked, so a grid whose container has gone ends up
    // empty instead of showing stale items.
    Clear(keepScroll);
    // The marks are cell indexes, which mean nothing once the cells are rebuilt.
    for (i32& index : m_equippedCellIndex)
        index = -1;
    DravonInventoryContainer* container = m_container.Get();
    UIElement* root = m_root.Get();
    if (container == nullptr || root == nullptr)
        return;

    // Sorting comes first because the groups store element indexes and AddStackInfos expects worn
    // pieces at the front of each stack.
    container->SortElementsByHP();
    DravonItemGroupList groups;
    groups.Build(*container, GetDravonItemConfig());

    // The ungrouped block exists even for an empty container, so that its
    // free and disabled slots show.
    DravonUIItemsPresenterHelper* single = nullptr;
    if (!m_grouped)
    {
        single = CreateGroup(NameString());
        if (single != nullptr)
        {
            single->m_slotCount = container->m_slotCount;
            single->m_cellLimit = m_cellLimit;
        }
    }
    for (const DravonItemGroupList::Group& group : groups.GetGroups())
    {
        if (group.m_elements.Size() == 0)
            continue;
        // Without grouping, every group feeds the same block, so the items still appear in group
        // order but under no titles.
        DravonUIItemsPresenterHelper* block = m_grouped ? CreateGroup(group.m_name) : single;
        if (block == nullptr)
            continue;
        for (const i32 elementIndex : group.m_elements)
            AddStackInfos(*block, elementIndex);
        if (m_grouped)
            block->BuildCells();
    }
    // The single block builds its cells once, after the loop, because its infos come from all the
    // groups.
    if (single != nullptr)
        single->BuildCells();

    DravonUIItemsPresenterLocal::RelayoutIfLayout(root);
    m_totalCells = 0;
    for (const std::unique_ptr<DravonUIItemsPresenterHelper>& block : m_groups)
        m_totalCells += static_cast<i32>(block->m_infos.size());

    // This needs the finished blocks, since it searches their infos for the worn items.
    ReadEquipmentFromOwner();
    // Clear leaves the selected index alone, so the selection returns to the same position, not
    // necessarily to the same item. At -1 nothing gets selected.
    if (m_selectedIndex >= 0)
        SelectCurrent();
    RefreshScrollPane(keepScroll);
    // Added last, so the selection restored above happens before the new cells carry the
    // registered handlers.
    AddEventHandlersToCells();
}

void DravonUIItemsPresenter::Clear(bool keepScroll)
{
    // Destroying the blocks destroys their infos too, and weak pointers to them, such as that of a
    // pending drag, then read null.
    m_groups.clear();
    m_totalCells = 0;
    if (UIElement* root = m_root.Get())
    {
        root->DeleteChildren();
        DravonUIItemsPresenterLocal::RelayoutIfLayout(root);
    }
    RefreshScrollPane(keepScroll);
    m_rememberedCell = nullptr;
    m_dragSourceCell = nullptr;
}

void DravonUIItemsPresenter::ReadEquipmentFromOwner()
{
    DravonInventoryContainer* container = m_container.Get();
    DravonItemEntity* owner = container != nullptr ? container->GetOwner() : nullptr;
    // Without an owner there is nothing to equip, so the marks stay at -1 and are not applied.
    if (owner == nullptr)
        return;
    for (i32 slot = 0; slot < kEquipmentSlotCount; ++slot)
    {
        const NameString item = owner->GetEquippedItemInSlot(static_cast<u32>(slot));
        // A slot with nothing in it keeps the -1 that Refresh gave it.
        if (!item.IsEmpty())
            m_equippedCellIndex[slot] =
                DravonUIItemsPresenterLocal::FindCellOfEquippedItem(m_groups, *container, item);
    }
    // UpdateEquipmentMarks acts on the owner as well as on the cells, so it runs only after every
    // slot has been read.
    UpdateEquipmentMarks();
}

DravonUIItemsPresenterHelper* DravonUIItemsPresenter::CreateGroup(const NameString& name)
{
    UIElement* root = m_root.Get();
    if (root == nullptr)
        return nullptr;
    UIElement* element = nullptr;
    // A template set by the panel wins over m_groupRecipe, which in turn wins over the default
    // recipe.
    if (UIElement* source = m_groupTemplate.Get())
        element = UIElement::CreateElementFromSubRecipe(source, kGroupElement);
    else
        element = UIElement::CreateFromRecipe(m_groupRecipe.IsEmpty() ? kRecipeName : m_groupRecipe.c_str(),
                                              kGroupElement, &GetUIProperties());
    if (element == nullptr)
        return nullptr;
    root->AddChild(element);
    auto block = std::make_unique<DravonUIItemsPresenterHelper>(element, this, m_cellPreset);
    block->m_kind = 0;
    block->m_groupName = name;
    if (const DravonInventoryContainer* container = m_container.Get())
        block->m_equipButtonsEnabled = container->IsDwellerInventory();
    // The title is set after the group name because it is made from it.
    block->SetTitle();
    m_groups.push_back(std::move(block));
    // The block lives on the heap, so this pointer stays valid when later groups make the vector
    // grow; Clear ends it.
    return m_groups.back().get();
}

void DravonUIItemsPresenter::AddStackInfos(DravonUIItemsPresenterHelper& block, i32 elementIndex)
{
    const DravonInventoryContainer* container = m_container.Get();
    if (container == nullptr || elementIndex < 0 || elementIndex >= container->GetElements().Size())
        return;
    const DravonInventoryElement& stack = container->GetElements()[elementIndex];
    const DravonItemElementConfig* definition = stack.GetDefinition();
    if (definition == nullptr)
        return;
    const i32 count = stack.GetCount();
    // An empty stack still gets an info, with a count of 0, so that its item shows grayed instead
    // of vanishing.
    if (count == 0)
    {
        block.AddElementInfo(elementIndex, 0, 0, true);
        return;
    }
    // The pieces are sorted by HP, the most worn first: each worn piece gets
    // a cell of its own with its durability.
    const DynarraySafe<DravonInventoryElementEntry>& pieces = stack.GetEntries();
    const float maxHP = stack.GetMaxHP();
    // A worn piece in use that may not be traded is grayed like a whole one.
    const bool hideEquipped =
        m_wholeStacks && m_hideEquippedUntradeable && definition->m_disableTradeWhenEquiped;
    i32 next = 0;
    // A full HP of 0 means the item has no wear to show, so all its pieces count as whole.
    if (maxHP > 0.0f)
    {
        // With a full HP of 100 and pieces at 20, 60, 100, 100 and 100, this makes cells for
        // pieces 0 and 1 and stops with next at 2, leaving a rest of 3.
        while (next < count && pieces[next].m_hp < maxHP)
        {
            block.AddElementInfo(elementIndex, next, hideEquipped && pieces[next].m_isEquipped ? 0 : 1, true);
            ++next;
        }
    }
    const i32 rest = count - next;
    if (rest <= 0)
        return;
    if (!m_wholeStacks)
    {
        const i32 perCell = DravonUIItemsPresenterLocal::PiecesPerCell(*definition);
        // The last cell takes what remains: pieces 2 to 4 at two per cell give one cell of 2
        // starting at piece 2 and one of 1 starting at piece 4.
        for (i32 first = next; first < count; first += perCell)
            block.AddElementInfo(elementIndex, first, std::min(perCell, count - first), true);
        return;
    }
    if (hideEquipped)
    {
        i32 equipped = 0;
        i32 firstEquipped = -1;
        // Worn pieces already have their cells, so only the whole ones from next onwards are
        // counted.
        for (i32 piece = next; piece < count; ++piece)
        {
            if (!pieces[piece].m_isEquipped)
                continue;
            if (firstEquipped < 0)
                firstEquipped = piece;
            ++equipped;
        }
        if (equipped > 0)
        {
            // What is in use may not be traded: it shows grayed, before the
            // pieces that may.
            block.AddElementInfo(elementIndex, firstEquipped, 0, true);
            // With 5 whole pieces and 2 in use, this cell counts 3; with all 5 in use, only the
            // grayed cell is shown.
            if (rest - equipped > 0)
                block.AddElementInfo(elementIndex, next, rest - equipped, true);
            return;
        }
    }
    // Reached in whole-stack mode when no whole piece has to be held back: one cell takes them
    // all, whatever the stack size.
    block.AddElementInfo(elementIndex, next, rest, true);
}

void DravonUIItemsPresenter::AddEventHandlersToCells()
{
    for (const std::unique_ptr<DravonUIItemsPresenterHelper>& block : m_groups)
    {
        for (const SafePointer<UIElement>& entry : block->m_buttonCells)
        {
            UIElement* cell = entry.Get();
            if (cell == nullptr)
                continue;
            for (const EventHandler& handler : m_eventHandlers)
            {
                // The handler's object is held weakly, so one that has died since it registered is
                // skipped. The cell's own address goes along as the callback's user value.
                if (SafePointerRoot* object = handler.m_object.Get())
                    cell->AddEventCallback(object, handler.m_callback, handler.m_eventId,
                                           reinterpret_cast<u64>(cell));
            }
        }
    }
}

void DravonUIItemsPresenter::RefreshScrollPane(bool keepScroll)
{
    UIScrollPane* pane = GetScrollPane();
    if (pane == nullptr)
        return;
    // The size must follow the new cells even when the scroll position is kept.
    pane->UpdateTotalSize();
    if (!keepScroll)
        pane->RefreshScrollPosition();
}

UIScrollPane* DravonUIItemsPresenter::GetScrollPane() const
{
    UIElement* root = m_root.Get();
    UIElement* parent = root != nullptr ? root->GetParent() : nullptr;
    // Only the direct parent is checked; a scroll pane further up is not found, and the scroll
    // refresh then does nothing.
    return parent != nullptr && parent->IsUIScrollPane() ? static_cast<UIScrollPane*>(parent) : nullptr;
}

// ---- Capacity ----

i32 DravonUIItemsPresenter::GetTotalSlotCount() const
{
    // An unlimited container has no free slot count to add.
    const DravonInventoryContainer* container = m_container.Get();
    // With 12 cells shown and 3 free slots this gives 15. Cells of empty stacks count too, since
    // the total is taken from the infos.
    return container != nullptr && container->m_slotCount >= 0 ? m_totalCells + container->GetFreeSlotCount()
                                                               : -1;
}

i32 DravonUIItemsPresenter::GetFreeCapacityFor(const DravonItemElementConfig* definition) const
{
    const DravonInventoryContainer* container = m_container.Get();
    if (container == nullptr || definition == nullptr)
        return 0;
    // The refusal is this grid's own rule, so it is settled before the container is asked about
    // room.
    if (m_refuseHeritageItems && definition->m_isHeritageItem)
        return 0;
    return container->GetFreeCapacityFor(definition->m_name, m_wholeStacks);
}

bool DravonUIItemsPresenter::CanTakeAllFrom(const DravonInventoryContainer* source) const
{
    const DravonInventoryContainer* container = m_container.Get();
    return container != nullptr && source != nullptr && container->CanTakeAllFrom(*source, m_wholeStacks);
}

// ---- Set-up ----

void DravonUIItemsPresenter::AddEventHandler(SafePointerRoot* object, UIEventFunction callback, u32 eventId)
{
    if (object == nullptr || callback == nullptr)
        return;
    EventHandler handler;
    handler.m_object = object;
    handler.m_callback = callback;
    handler.m_eventId = eventId;
    // Existing cells are not touched: a handler added now takes effect at the next Refresh.
    m_eventHandlers.Add(handler);
}

void DravonUIItemsPresenter::AddTransferTarget(DravonUIItemsPresenter* presenter)
{
    // A grid is never its own target, so a transfer cannot move pieces back into the same grid.
    if (presenter != nullptr && presenter != this)
        m_transferTargets.Add(SafePointer<DravonUIItemsPresenter>(presenter));
}

void DravonUIItemsPresenter::ClearTransferTargets() { m_transferTargets.Clear(); }

// Only the pointer changes here; the cells keep showing the previous container until Refresh is
// called.
void DravonUIItemsPresenter::SetContainer(DravonInventoryContainer* container) { m_container = container; }

DravonInventoryContainer* DravonUIItemsPresenter::GetContainer() const { return m_container.Get(); }

i32 DravonUIItemsPresenter::GetEquippedCellIndex(i32 slot) const
{
    // A slot outside 0 to 5 reads as unmarked instead of reaching past the array.
    return slot >= 0 && slot < kEquipmentSlotCount ? m_equippedCellIndex[slot] : -1;
}
