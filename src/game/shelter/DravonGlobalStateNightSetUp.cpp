// The campaign state's part of the night set-up: the carried dwellers'
// records and the entering of a location scene.
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"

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
    (void)locationName;
    (void)scavengerGUID;
    (void)scavengerTemplateGUID;
    RecordGameSystemCall("DravonGlobalState::EnterScavengeLocation");
    // A limit the night's clock cannot divide by would end the night at
    // once or never: it counts as no time.
    m_scavengeTime = std::isfinite(scavengeTime) && scavengeTime > 0.0f ? scavengeTime : 0.0f;
    DravonScene* scene = GetRunningDravonScene();
    if (scene != nullptr && !scene->IsInitialised())
    {
        scene->InitScene();
        scene->SetUpScene(RecordLocationSetUp(locationName));
    }
}
