#pragma once

// The player's custom content (scenarios, location packs, dwellers).
//
// Least stand-in until the game runs this system: each operation only
// records its call in the game-system call log (GameSystemCallLog.h).
//
// Main thread only.
class DravonCustomContentManager
{
public:
    // Empties the manager's lists.
    void Clear();
    // Lets the resources the custom content still holds for its previews
    // go (at every scene start).
    void ReleasePendingResources();
};

// The game's one custom-content manager, built before main and destroyed at exit.
DravonCustomContentManager& GetDravonCustomContentManager();
