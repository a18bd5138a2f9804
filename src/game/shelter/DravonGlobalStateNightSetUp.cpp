// The campaign state's part of the night set-up: the carried dwellers'
// records and the entering of a location scene.
#include "game/entities/DravonGameEntity.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSceneArrivals.h"
#include "game/shelter/DravonSceneScriptCall.h"
#include "scene/EntityManager.h"

#include <cmath>

DravonGameStateEntityState* DravonGlobalState::FindDwellerRecord(const SimpleGUID& dwellerGUID)
{
    // The home shelter's state is the record that keeps the away mark: the
    // dweller snapshot is rebuilt right after the mark is set and takes its
    // flags from there, and the home's capture keeps away states.
    if (dwellerGUID.IsNull())
        return nullptr;
    return m_homeEntities.FindState(dwellerGUID);
}

void DravonGlobalState::EnterScavengeLocation(const NameString& locationName, float scavengeTime,
                                              const SimpleGUID& scavengerGUID, const SimpleGUID& scavengerTemplateGUID)
{
    RecordGameSystemCall("DravonGlobalState::EnterScavengeLocation");
    // A limit the night's clock cannot divide by would end the night at
    // once or never: it counts as no time.
    m_scavengeTime = std::isfinite(scavengeTime) && scavengeTime > 0.0f ? scavengeTime : 0.0f;
    const bool firstVisit = FindScavengeSceneState(locationName) == nullptr;
    CallRunningSceneScript("OnBeforeInit", {false, firstVisit});

    if (DravonScavengeLocationState* state = FindScavengeSceneState(locationName))
    {
        state->m_entities.RestoreToScene();
        // The enemies killed on earlier visits stay dead though the scene
        // file still holds them.
        EntityManager& manager = GetEntityManager();
        for (const SimpleGUID& removed : state->m_removedEntities)
        {
            if (Entity* entity = manager.FindEntityByGUID(removed))
                entity->Release();
        }
    }
    else
    {
        const i32 index = m_scavengeLocationStates.Grow(1, true);
        if (index >= 0)
        {
            DravonScavengeLocationState& created = m_scavengeLocationStates[index];
            created.m_locationId = locationName;
            created.Capture();
            created.m_entities.ApplySceneStateVariant(false);
        }
    }

    CallRunningSceneScript("Init");
    DravonScene* scene = GetRunningDravonScene();
    // A scene its caller has started and set up already is neither started
    // nor set up twice.
    const bool startedHere = scene != nullptr && !scene->IsInitialised();
    if (startedHere)
        scene->InitScene();

    if (scene != nullptr && !scavengerGUID.IsNull() && !scavengerTemplateGUID.IsNull())
    {
        RemoveDwellersFromScene();
        if (const Entity* entrance = FindScavengingEntrance())
            BringKeptCharacterTo(*entrance, scavengerGUID, scavengerTemplateGUID, m_homeEntities.FindState(scavengerGUID));
    }

    // Taken again: the list may have grown since.
    if (DravonScavengeLocationState* state = FindScavengeSceneState(locationName))
    {
        ++state->m_visitCount;
        state->Restore();
    }
    if (startedHere)
        scene->SetUpScene(firstVisit);
    if (firstVisit)
    {
        if (DravonScavengeLocationState* state = FindScavengeSceneState(locationName))
            state->m_originalItemCount = CountLocationItems();
    }
    CallRunningSceneScript("OnAfterInit", {firstVisit});
}
