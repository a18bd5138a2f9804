#include "core/log/GameConsole.h"

// Until the console thread exists every line is dropped, as outside the
// console modes.
void GameConsole::PrintMessage(u8, u8, const char*, ...) {}
void GameConsole::PrintErrorMessage(u8, const char*, ...) {}
void GameConsole::PrintWarningMessage(u8, const char*, ...) {}
