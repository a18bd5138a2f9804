/*
 * Both calls leave a record of their own name in the game-system call log and change no screen
 * state.
 */
#include "game/flow/GameSystemCallLog.h"
#include "game/ui/DravonUIScreenInGame.h"

void DravonUIScreenInGame::ExitDayMode()
{
    RecordGameSystemCall("DravonUIScreenInGame::ExitDayMode");
}

void DravonUIScreenInGame::ShowDayPanel()
{
    RecordGameSystemCall("DravonUIScreenInGame::ShowDayPanel");
}
