#include "game/ui/panels/DravonUIItemsPresenter.h"

#include "game/items/DravonInventoryContainer.h"
#include "ui/UIElement.h"

const char* const DravonUIItemsPresenter::kEquipmentSlotNames[kEquipmentSlotCount] = {"None",  "Gun",  "Meelee",
                                                                                      "Torso", "Head", "Bag"};

DravonUIItemsPresenter::DravonUIItemsPresenter(UIElement* root) : m_root(root) {}

DravonUIItemsPresenter::~DravonUIItemsPresenter() { Clear(true); }

void DravonUIItemsPresenter::Refresh(bool keepScroll) { Clear(keepScroll); }

void DravonUIItemsPresenter::Clear(bool keepScroll)
{
    (void)keepScroll;
    m_groups.clear();
    m_totalCells = 0;
}

void DravonUIItemsPresenter::SelectCurrent() {}
void DravonUIItemsPresenter::SelectFirst() {}
UIElement* DravonUIItemsPresenter::GetSelectedCell() const { return nullptr; }
DravonUIItemElementInfo* DravonUIItemsPresenter::GetSelectedInfo() const { return nullptr; }
i32 DravonUIItemsPresenter::GetCellIndex(const UIElement* cell) const
{
    (void)cell;
    return -1;
}
const DravonItemElementConfig* DravonUIItemsPresenter::GetCellItemDefinition(const UIElement* cell) const
{
    (void)cell;
    return nullptr;
}
UIScrollPane* DravonUIItemsPresenter::GetScrollPane() const { return nullptr; }
void DravonUIItemsPresenter::UpdateSelectionTexts() {}
i32 DravonUIItemsPresenter::GetTotalSlotCount() const { return -1; }
i32 DravonUIItemsPresenter::GetFreeCapacityFor(const DravonItemElementConfig* definition) const
{
    (void)definition;
    return 0;
}
bool DravonUIItemsPresenter::CanTakeAllFrom(const DravonInventoryContainer* source) const
{
    (void)source;
    return false;
}
void DravonUIItemsPresenter::MoveSelectedTo(DravonUIItemsPresenter* target, i32 count, bool skipEquipped)
{
    (void)target;
    (void)count;
    (void)skipEquipped;
}
void DravonUIItemsPresenter::TransferSelected(bool wholeCell, bool skipEquipped)
{
    (void)wholeCell;
    (void)skipEquipped;
}
void DravonUIItemsPresenter::SetCellEquipped(UIElement* cell, bool equip)
{
    (void)cell;
    (void)equip;
}
void DravonUIItemsPresenter::ToggleCellEquipped(UIElement* cell) { (void)cell; }
void DravonUIItemsPresenter::UpdateEquipmentMarks() {}
void DravonUIItemsPresenter::SetDropHighlight(bool on) { (void)on; }
void DravonUIItemsPresenter::BeginDragHighlight() {}
void DravonUIItemsPresenter::EndDragHighlight() {}
UIElement* DravonUIItemsPresenter::CreateSelectedCellCopy() { return nullptr; }
void DravonUIItemsPresenter::AddEventHandler(SafePointerRoot* object, UIEventFunction callback, u32 eventId)
{
    EventHandler handler;
    handler.m_object = object;
    handler.m_callback = callback;
    handler.m_eventId = eventId;
    m_eventHandlers.Add(handler);
}
void DravonUIItemsPresenter::AddTransferTarget(DravonUIItemsPresenter* presenter)
{
    m_transferTargets.Add(SafePointer<DravonUIItemsPresenter>(presenter));
}
void DravonUIItemsPresenter::ClearTransferTargets() { m_transferTargets.Clear(); }
void DravonUIItemsPresenter::SetContainer(DravonInventoryContainer* container) { m_container = container; }
DravonInventoryContainer* DravonUIItemsPresenter::GetContainer() const { return m_container.Get(); }
i32 DravonUIItemsPresenter::GetEquippedCellIndex(i32 slot) const
{
    return slot >= 0 && slot < kEquipmentSlotCount ? m_equippedCellIndex[slot] : -1;
}
UIElement* DravonUIItemsPresenter::CreateCell(DravonUIItemsPresenterHelper& block, DravonUIItemElementInfo& info)
{
    (void)block;
    (void)info;
    return nullptr;
}
