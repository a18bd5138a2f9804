// The campaign's scavenge locations: their states for a new game and for a
// location added later, and the small queries of entering and leaving.
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationPackConfig.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"

void DravonGlobalState::CreateLocationStates()
{
    RecordGameSystemCall("DravonGlobalState::CreateLocationStates");
    const u32 count = m_gameSetup.GetLocationCount();
    for (u32 i = 0; i < count; ++i)
    {
        const DravonScavengeLocationEntry* entry = m_gameSetup.GetLocationEntry(static_cast<i32>(i));
        if (entry == nullptr || FindScavengeLocationState(entry->m_name) != nullptr)
            continue;
        // Built without a version first: the primary and the alternate one
        // are then chosen by the pack's names (an empty name draws one).
        DravonLocationStateInfo state(*entry, NameString());
        state.SelectVersion(entry->m_locationVersionName, false);
        state.SelectVersion(entry->m_alternateLocationVersionName, true);
        state.m_group = entry->m_group;
        state.InitialiseContents();
        m_locationStates.Add(state);
    }
    // The vanishing rules measure what now lies at the locations.
    m_gameSetup.ComputeVanishValues();
}

void DravonGlobalState::AddLocationState(const DravonScavengeLocationEntry& entry)
{
    RecordGameSystemCall("DravonGlobalState::AddLocationState");
    if (FindScavengeLocationState(entry.m_name) != nullptr)
        return;
    DravonLocationStateInfo state(entry, NameString());
    state.SelectRandomVersion(false);
    state.InitialiseContents();
    m_locationStates.Add(state);
}

void DravonGlobalState::RemoveDwellersFromScene()
{
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    // Collected first: each destruction prunes the scene's lists.
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    for (const SafePointer<DravonGameEntity>& listed : scene->GetGameEntities())
    {
        DravonGameEntity* entity = listed.Get();
        if (entity != nullptr && entity->IsInGroups(DRAVON_GROUP_DWELLER))
            dwellers.Add(listed);
    }
    for (const SafePointer<DravonGameEntity>& dweller : dwellers)
        scene->RemoveEntityNow(dweller.Get());
}

u32 DravonGlobalState::CountLocationItems() const
{
    const Entity* root = GetEntityManager().GetRootEntity();
    if (root == nullptr)
        return 0;
    u32 stacks = 0;
    for (Entity* entity : GetLiveEntities())
    {
        if (!entity->IsKindOf(DRAVON_TEMPLATE_ITEMENTITY) || entity->IsInGroups(DRAVON_GROUP_DWELLER) ||
            !entity->IsDescendantOf(root))
            continue;
        const DravonItemEntity* item = DravonItemEntity::From(entity);
        if (item != nullptr)
            stacks += static_cast<u32>(item->GetEquipmentContainer().GetElements().Size());
    }
    return stacks;
}

DravonScavengeLocationState* DravonGlobalState::FindScavengeSceneState(const NameString& locationName)
{
    return const_cast<DravonScavengeLocationState*>(
        static_cast<const DravonGlobalState*>(this)->FindScavengeSceneState(locationName));
}
