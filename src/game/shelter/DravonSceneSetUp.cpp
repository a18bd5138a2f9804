// The scene's set-up once the campaign has started it: loot, loot markers,
// the location's part, and each game entity's last step.
#include "game/shelter/DravonScene.h"

#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/shelter/DravonLocationStateInfo.h"

void DravonScene::SetUpScene(bool firstTime)
{
    const bool firstSetUp = firstTime;
    if (firstSetUp)
        GenerateSceneLoot();
    SetUpScavengableItems(firstSetUp);
    // Each game entity hears of the location's first set-up in the run (a
    // trader lays out its first stock then) before its own scene hook.
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        DravonGameEntity* live = m_gameEntities[i].Get();
        if (live != nullptr && firstSetUp)
            live->SendGameEvent(DRAVON_EVENT_ONAFTERFIRSTSCENEINIT, nullptr, true);
        if (DravonGameEntity* still = m_gameEntities[i].Get())
            still->OnAfterSceneInit();
    }
    // Once everything is in place the rooms learn what stands in them.
    UpdateRoomOccupation();
    m_setUpFinished = true;
}

void DravonScene::SetUpLocation()
{
}

void DravonScene::SpawnCharacter(DravonCharacterSpawnEntry& entry)
{
    (void)entry;
}

void DravonScene::ReconcileLocationContainers(const DynarraySafe<DravonSimpleItemListEntry>& pool)
{
    (void)pool;
}

void DravonScene::DistributeScavengableItems()
{
}

void DravonScene::RemoveChoppedObjects()
{
}

void DravonScene::SaveLocationOnLeave(DravonLocationStateInfo& location)
{
    (void)location;
}
