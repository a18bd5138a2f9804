#pragma once
#include "game/flow/DravonFlowState.h"

// The war is over and someone lived; the ending follows. Its steps come with
// the ending's work.
//
// Main thread only.
class DravonFlowStateVictory : public DravonFlowState
{
public:
    explicit DravonFlowStateVictory(DravonGameFlowController* owner)
        : DravonFlowState(owner, DRAVONFLOWSTATE_VICTORY)
    {
    }

    void Update() override;
};
