#pragma once
#include "game/flow/DravonFlowState.h"
#include "game/flow/DravonNightSelection.h"
#include "platform/Types.h"

class DravonGameEntity;
class DravonScavengeLocationEntry;
class NameString;

// The evening in the shelter: the night set-up panel ("AskForScavenge")
// lets the player choose who sleeps, who guards, who goes scavenging and
// where. When somebody goes out the scavenger's bag is packed (the
// "Inventory" panel in its packing mode), the departure recorded and the
// scene switched to the location; when nobody does, the night passes at
// home and the before-day sequence follows. The same state receives a
// freshly loaded location scene (a game begun at a location, a scripted
// scene change) and carries out a move to another shelter.
//
// Phases: 0 one second of game time before the panel, 1 the night set-up
// panel and the packing inventory are open, 2 settling the night (one
// frame), 3 waiting for the location scene.
//
// Its panels pause the gameplay clock: its PausedUpdate is its Update.
//
// Main thread only.
class DravonFlowStateAskForScavenge : public DravonFlowState
{
public:
    // Panels and their buttons.
    static constexpr const char* kNightSetUpPanel = "AskForScavenge";
    static constexpr const char* kNoScavengeButton = "NoScavengeButton";
    static constexpr const char* kDoneButton = "DoneButton";
    static constexpr const char* kInventoryPanel = "Inventory";
    static constexpr const char* kInventoryBackButton = "BUTTON_BACK";
    static constexpr const char* kInventoryGoButton = "BUTTON_GOSCAVENGE";
    static constexpr const char* kMessageBoxPanel = "MessageBox";
    // Phase 0 lasts this long (game clock).
    static constexpr float kPanelDelaySeconds = 1.0f;
    // The sound channel groups stopped on entering, and their fade.
    static constexpr u32 kStoppedChannelGroups = 4;
    static constexpr float kChannelFadeSeconds = 0.1f;
    static constexpr float kMusicFadeSeconds = 1.0f;
    // A location scene entered with nobody sent there lasts this long.
    static constexpr float kUnattendedLocationSeconds = 100000.0f;
    // Story rules.
    static constexpr const char* kStoryOneTimeline = "ZK_Story1";
    static constexpr const char* kBlockadeMessage = "UI/Scavenge/ZK_Story1_ScavengeBlockade";
    static constexpr u32 kStoryOneBlockadeLastDay = 3;
    static constexpr const char* kStoryThreeClimaxGroup = "ZK_Story3_Shelter";
    static constexpr const char* kStoryThreeClimaxEvent = "ZK_Story3_Shelter_B_BombingClimax";
    static constexpr const char* kShelterChangeWarning = "UI/Zenkari3/ShelterChange/ShelterChangeWarning";
    // Achievements.
    static constexpr const char* kDoubleGuardAchievement = "DOUBLE_GUARD_AT_NIGHT";
    static constexpr const char* kAllLocationsAchievement = "VISIT_ALL_LOCATIONS_FROM_TIMELINE";

    explicit DravonFlowStateAskForScavenge(DravonGameFlowController* owner)
        : DravonFlowState(owner, DRAVONFLOWSTATE_ASKFORSCAVENGE)
    {
    }

    // The night set-up panel's "NoScavengeButton" and "DoneButton" call
    // this state (bound weakly) from now on; nothing without that panel.
    void Init() override;
    void OnEnter() override;
    void OnExit() override;
    void Update() override;
    void PausedUpdate() override { Update(); }
    void OnSceneLoaded() override;
    // Phase 1: the shelter's stock in the "Inventory" panel.
    void OnInventoryButton() override;
    // While the controller began at a location, and from phase 2 on once a
    // location and a scavenger are chosen.
    bool IsAtLocation() const override;

    // ---- The panels' buttons (each bound to this state) ----

    // The music stops and the radio takes over; in phase 1 the choice is
    // dropped and the night passes at home.
    void OnNoScavenge();
    // The player confirmed the night: the bag is packed when a location and
    // a scavenger are chosen (a move to another shelter asks first). The
    // story rules may keep everybody at home or refuse.
    void OnDone();
    // The packing inventory's "BUTTON_BACK": back to choosing, the phase
    // timers running on.
    void OnInventoryBack();
    // The packing inventory's "BUTTON_GOSCAVENGE": the night is settled.
    void OnGoScavenge();
    // The shelter-change warning's answer (1: yes).
    void OnShelterChangeAnswer(i64 result);

    // ---- Read by the panels and by tests ----
    DravonNightSelection& GetSelection() { return m_selection; }
    const DravonNightSelection& GetSelection() const { return m_selection; }
    DravonFlowStateId GetNextState() const { return m_nextState; }
    bool IsPackingRequested() const { return m_openPacking != 0; }

private:
    void UpdateBeforePanel();
    void UpdateChoosing();
    void SettleNight();
    // The night in the shelter (phase 2): a move to another shelter, or
    // the dwellers' AI started again and the before-day sequence.
    void StayHome(const DravonScavengeLocationEntry* entry, bool shelterChange);
    // Somebody goes out to `sceneName` (phase 2).
    void GoOut(const DravonScavengeLocationEntry* entry, const NameString& sceneName);
    // The location entry of the night: by the requested scene's name when a
    // scene change was requested, else at the chosen index; null for none.
    const DravonScavengeLocationEntry* FindNightLocationEntry() const;
    // The entry's alternative-shelter mark in the campaign's unlocks.
    static bool IsShelterChange(const DravonScavengeLocationEntry* entry);
    void ShowMessageBox(const char* textKey, u32 mode, bool withAnswer);
    void SetInputCapture(bool capture);
    void RegisterInventoryButtons();
    void RemoveInventoryButtons();
    void RecordVisitedLocation(const NameString& locationName) const;
    void SpeakFirstEnterComment(const NameString& comment) const;

    DravonFlowStateId m_nextState = DRAVONFLOWSTATE_NONE;
    u8 m_clearedFlag = 0;
    u8 m_openPacking = 0;
    DravonNightSelection m_selection;
    // The panel screen's input capture from before phase 0 set it, given
    // back when the night is settled: the screen captures input for every
    // panel of the run, not only for the evening's.
    bool m_inputCaptureTaken = false;
    bool m_inputCaptureBefore = false;
};
