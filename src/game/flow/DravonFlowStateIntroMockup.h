#pragma once
#include "core/weak/SafePointer.h"
#include "game/flow/DravonFlowState.h"
#include "platform/Types.h"

class DravonGameEntity;
class DravonTimelineDef;
class Sequence;

// The before-day sequence that ends every night: the morning save, the
// scene scripts that prepare the day, the timeline's memory holes and
// disappearing dwellers, the layer visibility, the new day and its opening
// sequence (on day 1 the timeline's intro sequence, later the day's level
// sequence, DravonLevelSequenceRule.h); on day 1 of a timeline with a
// playable prologue the player then plays it. It always ends in the day
// begin.
//
// Phases: 0 waits for the opening sequence; 1 is the playable prologue;
// 2 ends the state.
//
// Main thread only.
class DravonFlowStateIntroMockup : public DravonFlowState
{
public:
    explicit DravonFlowStateIntroMockup(DravonGameFlowController* owner)
        : DravonFlowState(owner, DRAVONFLOWSTATE_INTROMOCKUP)
    {
    }

    // The before-day steps in order (see the source); a morning without an
    // opening sequence goes on to the day begin from here.
    void OnEnter() override;
    void Update() override;
    // Phase 1, the prologue, runs the scene.
    bool IsSceneSimulationActive() const override { return GetPhase() == 1; }
    // Every phase but the prologue.
    bool IsInputBlocked() const override { return GetPhase() != 1; }
    bool IsDuringInteractivePrologue() const override { return GetPhase() == 1; }
    bool CanTogglePause(u32) const override { return GetPhase() == 1; }
    bool CanOpenInGameMenu(u32) const override { return GetPhase() == 1; }
    bool CanStartSequence() const override { return true; }
    // In phase 1: the prologue dweller (if any) dies silently, the camera
    // bounds come from the scene again, the campaign's prologue is finished
    // and the state goes to phase 2 (no phase log). Nothing in other phases.
    void SkipPrologue() override;

    // The running scenario's timeline, looked up on entering; null when the
    // game set-up names none the scenarios configuration knows.
    const DravonTimelineDef* GetTimelineDefinition() const { return m_timelineDefinition; }
    // The dweller the prologue made; null outside the prologue.
    DravonGameEntity* GetPrologueDweller() const { return m_prologueDweller.Get(); }

    // The scene initialisation step, which the morning and phase 2 run:
    // the scene's set-up layer groups emptied, the scene script's
    // "OnBeforeInit"(true, false), the campaign's saved scene state applied
    // again, then every item entity, last to first, hears that the set-up
    // layers are in place (DRAVON_EVENT_ONAFTERSETUPLAYERS).
    static void InitialiseScene();
    // The memory hole of the day about to begin (the first entry of the
    // running game's "MemoryHoles" whose DayFrom is the current day + 1) is
    // applied and becomes the campaign's current memory hole (null when
    // none is due). The campaign's FirstDayAfterMemoryHole is true when an
    // entry is due and false otherwise.
    static void ApplyMemoryHoles();
    // Every active entry of the running game's "DwellerDisappears" whose
    // required event happened at least DaysAfterRequiredEvent days ago.
    static void ApplyDisappearingDwellers();

private:
    // Step 14 of OnEnter; false when it went on to the day begin.
    bool StartOpeningSequence();
    // Phase 0's end: the prologue when it is due, else phase 2.
    void FinishOpening();
    void BeginPrologue();
    // The common end of the prologue: SkipPrologue's steps.
    void EndPrologue();
    bool IsOpeningSequenceRunning() const;

    // Not owned: the scenarios configuration's record.
    const DravonTimelineDef* m_timelineDefinition = nullptr;
    // Not owned: the sequence system's; only compared with its running list.
    const Sequence* m_runningSequence = nullptr;
    // Not owned: the entity manager's.
    SafePointer<DravonGameEntity> m_prologueDweller;
};
