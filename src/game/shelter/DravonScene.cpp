#include "game/shelter/DravonScene.h"

#include "game/flow/GameSystemCallLog.h"
#include "scene/entities/Entity.h"

#include <memory>

namespace
{
std::unique_ptr<DravonScene> g_runningScene;
} // namespace

DravonScene& DravonScene::StartNew()
{
    RecordGameSystemCall("DravonScene::Create");
    g_runningScene = std::make_unique<DravonScene>();
    return *g_runningScene;
}

DravonScene* GetRunningDravonScene()
{
    return g_runningScene.get();
}

DravonGameEntity* DravonScene::GetDwellerByName(const NameString& characterName) const
{
    for (i32 i = 0; i < m_dwellers.Size(); ++i)
    {
        if (m_dwellers[i].characterName == characterName)
            return m_dwellers[i].entity;
    }
    return nullptr;
}

void DravonScene::AddDweller(const NameString& characterName, DravonGameEntity* dweller)
{
    Dweller entry;
    entry.characterName = characterName;
    entry.entity = dweller;
    m_dwellers.Add(entry);
}

void DravonScene::ScheduleKill(DravonGameEntity* entity)
{
    (void)entity;
}

void DravonScene::OnEntityDied(DravonGameEntity* entity, const NameString& cause)
{
    (void)entity;
    (void)cause;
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
