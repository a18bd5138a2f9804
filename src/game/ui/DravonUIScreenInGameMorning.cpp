/*
 * The slate and radio requests are logged by name; the text key, blend time and on/off flag are
 * discarded, so nothing on the screen changes.
 */
#include "game/flow/GameSystemCallLog.h"
#include "game/ui/DravonUIScreenInGame.h"

void DravonUIScreenInGame::ShowSlateText(const NameString& textKey, float seconds)
{
    (void)textKey;
    (void)seconds;
    RecordGameSystemCall("DravonUIScreenInGame::ShowSlateText");
}

void DravonUIScreenInGame::HideSlateText(float seconds)
{
    (void)seconds;
    RecordGameSystemCall("DravonUIScreenInGame::HideSlateText");
}

void DravonUIScreenInGame::SetRadioIndicator(bool on)
{
    (void)on;
    RecordGameSystemCall("DravonUIScreenInGame::SetRadioIndicator");
}
