#include "game/flow/DravonGameStateGame.h"

#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonScene.h"

void DravonGameStateGame::Update()
{
    if (DravonScene* scene = GetRunningDravonScene())
    {
        scene->Update();
    }
}

void DravonGameStateGame::PrepareRun(bool firstStart, DravonGameSetup* setup)
{
    (void)firstStart;
    (void)setup;
    RecordGameSystemCall("DravonGameStateGame::PrepareRun");
}
