// Leaving the inventory panel: Escape and the back buttons, and the exit
// that settles what the panel changed: the winter's items home again, the
// location told what was taken, the emptied container's "open" look, the
// weapon the character had in hand, the camera back on the selected
// dweller.
#include "core/log/GameConsole.h"
#include "game/config/DravonHeritageState.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonScene.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "game/ui/panels/DravonUIPanelInventory.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "scene/MeshEntity.h"

namespace DravonUIPanelInventoryExit
{
constexpr const char* kOpenAnimationNode = "root";
constexpr const char* kOpenAnimation = "open";
} // namespace DravonUIPanelInventoryExit

void DravonUIPanelInventory::OnBack()
{
    if (m_mode == DravonUIPanelInventoryParams::kModePacking)
    {
        // Nothing of the evening's packing stays: the heritage item goes
        // back to its collection, the rest to the shelter's stock.
        ReturnHeritageItem();
        // The bag's winter items come out of hiding first, so that they
        // leave the bag with the rest.
        ReturnStash();
        DravonUIItemsPresenter* main = m_grids[kMainGrid].get();
        DravonUIItemsPresenter* searched = m_grids[kSearchedGrid].get();
        if (main != nullptr)
            main->Refresh(true);
        DravonInventoryContainer* bag = main != nullptr ? main->GetContainer() : nullptr;
        DravonInventoryContainer* stock = searched != nullptr ? searched->GetContainer() : nullptr;
        if (bag != nullptr && stock != nullptr)
            stock->MoveItemsFrom(*bag, NameString(), -1);
    }
    Exit(nullptr);
    Close(nullptr);
}

void DravonUIPanelInventory::Exit(UIEventInfo* eventInfo)
{
    using namespace DravonUIPanelInventoryExit;
    (void)eventInfo;
    GameConsole::PrintMessage(0, kChannelGeneral,
                              "DravonUIPanelInventory::Exit(class UIAdditionalEventInfo* eventInfo)");
    // The location heard of the opening with the winter's items kept out:
    // it hears of the closing the same way, so that their coming back is
    // not taken for items returned.
    if (DravonItemEntity* watched = m_searchedEntity.Get();
        watched != nullptr && m_mode == DravonUIPanelInventoryParams::kModeScavenging)
    {
        DravonItemEntity* character = m_character.Get();
        const DravonScene* scene = GetRunningDravonScene();
        if (DravonLocationStateInfo* location = scene != nullptr ? scene->GetLocationState() : nullptr)
        {
            bool itemsTaken = false;
            location->NotifyContainerClosed(watched, itemsTaken);
            if (itemsTaken && character != nullptr)
                character->AddTag(NameString(kItemsStolenTag));
        }
    }
    // 1. Each stack goes back to the container it was taken from, also
    // without a searched grid.
    ReturnStash();
    // 2. Read again: giving back reaches the containers' listeners.
    if (DravonItemEntity* searchedEntity = m_searchedEntity.Get())
    {
        DravonUIItemsPresenter* searched = m_grids[kSearchedGrid].get();
        const DravonInventoryContainer* container = searched != nullptr ? searched->GetContainer() : nullptr;
        if (container != nullptr && container->GetElements().IsEmpty() && m_searchedElementsAtOpen > 0)
        {
            if (MeshEntity* mesh = searchedEntity->GetCollidableChild())
                mesh->StartAnimation(kOpenAnimationNode, kOpenAnimation, nullptr);
        }
    }
    // 3.
    RestoreHandItem();
    // 4.
    ReleaseGhost();
    EndDrag();
    DestroyGrids();
    // 5.
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    DravonGameEntity* selected = delegate.GetFocusData().GetFocusedDweller();
    const DravonItemEntity* character = m_character.Get();
    if (character != nullptr && selected != nullptr && selected != character)
        GetDravonGameCamera().MoveTo(selected->GetGlobalPosition(), kCameraMoveSeconds, kCameraMoveKind);
    // 6.
    m_drag.ClearSource();
}

void DravonUIPanelInventory::RestoreHandItem()
{
    DravonItemEntity* character = m_character.Get();
    if (character == nullptr || (m_carriedSlot != DravonItemElementConfig::kSlotGun &&
                                 m_carriedSlot != DravonItemElementConfig::kSlotMeelee))
        return;
    const DravonCarriedItem* carried = GetCarriedItemVariable(character->GetAIBlackboard());
    const DravonItemElementConfig* inHand = carried != nullptr ? carried->item : nullptr;
    if (inHand != nullptr && static_cast<i32>(inHand->m_slot) == m_carriedSlot)
        return;
    const u32 slot = static_cast<u32>(m_carriedSlot);
    NameString item = character->GetEquippedItemInSlot(slot);
    if (item.IsEmpty())
    {
        // The other weapon instead; a gun only with something to shoot.
        const u32 other = slot == DravonItemElementConfig::kSlotGun ? DravonItemElementConfig::kSlotMeelee
                                                                    : DravonItemElementConfig::kSlotGun;
        if (other != DravonItemElementConfig::kSlotGun ||
            character->GetEquipmentContainer().GetItemCount(NameString(kAmmoItem)) > 0)
            item = character->GetEquippedItemInSlot(other);
    }
    if (!item.IsEmpty())
        character->CarryItem(item, 0);
}
