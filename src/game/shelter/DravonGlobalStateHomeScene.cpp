#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"

void DravonGlobalState::CaptureHomeScene()
{
    RecordGameSystemCall("DravonGlobalState::CaptureHomeScene");
}

void DravonGlobalState::ApplySceneStateVariant()
{
    RecordGameSystemCall("DravonGlobalState::ApplySceneStateVariant");
}
