/*
 * Logs the new-entry query and answers it with a constant.
 */
#include "game/ui/DravonUIPanelHeadquarters.h"

#include "game/flow/GameSystemCallLog.h"

bool DravonUIPanelHeadquarters::HasNewEntry()
{
    RecordGameSystemCall("DravonUIPanelHeadquarters::HasNewEntry");
    return false;
}
