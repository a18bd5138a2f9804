#pragma once
#include "core/weak/SafePointerRoot.h"
#include "game/flow/DravonFlowStateId.h"
#include "platform/Types.h"

class DravonGameFlowController;

// The common base of the day-flow controller's eight flow states: the phase
// counter with its timers, the scene-transition block, the shared enter and
// update steps and the publication of the inventory counters.
//
// A state object lives as long as its controller and is entered and left
// many times; its fields persist between visits except what OnEnter resets.
// The controller calls the virtual operations only on its current state;
// the base answers below are what a state that does not override gets.
// The virtual operations are declared in their slot order.
//
// Timers: the gameplay timers advance by the gameplay clock's last step
// (0 while gameplay is paused), the time in phase by the game clock's; both
// only in frames whose Update runs BaseUpdate.
//
// Main thread only.
class DravonFlowState : public SafePointerRoot
{
public:
    // `owner` (not owned) outlives the state; `id` is fixed.
    DravonFlowState(DravonGameFlowController* owner, DravonFlowStateId id);
    ~DravonFlowState() override;
    DravonFlowState(const DravonFlowState&) = delete;
    DravonFlowState& operator=(const DravonFlowState&) = delete;

    // Once, from the controller's Init. Nothing here.
    virtual void Init() {}
    // The state becomes current: BaseEnter. Overrides run BaseEnter first.
    virtual void OnEnter();
    // The state stops being current: logs "[%s] OnExit" with the name.
    virtual void OnExit();
    // Each frame while gameplay is not paused. Nothing here; every state's
    // own Update runs BaseUpdate first.
    virtual void Update() {}
    // Each frame while gameplay is paused: the inventory counters.
    virtual void PausedUpdate();
    // A new scene has been created. Nothing here.
    virtual void OnSceneLoaded() {}
    // Whether the running scene's per-frame simulation runs. False here.
    virtual bool IsSceneSimulationActive() const { return false; }
    // Whether game input waits. False here.
    virtual bool IsInputBlocked() const { return false; }
    virtual bool IsDuringInteractivePrologue() const { return false; }
    virtual void SkipPrologue() {}
    virtual bool IsDuringIntro() const { return false; }
    // Whether the player has the run in hand (no cutscene, no set-up).
    virtual bool IsCoreGameplayPhase() const { return false; }
    virtual void LeaveLocation() {}
    virtual void EndDay() {}
    // Whether the run is at a scavenging location. False here.
    virtual bool IsAtLocation() const { return false; }
    virtual void OnInventoryButton() {}
    // Whether the key (a keyboard key code) may toggle the pause. False here.
    virtual bool CanTogglePause(u32 keyCode) const;
    // Whether the key may open the in-game menu. True here.
    virtual bool CanOpenInGameMenu(u32 keyCode) const;
    virtual void OnAppDeactivate() {}
    // Stores the flag IsSceneTransitionBlocked answers.
    virtual void SetSceneTransitionBlocked(bool blocked) { m_sceneTransitionBlocked = blocked; }
    virtual bool IsSceneTransitionBlocked() const { return m_sceneTransitionBlocked; }
    // Whether a cinematic sequence may start now. False here.
    virtual bool CanStartSequence() const { return false; }

    DravonFlowStateId GetId() const { return m_id; }
    // GetFlowStateName of the id.
    const char* GetName() const;
    DravonGameFlowController* GetOwner() const { return m_owner; }
    i32 GetPhase() const { return m_phase; }
    // Game-clock seconds since the phase began.
    float GetTimeInPhase() const { return m_timeInPhase; }
    // Gameplay-clock seconds since the phase began.
    float GetGameplayTimeInPhase() const { return m_gameplayTimeInPhase; }
    // Gameplay-clock seconds since the state was entered.
    float GetGameplayTimeInState() const { return m_gameplayTimeInState; }

    // Whether the sequence system runs any sequence (its running list is
    // not empty). The queries of the states with cutscenes ask this.
    static bool IsCinematicSequenceRunning();

protected:
    // phase = `phase`, both phase timers 0, logs "[%s] begin phase %u"
    // (severity 2).
    void SetPhase(i32 phase);
    // SetPhase(phase + 1).
    void NextPhase();
    // SetPhase without its log line (a phase a player's skip jumps to).
    void SetPhaseQuietly(i32 phase);
    // Goes back to `phase` keeping the phase timers as they run (a panel
    // stepping back to the choice it came from); no log line.
    void ReturnToPhase(i32 phase) { m_phase = phase; }
    // The base enter steps: "[%s] OnEnter"; the three timers and the phase
    // 0; every item entity of the running scene rebuilds its action icon
    // markers (RefreshContextMenu(true, true)); the current game state's
    // input controller hears that a flow state was entered.
    void BaseEnter();
    // The base update steps: the timers advance (each on its clock), then
    // PublishInventoryCounters.
    void BaseUpdate();
    // The shelter's global inventory under "GlobalInventory_", then, when
    // the focused entity is an item entity, its own inventory under
    // "SelectedEntity_"; each list republished only when it changed (the
    // lists are the controller's, shared by every state).
    void PublishInventoryCounters();

private:
    DravonGameFlowController* m_owner;
    float m_gameplayTimeInState = 0.0f;
    float m_timeInPhase = 0.0f;
    float m_gameplayTimeInPhase = 0.0f;
    i32 m_phase = 0;
    DravonFlowStateId m_id;
    bool m_sceneTransitionBlocked = false;
};
