#pragma once

// The scavengers on their way back.
//
// Least stand-in until the game runs this system: each operation only
// records its call in the game-system call log (GameSystemCallLog.h).
//
// Main thread only.
class DravonScavengerData
{
public:
    // Empties the list of scavengers coming back.
    void Clear();
};

// The game's one list of returning scavengers, built before main and destroyed at exit.
DravonScavengerData& GetDravonScavengerData();
