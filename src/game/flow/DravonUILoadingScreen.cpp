/*
 * Notes the construction of a loading screen in the shared call log.
 */
#include "game/flow/DravonUILoadingScreen.h"

#include "game/flow/GameSystemCallLog.h"

DravonUILoadingScreen::DravonUILoadingScreen()
{
    RecordGameSystemCall("DravonUILoadingScreen::Create");
}
