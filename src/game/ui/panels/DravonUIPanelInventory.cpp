#include "game/ui/panels/DravonUIPanelInventory.h"

#include "game/ui/panels/DravonUIItemsPresenter.h"

const char* const DravonUIPanelInventory::kGridAreaNames[kGridCount] = {"MAIN_INVENTORY", "SEARCHED_ITEMS",
                                                                        "HANDS_ITEMS", "WEARED_ITEMS"};

DravonUIPanelInventory::DravonUIPanelInventory()
{
    SetOpenSound(kOpenSoundScavenging);
    SetCloseSound(kCloseSound);
}

DravonUIPanelInventory::~DravonUIPanelInventory() { DestroyGrids(); }

void DravonUIPanelInventory::Update() { DravonUIPanelController::Update(); }
void DravonUIPanelInventory::OnHidden() { DestroyGrids(); }
void DravonUIPanelInventory::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
}
void DravonUIPanelInventory::Close(void* pointer) { DravonUIPanelController::Close(pointer); }
void DravonUIPanelInventory::Open(DravonUIPanelParams* params) { DravonUIPanelController::Open(params); }
void DravonUIPanelInventory::OnInputModeChanged(u32 mode) { (void)mode; }
void DravonUIPanelInventory::PlayOpenSound() { DravonUIPanelController::PlayOpenSound(); }
void DravonUIPanelInventory::OnSelectionChanged(DravonUIItemsPresenter* presenter) { (void)presenter; }
void DravonUIPanelInventory::OnSlotDrag(DravonUIItemsPresenter* presenter, const Vector& dragBeginPos)
{
    (void)presenter;
    (void)dragBeginPos;
}
void DravonUIPanelInventory::OnItemUnequipped(DravonUIItemsPresenter* presenter,
                                              const DravonItemElementConfig* definition)
{
    (void)presenter;
    (void)definition;
}
void DravonUIPanelInventory::OnItemsChanged() { m_dirty = true; }
void DravonUIPanelInventory::OnEquippedItemSelected(bool equipped) { (void)equipped; }
void DravonUIPanelInventory::Exit(UIEventInfo* eventInfo)
{
    (void)eventInfo;
    DestroyGrids();
}
void DravonUIPanelInventory::InitItemsPresenter(i32 index, DravonInventoryContainer* container, i32 cellLimit,
                                                bool hideWinterItems, bool wholeStacks)
{
    (void)index;
    (void)container;
    (void)cellLimit;
    (void)hideWinterItems;
    (void)wholeStacks;
}
void DravonUIPanelInventory::SetupHeritageStealUI(i32 locationIndex) { (void)locationIndex; }
void DravonUIPanelInventory::Setup(DravonItemEntity* character, DravonItemEntity* searchedEntity,
                                   DravonInventoryContainer* container, DravonInventoryContainer* otherContainer,
                                   i32 mode, i32 heritageLocationIndex)
{
    (void)character;
    (void)searchedEntity;
    (void)container;
    (void)otherContainer;
    (void)heritageLocationIndex;
    m_mode = mode;
}
void DravonUIPanelInventory::UpdateButtons() {}
void DravonUIPanelInventory::UpdateInputHints() {}
DravonItemEntity* DravonUIPanelInventory::GetDropBag() { return nullptr; }
void DravonUIPanelInventory::DropSelected() {}
void DravonUIPanelInventory::OnBack() {}
DravonUIItemsPresenter* DravonUIPanelInventory::GetGrid(i32 index) const
{
    return index >= 0 && index < kGridCount ? m_grids[index].get() : nullptr;
}
void DravonUIPanelInventory::DestroyGrids()
{
    for (std::unique_ptr<DravonUIItemsPresenter>& grid : m_grids)
        grid.reset();
}
void DravonUIPanelInventory::ReturnStash() {}
void DravonUIPanelInventory::ReleaseGhost() {}
void DravonUIPanelInventory::EndDrag() {}
void DravonUIPanelInventory::ToggleHeritageSteal() {}
void DravonUIPanelInventory::RestoreHandItem() {}
void DravonUIPanelInventory::OnMouseUpAnywhere(SafePointerRoot*, UIEventInfo*) {}
void DravonUIPanelInventory::OnMouseMove(SafePointerRoot*, UIEventInfo*) {}
void DravonUIPanelInventory::OnDropOnGrid(SafePointerRoot*, UIEventInfo*) {}
void DravonUIPanelInventory::OnExitButton(SafePointerRoot*, UIEventInfo*) {}
void DravonUIPanelInventory::OnStealButton(SafePointerRoot*, UIEventInfo*) {}
void DravonUIPanelInventory::OnUseButton(SafePointerRoot*, UIEventInfo*) {}
void DravonUIPanelInventory::OnDropOneButton(SafePointerRoot*, UIEventInfo*) {}
void DravonUIPanelInventory::OnTakeButton(SafePointerRoot*, UIEventInfo*) {}
void DravonUIPanelInventory::OnTakeAllButton(SafePointerRoot*, UIEventInfo*) {}
void DravonUIPanelInventory::OnEquipButton(SafePointerRoot*, UIEventInfo*) {}
void DravonUIPanelInventory::OnBackButton(SafePointerRoot*, UIEventInfo*) {}
