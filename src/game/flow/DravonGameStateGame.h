#pragma once
#include "game/flow/DravonGameStateBase.h"

class DravonGameSetup;

// The top-level state "Game": a run in the shelter or at a scavenging
// location.
//
// Least state until the run's flow exists: each tick it updates the running
// scene (DravonScene), and PrepareRun only records
// "DravonGameStateGame::PrepareRun" in the game-system call log
// (GameSystemCallLog.h).
class DravonGameStateGame : public DravonGameStateBase
{
public:
    explicit DravonGameStateGame(const char* name) : DravonGameStateBase(name) {}

    bool IsGameState() const override { return true; }
    // The running scene's game step, when a scene runs.
    void Update() override;

    // Readies the game systems for a run: a new game (`firstStart`) with the
    // given set-up (null: the default one), or the saved game.
    void PrepareRun(bool firstStart, DravonGameSetup* setup);
};
