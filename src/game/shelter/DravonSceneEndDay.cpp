#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonScene.h"

void DravonScene::OnEndDay(bool stopAI)
{
    (void)stopAI;
    RecordGameSystemCall("DravonScene::OnEndDay");
}

void DravonScene::OnWarEnded()
{
}

void DravonScene::NotifyAfterDayBegin()
{
    RecordGameSystemCall("DravonScene::NotifyAfterDayBegin");
}
