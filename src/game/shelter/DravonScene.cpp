#include "game/shelter/DravonScene.h"

#include "app/game/Game.h"
#include "core/random/Rand.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

#include <cmath>
#include <memory>
#include <utility>

namespace
{
std::unique_ptr<DravonScene> g_runningDravonScene;

// The scene's first day of the war.
constexpr u32 kSceneFirstDay = 1;

bool IsBelowRoot(const Entity* entity, const Entity* root)
{
    for (const Entity* parent = entity->GetParent(); parent != nullptr; parent = parent->GetParent())
    {
        if (parent == root)
            return true;
    }
    return false;
}

// The index of `entity` in `list`, -1 when it is not there.
i32 IndexOfEntity(const DynarraySafe<SafePointer<DravonGameEntity>>& list, const DravonGameEntity* entity)
{
    for (i32 i = 0; i < list.Size(); ++i)
    {
        if (list[i].Get() == entity)
            return i;
    }
    return -1;
}

// Drops the slots whose entity is gone, keeping the order of the rest.
void DropGoneEntities(DynarraySafe<SafePointer<DravonGameEntity>>& list)
{
    for (i32 i = list.Size() - 1; i >= 0; --i)
    {
        if (list[i].IsNull())
            list.RemoveAt(i);
    }
}
} // namespace

DravonScene& DravonScene::StartNew()
{
    RecordGameSystemCall("DravonScene::Create");
    // The old scene ends first, and the new one is the running scene before
    // its entities' hooks run: they may ask their scene.
    g_runningDravonScene.reset();
    g_runningDravonScene = std::make_unique<DravonScene>();
    DravonScene& scene = *g_runningDravonScene;
    scene.CollectSceneEntities();
    scene.SetUpEntities();
    scene.BeginDay(kSceneFirstDay);
    return scene;
}

DravonScene* GetRunningDravonScene()
{
    return g_runningDravonScene.get();
}

u32 GetDravonCurrentDay()
{
    const DravonScene* scene = GetRunningDravonScene();
    return scene != nullptr ? scene->GetCurrentDay() : 0;
}

DravonGameEntity* DravonScene::GetHomeEntity() const
{
    static const NameString kHomeName("Home");
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        DravonGameEntity* live = m_gameEntities[i].Get();
        if (live != nullptr && live->GetName() == kHomeName)
            return live;
    }
    return nullptr;
}

void DravonScene::ApplyNightToCharacters()
{
    for (i32 i = 0; i < m_dwellers.Size(); ++i)
    {
        if (DravonItemEntity* character = DravonItemEntity::From(m_dwellers[i].Get()))
        {
            character->TickParameters(false);
            character->ApplyActivatedItems(false, -1);
        }
    }
    for (i32 i = 0; i < m_dwellers.Size(); ++i)
    {
        if (DravonItemEntity* dweller = DravonItemEntity::From(m_dwellers[i].Get()))
            dweller->ApplyNightJob();
    }
    if (DravonItemEntity* home = DravonItemEntity::From(GetHomeEntity()))
        home->ApplyGuardNightJobsToShelter();
}

void DravonScene::CollectSceneEntities()
{
    const Entity* root = GetEntityManager().GetRootEntity();
    if (root == nullptr)
        return;
    for (Entity* entity : GetLiveEntities())
    {
        DravonGameEntity* gameEntity = DravonGameEntity::From(entity);
        if (gameEntity != nullptr && IsBelowRoot(entity, root))
            m_gameEntities.Add(SafePointer<DravonGameEntity>(gameEntity));
    }
}

void DravonScene::SetUpEntities()
{
    RecordGameSystemCall("DravonScene::SetUpEntities");
    // By index: nothing joins the list during the set-up (the trees an
    // entity creates are no game entities of the load), and an entity that
    // a hook destroys leaves an empty slot. Every entity of the load is
    // initialised before any gets AfterInit.
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        if (DravonGameEntity* live = m_gameEntities[i].Get())
            live->Init();
    }
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        if (DravonGameEntity* live = m_gameEntities[i].Get())
            live->AfterInit();
    }
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        if (DravonGameEntity* live = m_gameEntities[i].Get())
            live->OnAfterSceneInit();
    }
    m_setUpFinished = true;
}

void DravonScene::BeginDay(u32 day)
{
    RecordGameSystemCall("DravonScene::BeginDay");
    m_currentDay = day;
    ApplyNightToCharacters();
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        if (DravonGameEntity* live = m_gameEntities[i].Get())
            live->OnDayBegin();
    }
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        if (DravonGameEntity* live = m_gameEntities[i].Get())
            live->OnAfterDayBegin();
    }
}

void DravonScene::Update()
{
    RecordGameSystemCall("DravonScene::Update");
    if (DestroyScheduledEntities())
        UpdateRoomOccupation();
    // By index over the live list: an entity destroyed by an earlier one's
    // update leaves an empty slot, dropped after the pass.
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        if (DravonGameEntity* live = m_gameEntities[i].Get())
            live->Update();
    }
    DropGoneEntities(m_gameEntities);
    DropGoneEntities(m_dwellers);
    PlayAmbientEffects();
    // A few item entities a step get their action icons looked at again.
    DravonItemEntity::RefreshQueuedContextMenus();
}

void DravonScene::PlayAmbientEffects()
{
    const float interval = GetDravonMainParams().m_ambientEffectTimeInterval;
    // Written so that a NaN interval plays none either.
    if (!(interval > 0.0f))
        return;
    m_ambientEffectElapsed += GetGame().GetGameplayTimer().GetElapsedGameTime();
    if (m_ambientEffectElapsed < interval)
        return;
    // The time past the interval counts towards the next one, so the effects
    // keep the configured rate whatever the step length; a step spanning
    // several intervals still plays one.
    m_ambientEffectElapsed = std::fmod(m_ambientEffectElapsed, interval);
    DropGoneEntities(m_ambientEffectSources);
    if (m_ambientEffectSources.IsEmpty())
        return;
    const i32 index = Rand() % m_ambientEffectSources.Size();
    if (DravonGameEntity* source = m_ambientEffectSources[index].Get())
        source->SendGameEvent(DRAVON_EVENT_PLAYAMBIENTEFFECT, nullptr, false);
}

void DravonScene::AddEntity(Entity* entity)
{
    DravonGameEntity* gameEntity = DravonGameEntity::From(entity);
    if (gameEntity == nullptr || IndexOfEntity(m_gameEntities, gameEntity) >= 0)
        return;
    RecordGameSystemCall("DravonScene::AddEntity");
    m_gameEntities.Add(SafePointer<DravonGameEntity>(gameEntity));
    // The set-up may destroy the entity; its slot then empties.
    SafePointer<DravonGameEntity> added(gameEntity);
    gameEntity->Init();
    if (DravonGameEntity* live = added.Get())
        live->AfterInit();
}

void DravonScene::UpdateRoomOccupation()
{
    RecordGameSystemCall("DravonScene::UpdateRoomOccupation");
}

void DravonScene::AddAmbientEffectSource(DravonGameEntity* source)
{
    if (source != nullptr)
        m_ambientEffectSources.Add(SafePointer<DravonGameEntity>(source));
}

void DravonScene::RemoveAmbientEffectSource(const DravonGameEntity* source)
{
    for (i32 i = m_ambientEffectSources.Size() - 1; i >= 0; --i)
    {
        if (m_ambientEffectSources[i].Get() == source)
            m_ambientEffectSources.RemoveAt(i);
    }
}

void DravonScene::ClearLocationConfig(const DravonLocationComponentConfig* config)
{
    if (config != nullptr && m_locationConfig == config)
        m_locationConfig = nullptr;
}

bool DravonScene::DestroyScheduledEntities()
{
    if (m_killList.IsEmpty())
        return false;
    // Taken first: a Release may schedule another removal, for the next
    // update.
    DynarraySafe<SafePointer<DravonGameEntity>> killed(std::move(m_killList));
    m_killList.Clear();
    bool destroyed = false;
    for (i32 i = 0; i < killed.Size(); ++i)
    {
        if (DravonGameEntity* live = killed[i].Get())
        {
            GetEntityManager().DestroyEntity(live);
            destroyed = true;
        }
    }
    return destroyed;
}

void DravonScene::DrawSceneOverlays()
{
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        if (DravonGameEntity* live = m_gameEntities[i].Get())
        {
            // The game entity's post-render hook (the room entity draws its
            // construction spot there).
            live->OnRoomHook();
            live->SendGameEvent(DRAVON_EVENT_POSTFSERENDER, nullptr, true);
        }
    }
}

DravonGameEntity* DravonScene::GetDwellerByName(const NameString& characterName) const
{
    for (const SafePointer<DravonGameEntity>& dweller : m_dwellers)
    {
        DravonGameEntity* live = dweller.Get();
        if (live == nullptr)
            continue;
        DravonPersonalInfo info;
        live->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
        if (info.m_name == characterName)
            return live;
    }
    return nullptr;
}

void DravonScene::AddDweller(DravonGameEntity* dweller)
{
    if (dweller != nullptr && IndexOfEntity(m_dwellers, dweller) < 0)
        m_dwellers.Add(SafePointer<DravonGameEntity>(dweller));
}

DravonGameEntity* DravonScene::GetDweller(i32 index) const
{
    return index >= 0 && index < m_dwellers.Size() ? m_dwellers[index].Get() : nullptr;
}

void DravonScene::ScheduleKill(DravonGameEntity* entity)
{
    if (entity != nullptr && IndexOfEntity(m_killList, entity) < 0)
        m_killList.Add(SafePointer<DravonGameEntity>(entity));
}

bool DravonScene::IsScheduledForKill(const DravonGameEntity* entity) const
{
    return entity != nullptr && IndexOfEntity(m_killList, entity) >= 0;
}

void DravonScene::OnEntityDied(DravonGameEntity* entity, const NameString& cause)
{
    RecordGameSystemCall("DravonScene::OnEntityDied");
    DravonSceneDeath death;
    death.entity = entity;
    death.cause = cause;
    m_deaths.Add(death);
}

void DravonScene::AddSpawnPoint(Entity* spawnPoint)
{
    m_spawnPoints.Add(SafePointer<Entity>(spawnPoint));
}

const DravonLocationEntityState* DravonScene::GetLocationState(const NameString& entityName) const
{
    (void)entityName;
    return nullptr;
}
