// The shelter's heat and temperature.
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonScene.h"

void DravonScene::UpdateHeat()
{
    // The day flow holds the heat back while its steps run.
    if (GetDravonGameDelegate().GetFlowHoldCounter() > 0)
        return;
    RecordGameSystemCall("DravonScene::UpdateHeat");
}
