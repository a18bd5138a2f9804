// Dwellers carried between scenes and shelters, and the campaign's part of
// a dweller's death.
#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengerData.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/layers/EntityLayer.h"
#include "scene/layers/EntityLayerGroup.h"
#include "scene/layers/EntityLayerSystem.h"

#include <cstdlib>

namespace DwellerCarry
{
constexpr const char* kEntranceName = "Entrance";
constexpr const char* kDefaultLayerName = "Default";
constexpr const char* kStoryTwoTimeline = "ZK_Story2";
constexpr const char* kSpecialCharacterTag = "Torvik";
constexpr const char* kRecentlyDiedReplacement = "RecentlyDiedDweller";
// Above this level a need counts as a bad state.
constexpr i32 kBadStateLevel = 2;
constexpr const char* kBadStateParameters[] = {"Hungry", "Tired", "Wounded", "Sick"};

// The second episode's special character: the dweller tagged "Torvik" while
// the run's timeline is that episode's.
bool IsSpecialCharacter(const DravonGameEntity& dweller, const DravonGameSetup& setup)
{
    return setup.GetTimelineName() == NameString(kStoryTwoTimeline) && dweller.HasTag(kSpecialCharacterTag);
}

// The id of the layer "Default" among the root layer group's own layers;
// 0 (none) when the scene has no such layer.
u8 DefaultLayerId()
{
    const EntityLayerSystem* layers = GetEntityManager().GetLayerSystem();
    if (layers == nullptr)
        return 0;
    const EntityLayerGroup& root = layers->GetRoot();
    const i32 index = root.FindLayerIndex(kDefaultLayerName);
    const EntityLayer* layer = index >= 0 ? root.GetLayer(index) : nullptr;
    return layer != nullptr ? layer->GetId() : 0;
}

// The entity the scavenging system brings characters in at, or null with
// the error line.
Entity* FindEntrance()
{
    Entity* entrance = GetEntityManager().FindEntityByName(kEntranceName);
    if (entrance == nullptr)
        GameConsole::PrintErrorMessage(4, "Cannot find entitiy named 'Entrance'. It's required by the scavenging "
                                          "system");
    return entrance;
}

// A new game entity of the state's template that has read the state's
// binary form and carries the state's GUID; null when the template cannot
// be created (the entity manager logs) or makes no game entity.
DravonGameEntity* CreateFromState(const DravonGameStateEntityState& state)
{
    Entity* created = GetEntityManager().CreateEntityInGame(state.m_templateGUID, nullptr, Matrix::ONE, 0);
    if (created == nullptr)
        return nullptr;
    DravonGameEntity* entity = DravonGameEntity::From(created);
    if (entity == nullptr)
    {
        created->DeleteMe();
        return nullptr;
    }
    state.ApplyStateData(*entity);
    entity->SetGUID(state.m_guid);
    return entity;
}

// The last steps of bringing a carried character into the scene: the
// layer "Default" (when the scene has one), the scene's lists, then the
// saved component states.
void JoinScene(DravonGameEntity& entity, const DravonGameStateEntityState& state)
{
    if (const u8 layer = DefaultLayerId(); layer != 0)
        entity.SetLayer(layer);
    if (DravonScene* scene = GetRunningDravonScene())
        scene->AddEntity(&entity);
    state.RestoreComponentStates(&entity);
}

// A carried character placed at the entrance.
void BringToEntrance(const DravonGameStateEntityState& state, const Entity& entrance)
{
    DravonGameEntity* entity = CreateFromState(state);
    if (entity == nullptr)
        return;
    entity->SetGlobalLocationMatrix(entrance.GetGlobalLocationMatrix());
    JoinScene(*entity, state);
}
} // namespace DwellerCarry

void DravonGlobalState::CaptureDwellers()
{
    RecordGameSystemCall("DravonGlobalState::CaptureDwellers");
    m_dwellers.Clear();
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    scene->CopyDwellers(dwellers);
    // Without a dweller in the scene the carried identities stay: they may
    // still be needed to bring the group to an entrance.
    if (!dwellers.IsEmpty())
        m_dwellerIds.Clear();
    for (const SafePointer<DravonGameEntity>& pointer : dwellers)
    {
        DravonGameEntity* dweller = pointer.Get();
        if (dweller == nullptr)
            continue;
        const i32 index = m_dwellers.Grow(1, true);
        if (index < 0)
            return;
        DravonGameStateEntityState& captured = m_dwellers[index];
        captured.Capture(dweller);
        if (DwellerCarry::IsSpecialCharacter(*dweller, m_gameSetup))
        {
            m_zk2TorvikState.Capture(dweller);
        }
        else
        {
            DravonDwellerIdPair ids;
            ids.m_entityGUID = captured.m_guid;
            ids.m_templateGUID = captured.m_templateGUID;
            m_dwellerIds.Add(ids);
        }
        if (const DravonGameStateEntityState* home = m_homeEntities.FindState(captured.m_guid))
            captured.m_flags = home->m_flags;
    }
}

void DravonGlobalState::RestoreDwellers()
{
    RecordGameSystemCall("DravonGlobalState::RestoreDwellers");
    EntityManager& entities = GetEntityManager();
    Dynarray<Entity*> spawnPoints;
    for (const NameString& name : GetDravonScenariosConfig().m_shelterSpawnPoints)
    {
        if (Entity* point = name.IsEmpty() ? nullptr : entities.FindEntityByName(name.c_str()))
            spawnPoints.Add(point);
    }
    i32 pointCount = spawnPoints.Size();
    for (i32 idx = 0; idx < m_dwellers.Size(); ++idx)
    {
        const DravonGameStateEntityState& state = m_dwellers[idx];
        if (state.IsAway())
            continue;
        DravonGameEntity* dweller = DwellerCarry::CreateFromState(state);
        if (dweller == nullptr)
        {
            char guidText[64] = {};
            state.m_templateGUID.ToString(guidText, sizeof(guidText));
            GameConsole::PrintMessage(0, 0, "[RestoreDwellers] CreateEntityInGame failed (idx: %d, template guid %s)",
                                      idx, guidText);
            continue;
        }
        if (pointCount >= 1)
        {
            // Each point serves one dweller until a single one is left,
            // which then serves every dweller still to come.
            const i32 chosen = std::rand() % pointCount;
            dweller->SetGlobalPosition(spawnPoints[chosen]->GetGlobalPosition());
            if (pointCount > 1)
            {
                --pointCount;
                spawnPoints[chosen] = spawnPoints[pointCount];
            }
        }
        DwellerCarry::JoinScene(*dweller, state);
    }
}

void DravonGlobalState::BringDwellersToEntrance()
{
    RecordGameSystemCall("DravonGlobalState::BringDwellersToEntrance");
    const Entity* entrance = DwellerCarry::FindEntrance();
    if (entrance == nullptr)
        return;
    DravonScene* scene = GetRunningDravonScene();
    // The first dweller of the scene is the one who was out for the night:
    // it is there already.
    const DravonGameEntity* present = scene != nullptr ? scene->GetDweller(0) : nullptr;
    // The identities are copied: bringing a dweller in may change the lists.
    DynarraySafe<DravonDwellerIdPair> carried;
    for (const DravonDwellerIdPair& ids : m_dwellerIds)
        carried.Add(ids);
    for (const DravonDwellerIdPair& ids : carried)
    {
        if (present != nullptr && ids.m_entityGUID == present->GetGUID())
            continue;
        if (const DravonGameStateEntityState* state = m_homeEntities.FindState(ids.m_entityGUID))
            DwellerCarry::BringToEntrance(*state, *entrance);
    }
}

void DravonGlobalState::BringSpecialCharacterToEntrance()
{
    RecordGameSystemCall("DravonGlobalState::BringSpecialCharacterToEntrance");
    const Entity* entrance = DwellerCarry::FindEntrance();
    if (entrance == nullptr)
        return;
    if (m_gameSetup.GetTimelineName() != NameString(DwellerCarry::kStoryTwoTimeline) ||
        m_zk2TorvikState.m_guid.IsNull())
        return;
    DwellerCarry::BringToEntrance(m_zk2TorvikState, *entrance);
}

void DravonGlobalState::ForgetDeadDweller(DravonGameEntity* dweller)
{
    RecordGameSystemCall("DravonGlobalState::ForgetDeadDweller");
    if (dweller == nullptr)
        return;
    dweller->SetCharacterNameReplacement(DwellerCarry::kRecentlyDiedReplacement);
    GetDravonScavengerData().RemoveScavenger(dweller);
    const SimpleGUID guid = dweller->GetGUID();
    for (i32 i = m_homeEntities.m_entities.Size() - 1; i >= 0; --i)
    {
        if (m_homeEntities.m_entities[i].m_guid == guid)
            m_homeEntities.RemoveStateAt(i);
    }
}

bool DravonGlobalState::IsDwellerInBadState(const DravonGameEntity* dweller)
{
    const DravonItemEntity* character = DravonItemEntity::From(dweller);
    if (character == nullptr)
        return false;
    for (const char* parameter : DwellerCarry::kBadStateParameters)
    {
        if (character->GetParameterLevel(parameter) > DwellerCarry::kBadStateLevel)
            return true;
    }
    return false;
}
