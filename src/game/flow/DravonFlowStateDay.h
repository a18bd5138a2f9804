#pragma once
#include "game/flow/DravonFlowState.h"

// The day in the shelter, up to its end-of-day sequence. Its phases come
// with the day's work; the queries already answer by phase (phase 2 is the
// player's part of the day).
//
// Main thread only.
class DravonFlowStateDay : public DravonFlowState
{
public:
    explicit DravonFlowStateDay(DravonGameFlowController* owner) : DravonFlowState(owner, DRAVONFLOWSTATE_DAY)
    {
    }

    void Update() override;
    // The shelter lives all day.
    bool IsSceneSimulationActive() const override { return true; }
    // While a cinematic sequence runs.
    bool IsInputBlocked() const override { return IsCinematicSequenceRunning(); }
    // Phase 2 with no sequence running.
    bool IsCoreGameplayPhase() const override;
    bool CanTogglePause(u32) const override { return IsCoreGameplayPhase(); }
    bool CanOpenInGameMenu(u32) const override { return IsCoreGameplayPhase(); }
    // Phases 2 and 3.
    bool CanStartSequence() const override { return GetPhase() == 2 || GetPhase() == 3; }
};
