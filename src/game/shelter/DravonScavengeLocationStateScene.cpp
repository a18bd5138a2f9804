// A location state's capture of the running scene and its restore.
#include "game/shelter/DravonScavengeLocationState.h"

#include "game/flow/GameSystemCallLog.h"

void DravonScavengeLocationState::Capture()
{
    RecordGameSystemCall("DravonScavengeLocationState::Capture");
}

void DravonScavengeLocationState::Restore()
{
    RecordGameSystemCall("DravonScavengeLocationState::Restore");
}
