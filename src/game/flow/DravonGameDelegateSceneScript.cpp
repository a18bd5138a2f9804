#include "game/flow/DravonGameDelegate.h"

#include "game/flow/GameSystemCallLog.h"

// Least operations until the scene scripts and the outline envelopes come
// with the delegate's scene hooks: each only records its call.

void DravonGameDelegate::RunSceneScript()
{
    RecordGameSystemCall("DravonGameDelegate::RunSceneScript");
}

void DravonGameDelegate::CreateOutlineEnvelopes()
{
    RecordGameSystemCall("DravonGameDelegate::CreateOutlineEnvelopes");
}

void DravonGameDelegate::UpdateOutlineColours()
{
    RecordGameSystemCall("DravonGameDelegate::UpdateOutlineColours");
}
