#pragma once

// The installed mods and their mounts.
//
// Least stand-in until the game runs this system: each operation only
// records its call in the game-system call log (GameSystemCallLog.h).
//
// Main thread only.
class DravonModsManager
{
public:
    // Makes sure the mods folder exists, reads the mods list and mounts every enabled mod.
    void Refresh();
    // Drops every mod entry.
    void Clear();
};

// The game's one mods manager, built before main and destroyed at exit.
DravonModsManager& GetDravonModsManager();
