#pragma once
#include "game/flow/DravonFlowState.h"

// The night at a scavenging location (and, for a game that starts in the
// shelter, the step left as soon as the scene-loaded notice comes). Its
// phases come with the night's work; phase 0 is the player's part of the
// night.
//
// Main thread only.
class DravonFlowStateScavenge : public DravonFlowState
{
public:
    explicit DravonFlowStateScavenge(DravonGameFlowController* owner)
        : DravonFlowState(owner, DRAVONFLOWSTATE_SCAVENGE)
    {
    }

    void Update() override;
    // Phase 0.
    bool IsSceneSimulationActive() const override { return GetPhase() == 0; }
    // While a cinematic sequence runs.
    bool IsInputBlocked() const override { return IsCinematicSequenceRunning(); }
    // Phase 0 with no sequence running.
    bool IsCoreGameplayPhase() const override;
    // Phases 0 to 2.
    bool IsAtLocation() const override { return GetPhase() < 3; }
    bool CanTogglePause(u32) const override { return IsCoreGameplayPhase(); }
    bool CanOpenInGameMenu(u32) const override { return IsCoreGameplayPhase(); }
    bool CanStartSequence() const override { return GetPhase() == 0; }
};
