#include "app/game/Game.h"

Game& GetGame()
{
    // Built on first use, after the engine's clocks and profiler it reads.
    static Game game;
    return game;
}
