#pragma once

// The heritage items of the run.
//
// Least stand-in until the game runs this system: each operation only
// records its call in the game-system call log (GameSystemCallLog.h).
//
// Main thread only.
class DravonHeritageManager
{
public:
    // Empties the manager's lists.
    void Clear();
};

// The game's one heritage manager, built before main and destroyed at exit.
DravonHeritageManager& GetDravonHeritageManager();
