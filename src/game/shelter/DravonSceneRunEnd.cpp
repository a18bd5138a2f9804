/*
 * Treats a finished game as the war's end, after recording the call.
 */
#include "game/shelter/DravonScene.h"

#include "game/flow/GameSystemCallLog.h"

void DravonScene::OnGameFinished()
{
    RecordGameSystemCall("DravonScene::OnGameFinished");
    OnWarEnded();
}
