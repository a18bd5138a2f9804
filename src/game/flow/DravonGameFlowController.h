#pragma once
#include "core/weak/SafePointerRoot.h"
#include "game/flow/DravonFlowStateId.h"
#include "game/flow/DravonInventoryCounters.h"
#include "platform/Types.h"

#include <memory>

class DravonFlowState;
class DravonGameDelegate;

// The day-flow controller of the in-game state: one flow state object for
// each step of the day/night cycle (a table indexed by DravonFlowStateId,
// entry 0 always empty), the id of the current one, and the forwarding of
// the in-game state's per-frame calls, the delegate's script queries and
// the behaviour-tree tasks' queries to it.
//
// "Forward" below: the operation of the current state, or nothing / false
// while there is none (id 0). Between Stop and the next Begin the current
// id is 0, so every forwarded call is skipped.
//
// The controller also keeps the hold counter: while it is above 0 the
// shelter's heaters and heat wait (the delegate's GetFlowHoldCounter). Begin
// starts it at 0.
//
// Lives as long as the in-game state; Init right after construction.
// Main thread only.
class DravonGameFlowController : public SafePointerRoot
{
public:
    // The eight states in id order, each knowing this controller and its
    // id; the current id 0. The flow asks `delegate` (which outlives the
    // controller) for the top-level state "Ending", the lighting, the
    // focused entity and the current state's input controller; the
    // default is the game's one delegate.
    DravonGameFlowController();
    explicit DravonGameFlowController(DravonGameDelegate& delegate);
    // Destroys the table entries in id order.
    ~DravonGameFlowController() override;
    DravonGameFlowController(const DravonGameFlowController&) = delete;
    DravonGameFlowController& operator=(const DravonGameFlowController&) = delete;

    // The current state's OnExit; the new id is `id`, or 0 for 9 or more;
    // the new state's OnEnter; the begun-at-location flag cleared.
    void ChangeState(DravonFlowStateId id);
    // Init of every state in id order, the global UI text "TownName"
    // emptied, the initialised flag set.
    void Init();
    // Each time the in-game state is activated once its scene exists:
    //  1. a finished, victorious campaign asks the delegate for the
    //     top-level state "Ending" (applied at its next tick; the step
    //     below still runs);
    //  2. a scene with an entity named "Home" (the shelter) changes to
    //     DRAVONFLOWSTATE_SCAVENGE, any other to
    //     DRAVONFLOWSTATE_ASKFORSCAVENGE with the begun-at-location flag
    //     then set.
    // The hold counter starts at 0.
    void Begin();
    // When the in-game state is deactivated or the run is left: if
    // initialised, the current state's OnExit and id 0; the initialised and
    // begun-at-location flags cleared. Nothing else before Init.
    void Stop();
    // Once per frame while gameplay runs: the running scene's simulation
    // step (DravonScene::UpdateScene) when there is no current state or its
    // IsSceneSimulationActive answers true, then the state's Update.
    void Update();
    // Once per frame while gameplay is paused: the state's PausedUpdate,
    // then the delegate's lighting colour: in DRAVONFLOWSTATE_SCAVENGE the
    // night alarm tint while the combat-lighting flag is set, else the
    // night tint; in any other state the menu tint; the lighting pulse
    // cleared.
    void PausedUpdate();
    // Forward: a new scene has been created.
    void OnSceneLoaded();
    // Forward; with no current state: whether the scene lacks an entity
    // named "Home".
    bool IsAtLocation() const;
    void EndDay();
    void LeaveLocation();
    void SkipPrologue();
    void OnAppDeactivate();
    void SetSceneTransitionBlocked(bool blocked);
    bool IsDuringInteractivePrologue() const;
    bool IsDuringIntro() const;
    bool IsCoreGameplayPhase() const;
    bool IsInputBlocked() const;
    bool IsSceneTransitionBlocked() const;
    bool CanStartSequence() const;
    bool CanTogglePause(u32 keyCode) const;
    bool CanOpenInGameMenu(u32 keyCode) const;

    DravonGameDelegate& GetDelegate() const { return *m_delegate; }
    DravonFlowStateId GetCurrentStateId() const { return m_currentId; }
    // The current state, or null (id 0).
    DravonFlowState* GetCurrentState() const;
    // The table entry of `id`; null for 0 and for ids above 8.
    DravonFlowState* GetState(DravonFlowStateId id) const;
    bool IsInitialised() const { return m_initialised; }
    bool IsBegunAtLocation() const { return m_begunAtLocation; }

    // ---- The morning's shelter ----
    // The shelter scene, loaded for the coming morning (after a night at a
    // location or a move to another shelter, or at the start of a run), is
    // entered: the campaign's EnterShelterScene, which runs the morning's
    // scene scripts ("OnBeforeDayBegin", "OnBeforeInit") and its scene
    // variant. The before-day sequence then takes the mark
    // (TakeShelterEnteredForMorning) and runs none of them a second time.
    void EnterShelterForMorning();
    // Whether the shelter was entered for the coming morning; the mark goes.
    // Begin and Stop clear it too.
    bool TakeShelterEnteredForMorning();
    // ---- End of the morning's shelter ----

    // ---- Hold counter ----
    // Above 0 while some flow step holds the shelter's heating back.
    i32 GetHoldCounter() const { return m_holdCounter; }
    void RaiseHold() { ++m_holdCounter; }
    // Never below 0.
    void LowerHold()
    {
        if (m_holdCounter > 0)
            --m_holdCounter;
    }
    // ---- End of hold counter ----

    // The published lists of PublishInventoryCounters, shared by the states.
    DravonInventoryCounters& GetGlobalInventoryCounters() { return m_globalCounters; }
    DravonInventoryCounters& GetSelectedEntityCounters() { return m_selectedCounters; }

private:
    DravonGameDelegate* m_delegate;
    DravonFlowStateId m_currentId = DRAVONFLOWSTATE_NONE;
    std::unique_ptr<DravonFlowState> m_states[kDravonFlowStateCount];
    bool m_initialised = false;
    bool m_begunAtLocation = false;
    bool m_shelterEnteredForMorning = false;
    i32 m_holdCounter = 0;
    DravonInventoryCounters m_globalCounters{"GlobalInventory_"};
    DravonInventoryCounters m_selectedCounters{"SelectedEntity_"};
};
