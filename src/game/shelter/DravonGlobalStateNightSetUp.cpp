// The campaign state's part of the night set-up: the carried dwellers'
// records and the entering of a location scene.
#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSceneScriptCall.h"
#include "scene/EntityManager.h"
#include "scene/layers/EntityLayerSystem.h"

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

namespace ScavengeLocationEntry
{
// The entity the scavenger arrives at.
constexpr const char* kEntranceName = "Entrance";
// The root layer group's layer the scavenger is put on.
constexpr const char* kScavengerLayerName = "Default";

// The scavenger of template `templateGUID` made in the scene at the
// entrance under `guid`, reading what its home state `home` (may be null)
// kept of it. Null when the template cannot be made (the manager logs it).
DravonGameEntity* PlaceScavenger(DravonScene& scene, const Entity& entrance, const SimpleGUID& guid,
                                 const SimpleGUID& templateGUID, const DravonGameStateEntityState* home)
{
    EntityManager& manager = GetEntityManager();
    Entity* created = manager.CreateEntityInGame(templateGUID, nullptr, Matrix::ONE, 0);
    if (created == nullptr)
        return nullptr;
    if (home != nullptr)
        home->ApplyStateData(*created);
    created->SetGUID(guid);
    created->SetGlobalLocationMatrix(entrance.GetGlobalLocationMatrix());
    if (EntityLayerSystem* layers = manager.GetLayerSystem())
    {
        if (const EntityLayer* layer = layers->GetRoot().FindLayer(kScavengerLayerName))
            created->SetLayer(layer->GetId());
    }
    scene.AddEntity(created);
    DravonGameEntity* scavenger = DravonGameEntity::From(created);
    if (home != nullptr && scavenger != nullptr)
        home->RestoreComponentStates(scavenger);
    return scavenger;
}
} // namespace ScavengeLocationEntry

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
        const Entity* entrance = GetEntityManager().FindEntityByName(ScavengeLocationEntry::kEntranceName);
        if (entrance == nullptr)
            GameConsole::PrintErrorMessage(0, "Cannot find entitiy named 'Entrance'. It's required by the scavenging system");
        else
            ScavengeLocationEntry::PlaceScavenger(*scene, *entrance, scavengerGUID, scavengerTemplateGUID,
                                                  m_homeEntities.FindState(scavengerGUID));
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
