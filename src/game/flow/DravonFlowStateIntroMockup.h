#pragma once
#include "game/flow/DravonFlowState.h"

// The before-day sequence: the morning save, the new day and its opening
// sequence (on day 1 the playable prologue, phase 1). Its phases come with
// the before-day work; the queries already answer by phase.
//
// Main thread only.
class DravonFlowStateIntroMockup : public DravonFlowState
{
public:
    explicit DravonFlowStateIntroMockup(DravonGameFlowController* owner)
        : DravonFlowState(owner, DRAVONFLOWSTATE_INTROMOCKUP)
    {
    }

    void Update() override;
    // Phase 1, the prologue, runs the scene.
    bool IsSceneSimulationActive() const override { return GetPhase() == 1; }
    // Every phase but the prologue.
    bool IsInputBlocked() const override { return GetPhase() != 1; }
    bool IsDuringInteractivePrologue() const override { return GetPhase() == 1; }
    bool CanTogglePause(u32) const override { return GetPhase() == 1; }
    bool CanOpenInGameMenu(u32) const override { return GetPhase() == 1; }
    bool CanStartSequence() const override { return true; }
};
