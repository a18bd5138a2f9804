// The home shelter: its capture, its seen floor areas and the entering of
// its scene.
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"

void DravonGlobalState::CaptureHomeScene()
{
    RecordGameSystemCall("DravonGlobalState::CaptureHomeScene");
}

void DravonGlobalState::CaptureShelterVisibility()
{
    RecordGameSystemCall("DravonGlobalState::CaptureShelterVisibility");
}

void DravonGlobalState::EnterShelterScene()
{
    RecordGameSystemCall("DravonGlobalState::EnterShelterScene");
    DravonScene* scene = GetRunningDravonScene();
    if (scene != nullptr && !scene->IsInitialised())
    {
        scene->InitScene();
        scene->SetUpScene(RecordLocationSetUp(scene->GetLocationName()));
    }
}
