#pragma once
#include "game/flow/DravonFlowState.h"

// The night set-up: choosing who goes scavenging and where. Its phases and
// choice come with the night set-up's work. It counts time also while
// gameplay is paused (its set-up panels pause it): its PausedUpdate is its
// Update.
//
// Main thread only.
class DravonFlowStateAskForScavenge : public DravonFlowState
{
public:
    explicit DravonFlowStateAskForScavenge(DravonGameFlowController* owner)
        : DravonFlowState(owner, DRAVONFLOWSTATE_ASKFORSCAVENGE)
    {
    }

    void Update() override;
    void PausedUpdate() override { Update(); }
    // While the controller began at a location (a game loaded there).
    bool IsAtLocation() const override;
};
