#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonScene.h"

void DravonScene::OnEndDay(bool skipScriptHook)
{
    (void)skipScriptHook;
    RecordGameSystemCall("DravonScene::OnEndDay");
}

void DravonScene::OnAfterDayBegin()
{
    RecordGameSystemCall("DravonScene::OnAfterDayBegin");
}
