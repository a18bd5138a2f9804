#pragma once

class DravonShelterAttackConfig;

// The shelter attacks of the run: which rules raid the shelter at night and
// when the next raid comes.
//
// Least stand-in until the game runs the attacks: Init only keeps the
// configuration it was given and records its call in the game-system call
// log (GameSystemCallLog.h).
//
// Main thread only.
class DravonShelterAttackSystem
{
public:
    // Readies the attacks of a run from `config` (the scenarios
    // configuration's attack configuration): nothing while attacks are
    // disabled there; otherwise the configuration is kept, a new game
    // (`newGame`) copies its attack rules, and the next attack is planned.
    // Least form: the configuration is kept; records
    // "DravonShelterAttackSystem::Init".
    void Init(const DravonShelterAttackConfig& config, bool newGame);

    // ---- Morning ----
    // The night's attack resolution, at the day begin. Least form until the
    // game runs the attacks: records "DravonShelterAttackSystem::OnDayBegin".
    void OnDayBegin();
    // ---- End of morning ----

    // The configuration of the last Init, or null before one.
    const DravonShelterAttackConfig* GetConfig() const { return m_config; }

private:
    const DravonShelterAttackConfig* m_config = nullptr;
};

// The game's one shelter-attack system, built before main and destroyed at
// exit.
DravonShelterAttackSystem& GetDravonShelterAttackSystem();
