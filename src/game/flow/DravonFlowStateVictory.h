#pragma once
#include "game/flow/DravonFlowState.h"

// The war is over and someone lived. One second of game time after it is
// entered, once: the campaign's "Victory" set, the delegate's run-over
// bookkeeping (OnGameFinished) and the top-level state "Ending" requested.
// The state then stays current, doing nothing more, until the top-level
// state changes.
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

// The shared end of both run-over states, run once by the state's Update
// after its phase has moved on: "Victory" set to `victory`, the owner's
// delegate's OnGameFinished, then its request for "Ending".
void FinishRunAndRequestEnding(DravonGameFlowController& owner, bool victory);

// Game-clock seconds a run-over state waits in its first phase.
inline constexpr float kRunOverWaitSeconds = 1.0f;
