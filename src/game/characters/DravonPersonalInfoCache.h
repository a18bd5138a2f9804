#pragma once

// The cache of the dwellers' personal-information records.
//
// Least stand-in until the game runs this system: each operation only
// records its call in the game-system call log (GameSystemCallLog.h).
//
// Main thread only.
class DravonPersonalInfoCache
{
public:
    // Destroys every cached record.
    void Clear();
};

// The game's one personal-information cache, built before main and destroyed at exit.
DravonPersonalInfoCache& GetDravonPersonalInfoCache();
