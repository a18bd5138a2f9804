#pragma once
#include "game/flow/DravonFlowState.h"

// The morning: the night's results, the day's set-up and the day card.
// Its phases come with the day-begin work; the queries already answer by
// phase.
//
// Main thread only.
class DravonFlowStateDayBegin : public DravonFlowState
{
public:
    explicit DravonFlowStateDayBegin(DravonGameFlowController* owner)
        : DravonFlowState(owner, DRAVONFLOWSTATE_DAYBEGIN)
    {
    }

    void Update() override;
    // From phase 5 on.
    bool IsSceneSimulationActive() const override { return GetPhase() >= 5; }
    // The morning takes no game input.
    bool IsInputBlocked() const override { return true; }
    // Up to phase 8.
    bool IsDuringIntro() const override { return GetPhase() <= 8; }
};
