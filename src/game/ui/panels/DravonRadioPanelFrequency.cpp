#include "game/ui/panels/DravonRadioPanelFrequency.h"

#include "game/flow/GameSystemCallLog.h"

void SetRadioPanelFrequency(const char* panelName, float frequency)
{
    (void)panelName;
    (void)frequency;
    RecordGameSystemCall("DravonUIPanelRadio::SetRadioFrequency");
}
