// How entities join and leave the scene's lists: AddEntity's rules and the
// removals.
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/movement/Dravon.h"
#include "game/shelter/DravonScene.h"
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
} // namespace

void DravonScene::AddEntity(Entity* entity)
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
        RecordGameSystemCall("DravonScene::AddEntity");
        SafePointer<DravonGameEntity> added(gameEntity);
        gameEntity->Init();
        if (DravonGameEntity* live = added.Get())
            live->AfterInit();
    }
    if (alive.IsNull())
        return;
    AddTrigger(entity);
    TakeCameraLimits(entity);
    if (entity->IsKindOf(ENTITY_MESH))
        TakeMeshOccluders(*entity);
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
    {
        m_dwellers.Add(SafePointer<DravonGameEntity>(dweller));
        // The HUD's portrait row lists the scene's dwellers.
        GetDravonGameDelegate().RefreshCharacterSelect();
    }
}

void DravonScene::RemoveDweller(const DravonGameEntity* dweller)
{
    const i32 before = m_dwellers.Size();
    for (i32 i = m_dwellers.Size() - 1; i >= 0; --i)
    {
        if (m_dwellers[i].IsNull() || m_dwellers[i].Get() == dweller)
            m_dwellers.RemoveAt(i);
    }
    if (m_dwellers.Size() != before)
        GetDravonGameDelegate().RefreshCharacterSelect();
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
