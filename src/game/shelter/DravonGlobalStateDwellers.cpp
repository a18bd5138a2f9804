// Dwellers carried between scenes and shelters, and the campaign's part of
// a dweller's death.
#include "core/log/GameConsole.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSceneArrivals.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

#include <cstdlib>

namespace DwellerCarry
{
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
    // The tag alone is not enough: on another timeline a tagged dweller is carried like the rest.
    return setup.GetTimelineName() == NameString(kStoryTwoTimeline) && dweller.HasTag(kSpecialCharacterTag);
}
} // namespace DwellerCarry

// Rebuilds m_dwellers from the running scene; without a scene it ends up empty. An ordinary
// dweller's identity goes to m_dwellerIds, while the special character's state goes to
// m_zk2TorvikState instead, which is why bringing the group to an entrance takes two methods.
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
        // This reference points into m_dwellers and is good until the next Grow, so it must be
        // used within this pass.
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
        // Comes after Capture so that the marks kept by the home's state are the final ones;
        // RestoreDwellers leaves out those who are away.
        if (const DravonGameStateEntityState* home = m_homeEntities.FindState(captured.m_guid))
            captured.m_flags = home->m_flags;
    }
}

// Creates the carried dwellers who are not away, places each at a random spawn point and then
// joins it. Configured points that are not found are dropped, and with none at all the dwellers
// stay where they were created.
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
        DravonGameEntity* dweller = CreateKeptCharacter(state.m_guid, state.m_templateGUID, &state);
        if (dweller == nullptr)
        {
            char guidText[64] = {};
            state.m_templateGUID.ToString(guidText, sizeof(guidText));
            GameConsole::PrintMessage(0, 0, "[RestoreDwellers] CreateEntityInGame failed (idx: %d, template guid %s)",
                                      idx, guidText);
            continue;
        }
        // Also keeps the modulo below from dividing by zero.
        if (pointCount >= 1)
        {
            // Each point serves one dweller until a single one is left,
            // which then serves every dweller still to come.
            const i32 chosen = std::rand() % pointCount;
            dweller->SetGlobalPosition(spawnPoints[chosen]->GetGlobalPosition());
            if (pointCount > 1)
            {
                // The first pointCount slots hold the unused points. With A, B, C and slot 0
                // chosen, the count drops to 2 and C moves into slot 0, leaving C and B to draw
                // from.
                --pointCount;
                spawnPoints[chosen] = spawnPoints[pointCount];
            }
        }
        JoinKeptCharacter(*dweller, &state);
    }
}

// Takes identities from m_dwellerIds but states from m_homeEntities, so a dweller the home holds
// no state for is not brought in. That is how ForgetDeadDweller, which removes the home's state,
// keeps a dead dweller out.
void DravonGlobalState::BringDwellersToEntrance()
{
    RecordGameSystemCall("DravonGlobalState::BringDwellersToEntrance");
    const Entity* entrance = FindScavengingEntrance();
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
            BringKeptCharacterTo(*entrance, state->m_guid, state->m_templateGUID, state);
    }
}

void DravonGlobalState::BringSpecialCharacterToEntrance()
{
    RecordGameSystemCall("DravonGlobalState::BringSpecialCharacterToEntrance");
    const Entity* entrance = FindScavengingEntrance();
    if (entrance == nullptr)
        return;
    // A null GUID means no state has been captured. The state comes from m_zk2TorvikState, as
    // CaptureDwellers leaves this character out of m_dwellerIds.
    if (m_gameSetup.GetTimelineName() != NameString(DwellerCarry::kStoryTwoTimeline) ||
        m_zk2TorvikState.m_guid.IsNull())
        return;
    BringKeptCharacterTo(*entrance, m_zk2TorvikState.m_guid, m_zk2TorvikState.m_templateGUID, &m_zk2TorvikState);
}

void DravonGlobalState::ForgetDeadDweller(DravonGameEntity* dweller)
{
    RecordGameSystemCall("DravonGlobalState::ForgetDeadDweller");
    if (dweller == nullptr)
        return;
    dweller->SetCharacterNameReplacement(DwellerCarry::kRecentlyDiedReplacement);
    GetDravonScavengeReturnSystem().RemoveScavenger(dweller);
    const SimpleGUID guid = dweller->GetGUID();
    // Runs backwards because a removal can move later entries into the freed place: with matches
    // at 1 and 2, removing 2 first leaves 1 where it was, while a forward pass could skip the
    // second. Every matching state goes, not just the first.
    for (i32 i = m_homeEntities.m_entities.Size() - 1; i >= 0; --i)
    {
        if (m_homeEntities.m_entities[i].m_guid == guid)
            m_homeEntities.RemoveStateAt(i);
    }
}

// One need is enough, and its level must exceed 2: Hungry at 2 and Tired at 3 gives true through
// Tired. A dweller that is no item entity counts as not being in a bad state.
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
