#pragma once

class Game;

// The few script globals the program needs before the generated bindings
// exist: the class "Game" with the game object as `gGame`, and the logger as
// the class "GameConsole" (Print, PrintWarning, PrintError: channel 4 at
// severities 2, 3 and 4). Call once the script host is open. Main thread.
void RegisterProgramScriptBindings(Game& game);
