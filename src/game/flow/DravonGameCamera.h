#pragma once

// The one game camera: the delegate sets it up at start and updates it every tick.
//
// Least stand-in until the game runs this system: each operation only
// records its call in the game-system call log (GameSystemCallLog.h).
//
// Main thread only.
class DravonGameCamera
{
public:
    // Sets the camera up for the game (its subcontrollers, clip planes, listener).
    void SetUp();
    // The per-tick update.
    void Update();
};

// The game's one game camera, built before main and destroyed at exit.
DravonGameCamera& GetDravonGameCamera();
