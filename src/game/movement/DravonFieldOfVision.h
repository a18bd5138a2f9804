#pragma once

// The dwellers' field of vision and its rendering.
//
// Least stand-in until the game runs this system: each operation only
// records its call in the game-system call log (GameSystemCallLog.h).
//
// Main thread only.
class DravonFieldOfVision
{
public:
    // Sets the field of vision up.
    void SetUp();
    // Empties what its rendering holds.
    void ClearRendering();
    // Shuts the field of vision down.
    void ShutDown();
};

// The game's one field of vision, built before main and destroyed at exit.
DravonFieldOfVision& GetDravonFieldOfVision();
