#pragma once

// The visits of the run; scripts reach it as "gDravonVisitsSystem".
//
// Least stand-in until the game runs this system: each operation only
// records its call in the game-system call log (GameSystemCallLog.h).
//
// Main thread only.
class DravonVisitsSystem
{
public:
    // Empties the visits system.
    void Clear();
};

// The game's one visits system, built before main and destroyed at exit.
DravonVisitsSystem& GetDravonVisitsSystem();
