// The item action as a listener of inventories: its script hears their
// changes through "OnInventoryChange".
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/shelter/DravonGlobalState.h"

void VCDravonItemAction::RegisterAsListenerOnInventoryChange(DravonItemEntity* entity)
{
    if (entity != nullptr)
        ListenToInventory(entity->GetInventoryContainer());
}

void VCDravonItemAction::RegisterAsListenerOnGlobalInventoryChange()
{
    ListenToInventory(GetDravonGlobalState().GetGlobalInventory());
}

void VCDravonItemAction::ListenToInventory(DravonInventoryContainer& inventory)
{
    // The container calls a pair once per record: a second record would
    // run the hook twice for every change, and grow with every call.
    const DynarraySafe<InventoryListener>& listeners = inventory.GetListeners();
    for (i32 i = 0; i < listeners.Size(); ++i)
    {
        if (listeners[i].m_target.Get() == this && listeners[i].m_objectCallback == &OnInventoryChanged)
            return;
    }
    inventory.AddListener(static_cast<ScriptObject*>(this), &OnInventoryChanged);
}

void VCDravonItemAction::OnInventoryChanged(ScriptObject& action, i32 changeCode)
{
    (void)changeCode;
    // Only actions register this callback. The hook may destroy the
    // action; the container finds its listeners again after each call.
    static_cast<VCDravonItemAction&>(action).CallHook("OnInventoryChange", 0, 0);
}
