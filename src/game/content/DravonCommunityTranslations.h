#pragma once

// The list of downloaded community translations.
//
// Least stand-in until the game runs this system: each operation only
// records its call in the game-system call log (GameSystemCallLog.h).
//
// Main thread only.
class DravonCommunityTranslations
{
public:
    // Reads the list of downloaded translations from the "locals" mount.
    void ReadDownloadedList();
    // Empties the list.
    void Clear();
};

// The game's one community-translation list, built before main and destroyed at exit.
DravonCommunityTranslations& GetDravonCommunityTranslations();
