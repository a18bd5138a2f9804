// How entities join and leave the scene's lists: AddEntity's rules, the
// least start-up over the loaded scene, and the removals.
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/movement/Dravon.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "reflection/TemplateTypeTable.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

namespace
{
template <class T> i32 SceneIndexOf(const DynarraySafe<SafePointer<T>>& list, const T* entity)
{
    for (i32 i = 0; i < list.Size(); ++i)
    {
        if (list[i].Get() == entity)
            return i;
    }
    return -1;
}

template <class T> void ScenePrune(DynarraySafe<SafePointer<T>>& list)
{
    for (i32 i = list.Size() - 1; i >= 0; --i)
    {
        if (list[i].IsNull())
            list.RemoveAt(i);
    }
}

// A room of the exact room kind: derived kinds keep their own rules.
DravonRoomEntity* SceneExactRoom(Entity* entity)
{
    const EntityTemplate* entityTemplate = entity->GetTemplate();
    if (entityTemplate == nullptr || entityTemplate->GetTypeId() != DRAVON_TEMPLATE_ROOMENTITY)
        return nullptr;
    return DravonRoomEntity::From(entity);
}
} // namespace

void DravonScene::AddEntity(Entity* entity)
{
    SortEntity(entity, true);
}

void DravonScene::SortEntity(Entity* entity, bool setUp)
{
    if (entity == nullptr)
        return;
    // Each rule is weighed on its own: one entity may match several. The
    // entity may die in its set-up; the later rules then skip it.
    SafePointer<Entity> alive(entity);
    DravonGameEntity* gameEntity = DravonGameEntity::From(entity);
    if (gameEntity != nullptr &&
        SceneIndexOf(m_gameEntities, static_cast<const DravonGameEntity*>(gameEntity)) < 0)
    {
        m_gameEntities.Add(SafePointer<DravonGameEntity>(gameEntity));
        if (setUp)
        {
            RecordGameSystemCall("DravonScene::AddEntity");
            SafePointer<DravonGameEntity> added(gameEntity);
            gameEntity->Init();
            if (DravonGameEntity* live = added.Get())
                live->AfterInit();
        }
    }
    if (alive.IsNull())
        return;
    AddTrigger(entity);
    TakeCameraLimits(entity);
    if (entity->IsKindOf(ENTITY_MESH))
        TakeMeshOccluders(*entity);
}

void DravonScene::StartUpLoadedScene()
{
    const Entity* root = GetEntityManager().GetRootEntity();
    if (root != nullptr)
    {
        Vector sum(0.0f, 0.0f, 0.0f, 0.0f);
        i32 count = 0;
        // Taken first: prewarming a trigger's effects may create entities,
        // which are not of the load.
        DynarraySafe<SafePointer<Entity>> loaded;
        for (Entity* entity : GetLiveEntities())
        {
            if (entity->IsDescendantOf(root))
                loaded.Add(SafePointer<Entity>(entity));
        }
        for (i32 i = 0; i < loaded.Size(); ++i)
        {
            Entity* entity = loaded[i].Get();
            if (entity == nullptr)
                continue;
            if (DravonRoomEntity* room = SceneExactRoom(entity))
                m_rooms.Add(SafePointer<DravonRoomEntity>(room));
            const Vector& position = entity->GetGlobalPosition();
            sum = Vector(sum.x + position.x, sum.y + position.y, sum.z + position.z, 0.0f);
            ++count;
            SortEntity(entity, false);
        }
        if (count > 0)
        {
            const float share = 1.0f / static_cast<float>(count);
            m_center = Vector(sum.x * share, sum.y * share, sum.z * share, 0.0f);
        }
    }
    SetUpEntities();
}

void DravonScene::SetUpEntities()
{
    RecordGameSystemCall("DravonScene::SetUpEntities");
    // The rooms first give the world its grid and walking graph; building
    // it initialises them, so they are left out of the passes below. By
    // index: nothing joins the list during the set-up (the trees an entity
    // creates are no game entities of the load), and an entity that a hook
    // destroys leaves an empty slot. Every other entity of the load is
    // initialised, and takes its cell, before any gets AfterInit.
    // The meshes' rectangles are merged first; the floor areas need both
    // them and the walking graph.
    OptimizeBoxOccluders();
    OptimizeFallOccluders();
    m_world->RecalculateWalkingGraph(m_rooms);
    BuildFloorAreas();
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        DravonGameEntity* live = m_gameEntities[i].Get();
        if (live == nullptr || IsSceneRoom(live))
            continue;
        live->Init();
        EnterWorldCell(m_gameEntities[i].Get());
    }
    // Once initialised the entities carry their tags: the lights among
    // them light their areas.
    MarkLitFloorAreas();
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        DravonGameEntity* live = m_gameEntities[i].Get();
        if (live != nullptr && !IsSceneRoom(live))
            live->AfterInit();
    }
    // The scene's own loot and then the location's loot markers: items on
    // its first set-up in the run; the markers are gone at every set-up.
    const bool firstSetUp = GetDravonGlobalState().RecordLocationSetUp(m_locationName);
    if (firstSetUp)
        GenerateSceneLoot();
    SetUpScavengableItems(firstSetUp);
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        if (DravonGameEntity* live = m_gameEntities[i].Get())
            live->OnAfterSceneInit();
    }
    // Once everything is in place the rooms learn what stands in them.
    UpdateRoomOccupation();
    m_initialised = true;
}

bool DravonScene::IsSceneRoom(const DravonGameEntity* entity) const
{
    for (i32 i = 0; i < m_rooms.Size(); ++i)
    {
        if (m_rooms[i].Get() == entity)
            return true;
    }
    return false;
}

void DravonScene::EnterWorldCell(DravonGameEntity* entity)
{
    if (entity == nullptr)
        return;
    const Vector position = entity->GetGlobalPosition();
    if (m_world->IsInBoundsOfDravon(position))
        m_world->EnterCell(entity, position.x, position.z);
}

void DravonScene::AddDweller(DravonGameEntity* dweller)
{
    if (dweller != nullptr && SceneIndexOf(m_dwellers, static_cast<const DravonGameEntity*>(dweller)) < 0)
        m_dwellers.Add(SafePointer<DravonGameEntity>(dweller));
}

void DravonScene::RemoveDweller(const DravonGameEntity* dweller)
{
    for (i32 i = m_dwellers.Size() - 1; i >= 0; --i)
    {
        if (m_dwellers[i].IsNull() || m_dwellers[i].Get() == dweller)
            m_dwellers.RemoveAt(i);
    }
}

void DravonScene::AddEnemy(DravonGameEntity* enemy)
{
    if (enemy != nullptr && SceneIndexOf(m_enemies, static_cast<const DravonGameEntity*>(enemy)) < 0)
        m_enemies.Add(SafePointer<DravonGameEntity>(enemy));
}

void DravonScene::AddSpawnPoint(Entity* spawnPoint)
{
    m_spawnedEntities.Add(SafePointer<Entity>(spawnPoint));
}

void DravonScene::ClearSpawnedEntities()
{
    // Taken first: a destroyed entity's Release may touch the list.
    DynarraySafe<SafePointer<Entity>> spawned;
    spawned.Assign(m_spawnedEntities);
    for (i32 i = 0; i < spawned.Size(); ++i)
    {
        if (Entity* live = spawned[i].Get())
            GetEntityManager().DestroyEntity(live);
    }
    PruneEntityLists();
    m_spawnedEntities.Clear();
}

void DravonScene::ScheduleKill(DravonGameEntity* entity)
{
    if (entity != nullptr && SceneIndexOf(m_killList, static_cast<const DravonGameEntity*>(entity)) < 0)
        m_killList.Add(SafePointer<DravonGameEntity>(entity));
}

bool DravonScene::IsScheduledForKill(const DravonGameEntity* entity) const
{
    return entity != nullptr && SceneIndexOf(m_killList, entity) >= 0;
}

void DravonScene::RemoveEntityNow(Entity* entity)
{
    if (entity == nullptr)
        return;
    GetEntityManager().DestroyEntity(entity);
    PruneEntityLists();
}

void DravonScene::PruneEntityLists()
{
    ScenePrune(m_rooms);
    ScenePrune(m_items);
    ScenePrune(m_gameEntities);
    ScenePrune(m_dwellers);
    ScenePrune(m_enemies);
    ScenePrune(m_killList);
    ScenePrune(m_ambientEffectEntities);
    ScenePrune(m_slowdownShooters);
    ScenePrune(m_slowdownTargets);
    ScenePrune(m_spawnedEntities);
    ScenePrune(m_triggers);
}

void DravonScene::RemoveDeadDwellers()
{
    // Taken first: destroying one may change the list.
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    dwellers.Assign(m_dwellers);
    for (i32 i = 0; i < dwellers.Size(); ++i)
    {
        DravonGameEntity* live = dwellers[i].Get();
        if (live != nullptr && live->IsDead())
            GetEntityManager().DestroyEntity(live);
    }
    PruneEntityLists();
}
