#include "game/flow/DravonFocusData.h"

#include "game/flow/GameSystemCallLog.h"

void DravonFocusData::ReleaseUnlessForced()
{
    RecordGameSystemCall("DravonFocusData::ReleaseUnlessForced");
}

void DravonFocusData::Update()
{
    RecordGameSystemCall("DravonFocusData::Update");
}
