// The day's outside temperature, from the war timeline.
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonScene.h"

void DravonScene::UpdateOutsideTemperature()
{
    RecordGameSystemCall("DravonScene::UpdateOutsideTemperature");
}
