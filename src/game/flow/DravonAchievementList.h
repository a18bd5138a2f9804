#pragma once

// The player's achievements: set up at start, emptied at close.
//
// Least stand-in until the game runs this system: each operation only
// records its call in the game-system call log (GameSystemCallLog.h).
//
// Main thread only.
class DravonAchievementList
{
public:
    // Sets the list up (its achievements and the store's state).
    void SetUp();
    // Empties the list.
    void Clear();
};

// The game's one achievement list, built before main and destroyed at exit.
DravonAchievementList& GetDravonAchievementList();
