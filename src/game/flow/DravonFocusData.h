#pragma once

// The focused (selected) dweller, which the delegate holds.
//
// Least stand-in until the game has dwellers to select: each operation only
// records its call in the game-system call log (GameSystemCallLog.h).
//
// Main thread only.
class DravonFocusData
{
public:
    // Drops the focus unless it is forced.
    void ReleaseUnlessForced();
    // The per-tick update of the focus.
    void Update();
};
