#pragma once
#include "game/flow/DravonFlowState.h"

// The run is lost. One second of game time after it is entered, once: the
// campaign's "Victory" cleared, the delegate's run-over bookkeeping
// (OnGameFinished) and the top-level state "Ending" requested. The state
// then stays current, doing nothing more, until the top-level state
// changes.
//
// Main thread only.
class DravonFlowStateDefeat : public DravonFlowState
{
public:
    explicit DravonFlowStateDefeat(DravonGameFlowController* owner)
        : DravonFlowState(owner, DRAVONFLOWSTATE_DEFEAT)
    {
    }

    void Update() override;
    // No in-game menu over a lost run.
    bool CanOpenInGameMenu(u32) const override { return false; }
};
