#pragma once

// The shelter-attack rules of the run.
//
// Least stand-in until the game runs this system: each operation only
// records its call in the game-system call log (GameSystemCallLog.h).
//
// Main thread only.
class DravonShelterAttackRuleSet
{
public:
    // Empties the rules.
    void Clear();
};

// The game's one shelter-attack rule set, built before main and destroyed at exit.
DravonShelterAttackRuleSet& GetDravonShelterAttackRuleSet();
