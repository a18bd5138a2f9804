// The scene's set-up once the campaign has started it: loot, loot markers,
// the location's part, and each game entity's last step; and what a
// location keeps when the scavenger leaves it.
#include "game/shelter/DravonScene.h"

#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonSpawnPointComponent.h"
#include "game/items/DravonItemEntitiesAnswering.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonLootGenerator.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonGlobalStateRecords.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/layers/EntityLayer.h"
#include "scene/layers/EntityLayerGroup.h"
#include "scene/layers/EntityLayerSystem.h"

namespace DravonSceneSetUpSteps
{
// The layer group that holds the editor's layers of a location.
constexpr const char* kDesignLayerGroup = "Design";

// The id of the layer `layerName` of the scene's "Design" layer group; 0
// (no layer) when the scene has no such group or layer.
u8 FindDesignLayerId(const NameString& layerName)
{
    if (layerName.IsEmpty())
        return 0;
    const EntityLayerSystem* layers = GetEntityManager().GetLayerSystem();
    if (layers == nullptr)
        return 0;
    const EntityLayerGroup* design = layers->GetRoot().FindGroup(kDesignLayerGroup);
    if (design == nullptr)
        return 0;
    const i32 index = design->FindLayerIndex(layerName.c_str());
    const EntityLayer* layer = index >= 0 ? design->GetLayer(index) : nullptr;
    return layer != nullptr ? layer->GetId() : 0;
}
} // namespace DravonSceneSetUpSteps

void DravonScene::SetUpScene(bool firstTime)
{
    if (firstTime)
    {
        GenerateSceneLoot();
        DistributeScavengableItems();
    }
    else if (m_spawnedEntities.Size() > 0)
    {
        // Characters kept from the last visit stand where a spawn point of
        // theirs puts them, as on the first one.
        DynarraySafe<SafePointer<DravonGameEntity>> placed;
        placed.Assign(m_gameEntities);
        for (const SafePointer<DravonGameEntity>& listed : placed)
        {
            DravonGameEntity* entity = listed.Get();
            if (entity != nullptr && entity->UsesSpawnPoints())
                DravonSpawnPointComponent::ReplaceAtSpawnPoint(*entity);
        }
    }
    SetUpLocation();
    // The markers have done their work (or had it done on an earlier visit).
    DynarraySafe<SafePointer<Entity>> markers;
    CollectScavengableItemMarkers(markers);
    for (const SafePointer<Entity>& marker : markers)
    {
        if (Entity* live = marker.Get())
            live->DeleteMe();
    }
    // Each game entity hears of the scene's first set-up in the game (a
    // trader lays out its first stock then) before its own scene hook.
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        DravonGameEntity* live = m_gameEntities[i].Get();
        if (live != nullptr && firstTime)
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
    DravonLocationStateInfo* location = GetDravonGlobalState().FindScavengeLocationState(m_locationName);
    if (location == nullptr)
        return;
    if (location->m_visited)
    {
        ReconcileLocationContainers(location->m_lootItemPool);
    }
    else
    {
        // The pool is placed whole; what finds no container stays in it.
        DynarraySafe<DravonItemCountEntry> items;
        for (const DravonSimpleItemListEntry& entry : location->m_lootItemPool)
        {
            DravonItemCountEntry item;
            item.m_name = entry.m_name;
            item.m_index = entry.m_index;
            item.m_count = entry.m_count;
            items.Add(item);
        }
        PlaceLoot(DravonLootGenerator(location->GetLootGenerator(), DravonLootGenerator::kAnyLootGroup), items);
        location->m_lootItemPool.Clear();
        for (const DravonItemCountEntry& item : items)
        {
            DravonSimpleItemListEntry entry;
            entry.m_name = item.m_name;
            entry.m_index = item.m_index;
            entry.m_count = item.m_count;
            location->m_lootItemPool.Add(entry);
        }
        ReconcileLocationContainers(location->m_lootItemPool);
        for (DravonCharacterSpawnEntry& spawn : location->m_characterSpawns)
            SpawnCharacter(spawn);
    }
    // The editor's template characters never stay in the scene.
    const u8 charactersLayer = DravonSceneSetUpSteps::FindDesignLayerId(location->m_config.m_charactersLayer);
    if (charactersLayer != 0)
    {
        DynarraySafe<SafePointer<DravonGameEntity>> templates;
        for (const SafePointer<DravonGameEntity>& listed : m_gameEntities)
        {
            if (listed.Get() != nullptr && listed->GetLayer() == charactersLayer)
                templates.Add(listed);
        }
        for (const SafePointer<DravonGameEntity>& characterTemplate : templates)
            RemoveEntityNow(characterTemplate.Get());
    }
    location->m_visited = true;
    ClearSpawnedEntities();
    if (GetDravonGlobalState().GetIsWinter())
        RemoveChoppedObjects();
    location->RebuildCharacterInfo();
}

void DravonScene::RemoveChoppedObjects()
{
    DynarraySafe<SafePointer<DravonItemEntity>> choppable;
    CollectItemEntitiesAnswering(DRAVON_EVENT_KILL_CHOPPING_ITEM, choppable);
    DravonWinterLocationData* winter = GetDravonGlobalState().FindWinterLocation(m_locationName, false);
    if (winter == nullptr)
        return;
    const u32 count = winter->m_removedChoppingComponents < static_cast<u32>(choppable.Size())
                          ? winter->m_removedChoppingComponents
                          : static_cast<u32>(choppable.Size());
    for (u32 i = 0; i < count; ++i)
    {
        if (DravonItemEntity* object = choppable[static_cast<i32>(i)].Get())
            object->SendGameEvent(DRAVON_EVENT_KILL_CHOPPING_ITEM, nullptr, true);
    }
    winter->m_removedChoppingComponents = 0;
}

void DravonScene::SaveLocationOnLeave(DravonLocationStateInfo& location)
{
    location.NotifyLocationSaved();
    location.CollectLootFromScene();
    // A character missing or dead is never spawned again.
    DynarraySafe<DravonCharacterSpawnEntry>& spawns = location.m_characterSpawns;
    i32 kept = 0;
    for (i32 i = 0; i < spawns.Size(); ++i)
    {
        Entity* character = spawns[i].m_characterEntityName.IsEmpty()
                                ? nullptr
                                : GetEntityManager().FindEntityByName(spawns[i].m_characterEntityName.c_str());
        const DravonGameEntity* gameCharacter = DravonGameEntity::From(character);
        if (character == nullptr || (gameCharacter != nullptr && gameCharacter->IsDead()))
            continue;
        if (kept != i)
            spawns[kept] = spawns[i];
        ++kept;
    }
    spawns.SetSize(kept);
    location.RebuildCharacterInfo();
    for (const DravonSimpleItemListEntry& entry : location.m_lootItemPool)
        GameConsole::PrintMessage(0, 0, "SETUP SYSTEM:: %s keeps [%s] x [%u]", m_locationName.c_str(),
                                  entry.m_name.c_str(), entry.m_count);
    location.BuildDescription();
}
