// The shelter's heat and temperature.
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"

void DravonScene::UpdateHeat(float deltaSeconds)
{
    (void)deltaSeconds;
    // The day flow holds the heat back while its steps run.
    if (GetDravonGameDelegate().GetFlowHoldCounter() > 0)
        return;
    RecordGameSystemCall("DravonScene::UpdateHeat");
}

void DravonScene::FinishHeaters(const SkipTimeInfo& skip)
{
    const i32 hours = skip.hours + 1;
    RecordGameSystemCall("DravonScene::FinishHeaters");
    // A burn may change the item list: walk a copy.
    DynarraySafe<SafePointer<DravonItemEntity>> items;
    for (const SafePointer<DravonItemEntity>& item : m_items)
        items.Add(item);
    float heat = 0.0f;
    for (i32 hour = 0; hour < hours; ++hour)
    {
        heat = 0.0f;
        for (SafePointer<DravonItemEntity>& item : items)
        {
            DravonItemEntity* entity = item.Get();
            if (entity == nullptr)
                continue;
            // Only this entity's own heater: child item entities are listed
            // themselves.
            entity->SendGameEvent(DRAVON_EVENT_FINISHHEATER, nullptr, false);
            float itemHeat = 0.0f;
            entity->SendGameEvent(DRAVON_EVENT_GETHEAT, &itemHeat, false);
            heat += itemHeat;
        }
    }
    (void)heat;
}
