#include "game/flow/DravonGameStateGame.h"

#include "game/flow/GameSystemCallLog.h"

void DravonGameStateGame::PrepareRun(bool firstStart, DravonGameSetup* setup)
{
    (void)firstStart;
    (void)setup;
    RecordGameSystemCall("DravonGameStateGame::PrepareRun");
}
