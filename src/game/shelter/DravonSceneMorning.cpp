// The scene's part of the before-day sequence: the morning's settling of the
// night, the shelter items' drops and the word to the items that the set-up
// layers are in place.
#include "game/entities/DravonGameEvents.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"

void DravonScene::BeginDay()
{
    // By index over the list as it stands: a handler may change the list.
    for (i32 i = 0; i < m_items.Size(); ++i)
    {
        if (DravonItemEntity* item = m_items[i].Get())
            item->SendGameEvent(DRAVON_EVENT_NEWSCENEPLAY, nullptr, true);
    }
    RecordGameSystemCall("DravonScene::BeginDay");
}

void DravonScene::DropShelterItems(const NameString& itemName)
{
    (void)itemName;
    RecordGameSystemCall("DravonScene::DropShelterItems");
}

void DravonScene::NotifyItemsAfterSetupLayers()
{
    for (i32 i = m_items.Size() - 1; i >= 0; --i)
    {
        // A handler may shorten the list: the index is checked again.
        if (i >= m_items.Size())
            continue;
        if (DravonItemEntity* item = m_items[i].Get())
            item->SendGameEvent(DRAVON_EVENT_ONAFTERSETUPLAYERS, nullptr, true);
    }
}
