#pragma once
#include "game/flow/DravonFlowState.h"

// The run is lost; the ending follows. Its steps come with the ending's
// work.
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
