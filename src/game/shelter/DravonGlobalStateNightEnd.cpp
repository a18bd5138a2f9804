/*
 * Closes a scavenge night: the running scene saves into the location's state, the dwellers'
 * condition goes into their home states, and the dwellers leave the scene before its state is
 * captured. The order matters, since removal destroys the very entities the home update reads. The
 * captured states also serve as the list from which visited locations are counted.
 */
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSceneScriptCall.h"

void DravonGlobalState::OnSaveScavengeState(const NameString& locationName)
{
    RecordGameSystemCall("DravonGlobalState::OnSaveScavengeState");
    DravonScene* scene = GetRunningDravonScene();
    if (DravonLocationStateInfo* location = FindScavengeLocationState(locationName))
    {
        if (scene != nullptr)
            scene->SaveLocationOnLeave(*location);
    }
    CallRunningSceneScript("OnSaveScavengeState");

    // The dwellers' home states take what the night did to them (the
    // scavenger's wounds, its carried items).
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    DravonScene::CollectLiveGameEntitiesInGroups(DRAVON_GROUP_DWELLER, dwellers);
    for (const SafePointer<DravonGameEntity>& dweller : dwellers)
        m_homeEntities.UpdateEntityState(dweller.Get(), true);
    RemoveDwellersFromScene();

    DravonScavengeLocationState* state = FindScavengeSceneState(locationName);
    if (state == nullptr)
    {
        // A failed growth ends the method here: the home states are already updated, but nothing
        // is captured.
        const i32 index = m_scavengeLocationStates.Grow(1, true);
        if (index < 0)
            return;
        state = &m_scavengeLocationStates[index];
        state->m_locationId = locationName;
    }
    state->Capture();
}

u32 DravonGlobalState::CountVisitedLocations() const
{
    u32 visited = 0;
    // A location has one state however often it was entered, so three visits to one place add 1.
    for (const DravonScavengeLocationState& state : m_scavengeLocationStates)
    {
        const DravonScavengeLocationEntry* entry = m_gameSetup.FindLocationEntry(state.m_locationId);
        if (entry != nullptr && entry->m_countVisits)
            ++visited;
    }
    return visited;
}
