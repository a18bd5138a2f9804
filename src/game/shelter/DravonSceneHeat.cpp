// The shelter's heat and temperature.
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonScene.h"

void DravonScene::UpdateHeat()
{
    RecordGameSystemCall("DravonScene::UpdateHeat");
}
